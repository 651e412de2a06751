// The drop-down colour and texture pickers: their grids, what a pick tells and when it tells
// nothing, and where texture pictures are sought.
#include "DLXColorMenu.h"
#include "DLXColorWidget.h"
#include "DLXMaterialSelect.h"
#include "DLXPictureThumbnail.h"
#include "DLXTextureIconLoader.h"
#include "DLXTextureMenu.h"
#include "DLXTextureWidget.h"
#include "MaterialFixture.h"
#include "OverLifecycles.h"

#include <QFile>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Gives null when no child has that object name. The tests use the result directly, so the name
// must be one the widget really sets.
QToolButton *pickerButton(QWidget *widget, const QString &name)
{
    return widget->findChild<QToolButton *>(name);
}

// A swatch keeps its colour in the data of its default action, and the tests read it there instead
// of from the drawn icon.
QColor swatchColour(QToolButton *button)
{
    return button->defaultAction()->data().value<QColor>();
}

} // namespace

TEST(ColorMenu, SwatchesRunFromLightToDarkAndPickOnlyAnotherColour)
{
    DLXColorMenu menu(QColor(255, 0, 0), QColor(Qt::white), true, nullptr);
    DLXColorWidget *widget = menu.colorWidget();
    // The number at the end of the name is the row in the grid. Row 2 of five is the pure colour,
    // and the white column runs down to black in row 4.
    EXPECT_EQ(swatchColour(pickerButton(widget, "tbRed_2")), QColor(255, 0, 0));
    EXPECT_EQ(swatchColour(pickerButton(widget, "tbWhite_4")), QColor(0, 0, 0));
    auto *grid = widget->findChild<QGridLayout *>("gridLayout");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->columnCount(), 10);
    EXPECT_EQ(grid->itemAtPosition(2, 6)->widget()->objectName(), QStringLiteral("tbRed_2"));
    menu.show();
    saveMaterialPicture(&menu, "colour_menu");

    QSignalSpy told(widget, &DLXColorWidget::signalColorChanged);
    pickerButton(widget, "tbRed_2")->click(); // the current colour
    EXPECT_EQ(told.count(), 0);
    EXPECT_FALSE(menu.isColorChanged);
    {
        // Without a colour handler the dialog counts as cancelled. The inner scope ends these
        // answers before the next ones are set up below.
        XKQDialogAnswers answers; // the custom colour dialog cancelled
        widget->slotPickCustomColor();
    }
    EXPECT_EQ(told.count(), 0);
    // QColor compares the colour model along with the values, so red in HSV differs from the RGB
    // red of the swatch although both look the same. Picking the swatch is therefore a change.
    const QColor rgbRed = QColor(255, 0, 0).toHsv(); // another colour model counts as another
    DLXColorMenu hsvMenu(rgbRed, QColor(Qt::white), false, nullptr);
    EXPECT_TRUE(pickerButton(hsvMenu.colorWidget(), "tbDefaultColor")->isHidden());
    pickerButton(hsvMenu.colorWidget(), "tbRed_2")->click();
    EXPECT_TRUE(hsvMenu.isColorChanged);
    EXPECT_EQ(hsvMenu.color, QColor(255, 0, 0));

    XKQDialogAnswers answers;
    answers.onColorDialog([](const XKQColorDialogRequest &request) {
        EXPECT_TRUE(request.withAlpha);
        return QColor(1, 2, 3, 100);
    });
    // This works on the first menu again, whose flag was still false. The alpha of 100 must reach
    // the menu's colour unchanged.
    widget->slotPickCustomColor();
    EXPECT_TRUE(menu.isColorChanged);
    EXPECT_EQ(menu.color, QColor(1, 2, 3, 100));
}

// A texture picture's icon asked for at once: read once per path, kept for the run where the
// pickers find it too; a missing picture gives a null icon.
TEST(TextureIcons, AreReadOncePerPathAndSharedWithThePickers)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("brick.png"));
    materialtest::writePicture(path, QColor(180, 60, 40), QSize(48, 48));
    const QIcon icon = cachedTextureIcon(path);
    ASSERT_FALSE(icon.isNull());
    // Images of different pixel formats compare as unequal, so both sides are converted to the
    // same one first.
    EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
              pictureThumbnailImage(path, QSize(32, 32), Qt::KeepAspectRatio)
                  .convertToFormat(QImage::Format_ARGB32));
    // The file is read once: the same icon comes back after it is gone.
    ASSERT_TRUE(QFile::remove(path));
    // Equal cache keys mean the very same icon data and not just an equal picture.
    EXPECT_EQ(cachedTextureIcon(path).cacheKey(), icon.cacheKey());
    QIcon known;
    ASSERT_TRUE(DLXTextureIconLoader::instance().lookup(path, known));
    EXPECT_EQ(known.cacheKey(), icon.cacheKey());
    EXPECT_TRUE(cachedTextureIcon(folder.filePath(QStringLiteral("missing.png"))).isNull());
}

class TextureMenuTest : public businesstest::OverLifecycles<MaterialFixture>
{
protected:
    // Sixty texture materials; pictures of the first fifty lie in the project folder.
    void addTextures(int count)
    {
        // The hue grows by 7 per picture, from 0 up to 343 for number 49, so no two of the fifty
        // look alike and a picture on the wrong button is noticed.
        for (int i = 0; i < count; ++i) {
            const QString image = QStringLiteral("UserMaterial/t%1.png").arg(i);
            if (i < 50)
                materialtest::writePicture(m_materials->projectFolder() + image,
                                           QColor::fromHsv((i * 7) % 360, 200, 230), QSize(48, 48));
            m_textures << m_materials->addTextureMaterial(m_group, QString::number(i), image);
        }
    }
    // A material does not hold its texture's id itself; the TextureMap row with its MaterialID
    // does. The menus work with this texture id, not with the material's.
    quint64 textureIdOf(int i) const
    {
        return table("TextureMap")
            .locate("MaterialID", m_textures[i].asUInt64("MaterialID"))
            .asUInt64("TextureID");
    }
    QList<TVQRecord> m_textures;
};

TEST_P(TextureMenuTest, SixtyTexturesGiveFiftyButtonsColumnByColumnWithTheirPictures)
{
    addTextures(60);
    // Texture 3 is the current one and texture 0 the default one, shown on its own button.
    DLXTextureMenu menu(textureIdOf(3), textureIdOf(0), true, project(), nullptr);
    auto *grid = menu.textureWidget()->findChild<QGridLayout *>("gridLayout");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->count(), 50);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->columnCount(), 10);
    // The buttons run down the columns of five: number 4 sits at row 4 of column 0, number 5 at
    // row 0 of column 1, and number 49 at row 4 of column 9. The samples 0, 4, 5 and 49 cover both
    // ends and the step from one column to the next.
    const auto buttonAt = [grid](int i) {
        return qobject_cast<QToolButton *>(grid->itemAtPosition(i % 5, i / 5)->widget());
    };
    // The buttons come at once, their pictures as they are decoded.
    const qint64 placeholder = DLXTextureIconLoader::instance().placeholder().cacheKey();
    // The event loop has not run since the menu was built, so no decoded picture can have been
    // delivered yet.
    EXPECT_TRUE(menu.textureWidget()->hasPendingPictures());
    for (int i : {0, 4, 5, 49})
        EXPECT_EQ(buttonAt(i)->defaultAction()->icon().cacheKey(), placeholder) << i;
    EXPECT_EQ(pickerButton(menu.textureWidget(), "tbDefaultTexture")->icon().cacheKey(),
              placeholder);
    // Waiting this way keeps processing events, which the delivery of the pictures needs; a plain
    // sleep would never see them arrive.
    ASSERT_TRUE(
        QTest::qWaitFor([&menu] { return !menu.textureWidget()->hasPendingPictures(); }, 20000));
    const auto thumbnailOf = [this](int i) {
        return pictureThumbnailImage(m_materials->projectFolder() +
                                         QStringLiteral("UserMaterial/t%1.png").arg(i),
                                     QSize(32, 32), Qt::KeepAspectRatio);
    };
    for (int i : {0, 4, 5, 49}) {
        QToolButton *button = buttonAt(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction()->data().toULongLong(), textureIdOf(i)) << i;
        // Editable materials' pictures are sought in the project folder.
        const QImage shown = button->defaultAction()->icon().pixmap(32, 32).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
                  thumbnailOf(i).convertToFormat(QImage::Format_ARGB32))
            << i;
    }
    EXPECT_EQ(pickerButton(menu.textureWidget(), "tbDefaultTexture")
                  ->icon()
                  .pixmap(32, 32)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32),
              thumbnailOf(0).convertToFormat(QImage::Format_ARGB32));
    menu.show();
    saveMaterialPicture(&menu, "texture_menu_60");
    // Decoded pictures are kept: the next menu shows them at once.
    DLXTextureMenu again(textureIdOf(3), textureIdOf(0), true, project(), nullptr);
    EXPECT_FALSE(again.textureWidget()->hasPendingPictures());
    // A texture without its picture file ends with no picture, not the placeholder.
    DLXTextureMenu missing(textureIdOf(3), textureIdOf(55), true, project(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&missing] { return !missing.textureWidget()->hasPendingPictures(); }, 20000));
    EXPECT_TRUE(pickerButton(missing.textureWidget(), "tbDefaultTexture")->icon().isNull());

    QSignalSpy told(menu.textureWidget(), &DLXTextureWidget::signalTextureChanged);
    qobject_cast<QToolButton *>(grid->itemAtPosition(3, 0)->widget())->click(); // current
    EXPECT_EQ(told.count(), 0);
    // Row 0 of column 9 is number 9 * 5 + 0 = 45.
    qobject_cast<QToolButton *>(grid->itemAtPosition(0, 9)->widget())->click();
    EXPECT_TRUE(menu.isTextureChanged);
    EXPECT_EQ(menu.textureId, textureIdOf(45));
}

TEST_P(TextureMenuTest, CustomTextureTakesATextureMaterialFromTheLibraryAndNeverAColour)
{
    addTextures(2);
    m_materials->addColorMaterial(m_group, "Plain", qRgb(1, 2, 3));
    // An id with all bits set matches none of the textures here, so the menu starts without a
    // current texture and a pick cannot be taken for the current one.
    const quint64 none = ~quint64(0);
    // The library lists the materials "0", "1" and "Plain" in this order. Row 2 is the colour
    // material, which must change nothing even though the library was accepted; row 1 is a texture
    // and must be taken.
    for (int row : {2, 1}) {
        DLXTextureMenu menu(none, 0, false, project(), nullptr);
        EXPECT_TRUE(pickerButton(menu.textureWidget(), "tbDefaultTexture")->isHidden());
        m_dialogs.onExec([row](QDialog &dialog) {
            auto *library = qobject_cast<DLXMaterialSelect *>(&dialog);
            library->materialTable()->selectRow(row);
            return int(QDialog::Accepted);
        });
        menu.textureWidget()->slotPickCustomTexture();
        EXPECT_EQ(menu.isTextureChanged, row == 1) << row;
        if (row == 1) {
            EXPECT_EQ(menu.textureId, textureIdOf(1));
        }
    }
}

INSTANTIATE_OVER_LIFECYCLES(TextureMenuTest);
