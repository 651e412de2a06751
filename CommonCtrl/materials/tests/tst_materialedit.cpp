// The material edit dialog: what OK writes for new and existing materials of either type, what
// it refuses without writing, how a picked picture reaches the project folder and the 3D view's
// state sets, and its previews.
#include "DLXDisplayStyleManager.h"
#include "DLXMaterialEdit.h"
#include "DLXMaterialEditAppearanceTab.h"
#include "DLXMaterialEditInfoTab.h"
#include "DLXMaterialManager.h"
#include "DLXMaterialTables.h"
#include "MaterialFixture.h"
#include "OverLifecycles.h"
#include "ReadOnlyFolder.h"

#include <CTexture.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// The state of the material before the dialog opens. TextureWithoutMap is a type 2 material whose
// TextureMap row is gone, so no texture can be found for it.
enum class Start { New, Colour, Texture, TextureWithoutMap };
enum class Pick { None, Colour, Picture };

// Brings a material into a chosen start state, opens the dialog on it and answers its colour and
// file boxes, so that a test only has to press OK and compare the records. Each test is written
// once and runs for the project lifecycles the base class supplies.
class MaterialEditTest : public businesstest::OverLifecycles<MaterialFixture>
{
protected:
    TVQRecord startMaterial(Start start)
    {
        const QString wood = m_materials->projectFolder() + QStringLiteral("UserMaterial/old.png");
        switch (start) {
        case Start::New: {
            // A bare row, already in the table but with no group, name or type set. The dialog
            // therefore fills an existing record, and a refused OK leaves MaterialType at 0.
            const TVQRecord material = table("Material").newRecord();
            table("Material").appendRecord(material);
            return material;
        }
        case Start::Colour:
            return m_materials->addColorMaterial(m_group, "Red", qRgb(200, 0, 0));
        case Start::Texture:
        case Start::TextureWithoutMap: {
            // Written again on each call with the same colour and size, so a case that follows
            // another finds old.png in place whatever happened before.
            materialtest::writePicture(wood, Qt::darkYellow);
            const TVQRecord material =
                m_materials->addTextureMaterial(m_group, "Old", "UserMaterial/old.png");
            // Deletes only the joining row; the Texture row and the picture file stay.
            if (start == Start::TextureWithoutMap)
                table("TextureMap")
                    .deleteRecord(
                        DLXMaterialTables(project()).textureMapOf(material.asUInt64("MaterialID")));
            return material;
        }
        }
        return TVQRecord();
    }

    // Opens the dialog on the record as the material library does for a new or modified one.
    std::unique_ptr<DLXMaterialEdit> openEdit(const TVQRecord &material, bool isNew, int selector)
    {
        // The order imitates a user. For an existing material the selector first takes the stored
        // type (1 is index 0, anything else index 1), then the record is loaded and the UI set up.
        // Only then is the wanted type selected, so a differing selector counts as a change of
        // type made in the open dialog. Setting it earlier would load the record under the wrong
        // type.
        auto edit = std::make_unique<DLXMaterialEdit>(nullptr);
        if (!isNew)
            edit->appearanceTab()->materialTypeSelector()->setCurrentIndex(
                material.asInteger("MaterialType") == 1 ? 0 : 1);
        edit->setMaterialRecord(material, project(), groupId());
        edit->initUI(isNew, false);
        edit->appearanceTab()->materialTypeSelector()->setCurrentIndex(selector);
        return edit;
    }

    void pickColour(DLXMaterialEdit &edit, const QColor &colour)
    {
        // The answer must be registered before the slot runs, because the slot asks for the colour
        // at once. The colour is captured by value, as the handler stays registered after this
        // method returns.
        m_dialogs.onColorDialog([colour](const XKQColorDialogRequest &) { return colour; });
        edit.appearanceTab()->slotOpenColorBox();
    }

    QString lastFilter;
    void pickPicture(DLXMaterialEdit &edit, const QString &path)
    {
        // Works like pickColour, and also keeps the filter the dialog asked for, so that a test
        // can check it after the pick.
        m_dialogs.onFileDialog([this, path](const XKQFileDialogRequest &request) {
            lastFilter = request.filter;
            return QStringList{path};
        });
        edit.appearanceTab()->slotLoadImageFile();
    }

    TVQRecord textureOf(const TVQRecord &material) const
    {
        // Goes from the material over its TextureMap row to the texture. The result is an empty
        // record when no such row exists, which the tests read as "has no texture".
        return DLXMaterialTables(project()).textureOf(material.asUInt64("MaterialID"));
    }
};

} // namespace

// The built-in groups keep their pictures in numbered folders, chosen by the low 32 bits of the
// group id; every other group in the user's folder.
TEST(MaterialPictureFolders, FollowTheLowHalfOfTheGroupId)
{
    // Ids 2 to 12 are the built-in range and the folder number is the id less one, so 1 and 13
    // test both edges. The large ids test the cut to 32 bits: 0x100000007 keeps 7 and gives "06
    // Lumber/", while 0x700000000 keeps 0 and falls to the user's folder although its high half is
    // 7.
    const struct
    {
        quint64 group;
        const char *folder;
    } cases[] = {{2, "01 Concrete/"},
                 {7, "06 Lumber/"},
                 {12, "11 Other/"},
                 {1, "UserMaterial/"},
                 {13, "UserMaterial/"},
                 {0, "UserMaterial/"},
                 {0x100000007ull, "06 Lumber/"},
                 {0xFFFFFFFF00000002ull, "01 Concrete/"},
                 {0x10000000Dull, "UserMaterial/"},
                 {0x700000000ull, "UserMaterial/"}};
    for (const auto &c : cases)
        EXPECT_EQ(DLXMaterialEditAppearanceTab::pictureSubFolder(c.group), c.folder) << c.group;
}

// Every row label is 25 high and at least 100 wide, and widens to its whole text rather than
// cutting it, also in a large font.
TEST(MaterialEditLabels, AreAtLeast100WideAndNeverCut)
{
    // 0 keeps the host's own font; 16 enlarges it before the tab is made.
    for (const int pointSize : {0, 16}) {
        QWidget host;
        if (pointSize)
            host.setFont(QFont(host.font().family(), pointSize));
        auto *tab = new DLXMaterialEditAppearanceTab(&host);
        tab->materialTypeSelector()->setCurrentIndex(1); // every row shown
        host.show();
        // Sizes are read below, so the layout has to be applied first, after every row has been
        // made visible.
        host.adjustSize();
        int labels = 0;
        int widened = 0;
        for (const QLabel *label : tab->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue; // the preview and the separator line
            ++labels;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_EQ(label->height(), 25);
            EXPECT_GE(label->width(), 100);
            EXPECT_GE(label->width(), label->sizeHint().width());
            // Adds 1 for each label wider than the minimum.
            widened += label->width() > 100;
        }
        // Pins the number of labels with text, so the loop cannot pass by finding none. A row
        // added to the tab changes this number.
        EXPECT_EQ(labels, 13) << pointSize;
        if (pointSize) {
            EXPECT_GT(widened, 0); // a fixed 100 would cut these
        }
    }
}

// Runs the start states against the selector and the pick in one table. A type that already has
// its colour or picture is accepted without a pick; a change of type, a new material or a lost map
// needs one. A refusal must leave the record as it was.
TEST_P(MaterialEditTest, OkWritesWhatTheTypeAndPickAskAndRefusesWithoutWriting)
{
    struct Case
    {
        const char *name;
        Start start;
        int selector;
        Pick pick;
        const char *warning; // empty: accepted
        int type;            // MaterialType afterwards
        bool hasTexture;
    };
    const Case cases[] = {
        {"new colour without pick", Start::New, 0, Pick::None, "Please select material color", 0,
         false},
        {"new colour, black", Start::New, 0, Pick::Colour, "", 1, false},
        {"new picture without pick", Start::New, 1, Pick::None, "Please select material picture", 0,
         false},
        {"new picture", Start::New, 1, Pick::Picture, "", 2, true},
        {"colour kept", Start::Colour, 0, Pick::None, "", 1, false},
        {"colour re-picked", Start::Colour, 0, Pick::Colour, "", 1, false},
        {"colour to picture without pick", Start::Colour, 1, Pick::None,
         "Please select material picture", 1, false},
        {"colour to picture", Start::Colour, 1, Pick::Picture, "", 2, true},
        {"picture kept", Start::Texture, 1, Pick::None, "", 2, true},
        {"picture re-picked", Start::Texture, 1, Pick::Picture, "", 2, true},
        {"picture to colour without pick", Start::Texture, 0, Pick::None,
         "Please select material color", 2, true},
        {"picture to colour", Start::Texture, 0, Pick::Colour, "", 1, false},
        {"picture without map, no pick", Start::TextureWithoutMap, 1, Pick::None,
         "Please select material picture", 2, false},
        {"picture without map, picked", Start::TextureWithoutMap, 1, Pick::Picture, "", 2, true},
    };
    const QString wood = picture("wood.jpg", QColor(160, 110, 60));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One recorder per case, so the count checked below is 0 or 1 and not a running total over
        // the table.
        const XKQMessageBoxRecorder boxes;
        const TVQRecord material = startMaterial(c.start);
        const QString nameBefore = material.asString("Name");
        const int diffuseBefore = material.asInteger("DiffuseColor");
        // Taken after startMaterial has appended its row, so an equal count afterwards shows that
        // OK fills the given record and adds none, for new materials too.
        const int materialsBefore = table("Material").recordCount();
        const QString oldPicture = m_materials->projectFolder() + "UserMaterial/old.png";
        auto edit = openEdit(material, c.start == Start::New, c.selector);
        if (c.pick == Pick::Colour)
            pickColour(*edit, Qt::black);
        if (c.pick == Pick::Picture)
            pickPicture(*edit, wood);
        // Values that differ from what startMaterial stored, so that the checks below can tell a
        // written field from an untouched one.
        edit->appearanceTab()->specularSlider()->setValue(255);
        edit->appearanceTab()->transparencySlider()->setValue(40);
        edit->infoTab()->nameEdit()->setText("Written");
        edit->infoTab()->keyWordEdit()->setText("kw");
        edit->slotOk();

        const bool accepted = QString(c.warning).isEmpty();
        EXPECT_EQ(edit->result(), accepted ? QDialog::Accepted : QDialog::Rejected);
        // Has to be an ASSERT: the refused branch reads the first request, which must exist.
        ASSERT_EQ(boxes.requests().size(), accepted ? 0 : 1);
        EXPECT_EQ(table("Material").recordCount(), materialsBefore);
        EXPECT_EQ(material.asInteger("MaterialType"), c.type);
        // Covers both directions: a picture given to a colour material adds the link, and a change
        // to a colour removes it. A refused change from picture to colour must still have its
        // texture.
        EXPECT_EQ(!textureOf(material).isEmpty(), c.hasTexture);
        if (!accepted) {
            EXPECT_EQ(boxes.requests().first().text, QLatin1String(c.warning));
            EXPECT_EQ(boxes.requests().first().title, QStringLiteral("Warning"));
            EXPECT_EQ(material.asString("Name"), nameBefore); // checked before writing
            continue;
        }
        EXPECT_EQ(material.asString("Name"), QStringLiteral("Written"));
        EXPECT_EQ(material.asString("KeyWord"), QStringLiteral("kw"));
        // Checked only for a new record, since startMaterial left both fields unset there and only
        // the dialog can have filled them.
        if (c.start == Start::New) {
            EXPECT_EQ(material.asUInt64("MaterialGroupID"), groupId());
            EXPECT_TRUE(material.asBoolean("Editable"));
        }
        if (c.type == 1) {
            // The slider's 255 goes into red, green and blue alike: 255 * 65536 + 255 * 256 + 255
            // = 16777215.
            EXPECT_EQ(material.asInteger("SpecularColor"), 16777215);
            EXPECT_EQ(material.asInteger("Transparency"), 40);
            // Picked black is expected as plain 0, without the alpha bits that qRgb would add.
            // With no pick, the value from before the dialog must survive, alpha bits included.
            EXPECT_EQ(material.asInteger("DiffuseColor"),
                      c.pick == Pick::Colour ? 0 : diffuseBefore);
            EXPECT_EQ(material.asInteger("AmbientColor"), material.asInteger("DiffuseColor"));
            if (c.start == Start::Texture) {
                EXPECT_TRUE(QFile::exists(oldPicture)); // the picture outlives its texture
            }
        }
        if (c.type == 2) {
            const TVQRecord texture = textureOf(material);
            const QString image =
                c.pick == Pick::Picture ? "UserMaterial/wood.jpg" : "UserMaterial/old.png";
            EXPECT_EQ(texture.asString("ImageName"), image);
            EXPECT_TRUE(QFile::exists(m_materials->projectFolder() + image));
            // These equal the values addTextureMaterial stores, so they hold both for a texture
            // that was kept and for one the dialog had to create.
            EXPECT_EQ(texture.asInteger("WrapModeR"), 4);
            EXPECT_EQ(texture.asInteger("AnisotropicFilterType"), 8);
            // Start::Texture is left out because its Texture row existed before; in the other
            // picked cases the material had no linked texture.
            if (c.pick == Pick::Picture && c.start != Start::Texture) {
                EXPECT_EQ(texture.asInteger("EnvironmentColor"), 0);
            }
        }
        // Without this, the next case would find wood.jpg from this one, and the check that the
        // file exists would prove nothing about its own copy.
        QFile::remove(m_materials->projectFolder() + "UserMaterial/wood.jpg");
    }
}

TEST_P(MaterialEditTest, APickedPictureIsReusedOrGetsAFreeNameAndAFailedCopyWritesNothing)
{
    const QString folder = m_materials->projectFolder() + "UserMaterial/";
    const QString wood = picture("wood.jpg", QColor(160, 110, 60));
    // Edits an existing material with the picture type selected and answers whether OK was
    // accepted. The calls below build on each other, since they share the project folder and
    // mostly the same material.
    const auto pickAndOk = [&](const TVQRecord &material, const QString &path) {
        auto edit = openEdit(material, false, 1);
        pickPicture(*edit, path);
        edit->infoTab()->nameEdit()->setText("Picked");
        edit->slotOk();
        return edit->result() == QDialog::Accepted;
    };

    // In place: the picked file is the one already in the project.
    const TVQRecord inPlace = startMaterial(Start::Texture);
    ASSERT_TRUE(pickAndOk(inPlace, folder + "old.png"));
    EXPECT_EQ(textureOf(inPlace).asString("ImageName"), QStringLiteral("UserMaterial/old.png"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"old.png"});

    // The same content under the same name elsewhere is reused.
    QFile::copy(folder + "old.png", m_pictures.filePath("old.png"));
    // Only the content and the name match here, not the path. The folder must still list one file,
    // so no second copy was made.
    ASSERT_TRUE(pickAndOk(inPlace, m_pictures.filePath("old.png")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"old.png"});

    // A different picture of a taken name gets a free one; the other picture stays whole.
    const QByteArray first = [&] {
        // The bytes are kept before the clash, so that an overwritten old.png would show up even
        // though its name is unchanged.
        QFile f(folder + "old.png");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString otherOld = m_pictures.filePath("other/old.png");
    materialtest::writePicture(otherOld, Qt::blue);
    ASSERT_TRUE(pickAndOk(inPlace, otherOld));
    EXPECT_EQ(textureOf(inPlace).asString("ImageName"), QStringLiteral("UserMaterial/old (2).png"));
    QFile kept(folder + "old.png");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), first);
    // entryList sorts by name, and the space in "old (2).png" comes before the dot in "old.png".
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"old (2).png", "old.png"}));

    // A picture gone before OK: a warning naming it, nothing written.
    const QString vanishing = picture("vanishing.png", Qt::green);
    const TVQRecord colour = startMaterial(Start::Colour);
    auto edit = openEdit(colour, false, 1);
    pickPicture(*edit, vanishing);
    // Removed between the pick and OK, so the failure arises when OK copies the file, not when it
    // is picked.
    QFile::remove(vanishing);
    edit->infoTab()->nameEdit()->setText("Never");
    edit->slotOk();
    EXPECT_EQ(edit->result(), QDialog::Rejected);
    // The fixture's recorder counts over the whole test, so 1 also shows that the accepted edits
    // above raised no box.
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().contains("vanishing.png"));
    EXPECT_EQ(colour.asString("Name"), QStringLiteral("Red"));
    EXPECT_EQ(colour.asInteger("MaterialType"), 1);
    EXPECT_TRUE(textureOf(colour).isEmpty());

    // A folder that refuses the copy: the same.
    {
        // The checks run only where the folder really refuses writing, which depends on the rights
        // the test runs with. The block ends the lock before the built-in material below needs to
        // copy into the same folder.
        const ReadOnlyFolder locked(folder.toStdString());
        if (locked.isReadOnly()) {
            auto refused = openEdit(colour, false, 1);
            pickPicture(*refused, wood);
            refused->slotOk();
            EXPECT_EQ(refused->result(), QDialog::Rejected);
            ASSERT_EQ(boxTexts().size(), 2);
            EXPECT_TRUE(boxTexts().last().contains("wood.jpg"));
            EXPECT_TRUE(textureOf(colour).isEmpty());
        }
    }
    // Holds also where the locked block was skipped, because wood.jpg is not picked outside it
    // until the next step.
    EXPECT_FALSE(QDir(folder).entryList(QDir::Files).contains("wood.jpg"));

    // A built-in material's picture lies in the program folder: one copied into the project
    // makes the material editable, where it is sought.
    const TVQRecord builtIn =
        m_materials->addTextureMaterial(m_group, "Built-in", "05 Stone/granite.jpg", false);
    ASSERT_TRUE(pickAndOk(builtIn, wood));
    EXPECT_TRUE(builtIn.asBoolean("Editable"));
    // The path is resolved from the record as it now stands, so this fails if the copy's folder
    // and the Editable flag disagree.
    EXPECT_TRUE(
        QFile::exists(DLXMaterialTables(project()).picturePath(builtIn, textureOf(builtIn))));
    EXPECT_EQ(lastFilter, "Image files (*.jpg *.png);;All files (*.*)");
}

// The 3D view's nodes hold the state set made for a texture: an edit of its material's picture
// reaches it at once, and a material made a colour takes the picture away.
// A stored sampling value that no selector item shows leaves its selector empty, and OK without
// a change keeps the stored value instead of writing the selector's default.
TEST_P(MaterialEditTest, OkKeepsStoredSamplingValuesTheSelectorsCannotShow)
{
    const TVQRecord material = startMaterial(Start::Texture);
    const TVQRecord texture = textureOf(material);
    // The first three differ from what addTextureMaterial stored (2, 6 and 8); WrapModeS is 2
    // there as well.
    const struct
    {
        const char *field;
        int stored;
    } values[] = {{"EnvironmentMode", 0},
                  {"MinFilterType", 99},
                  {"AnisotropicFilterType", 1},
                  {"WrapModeS", 2}};
    // Stored before the dialog opens, since it takes its selectors' values from the record.
    for (const auto &v : values)
        texture.setAsInteger(QLatin1String(v.field), v.stored);
    auto edit = openEdit(material, false, 1);
    edit->slotOk();
    ASSERT_EQ(edit->result(), QDialog::Accepted);
    // The texture is looked up again through the material, so a Texture row swapped for a new one
    // with default values would be noticed too.
    for (const auto &v : values)
        EXPECT_EQ(textureOf(material).asInteger(QLatin1String(v.field)), v.stored) << v.field;
}

// copyPicture answers whether the picture is now in the folder; a missing source answers false
// with the reason and leaves the names as they were.
TEST_P(MaterialEditTest, CopyPictureAnswersWhetherItCopied)
{
    auto edit = openEdit(startMaterial(Start::New), true, 1);
    DLXMaterialEditAppearanceTab *tab = edit->appearanceTab();
    const QString folder = m_materials->projectFolder() + "UserMaterial/";
    EXPECT_FALSE(tab->copyPicture(m_pictures.filePath("missing.png"), folder, true));
    EXPECT_TRUE(tab->copyError().contains("missing.png"));
    EXPECT_TRUE(tab->imageName().isEmpty());
    EXPECT_TRUE(tab->copyPicture(picture("wood.jpg", Qt::darkYellow), folder, true));
    // A success clears the reason left by the failed call before it.
    EXPECT_TRUE(tab->copyError().isEmpty());
    EXPECT_TRUE(QFile::exists(folder + "wood.jpg"));
    QFile::remove(folder + "wood.jpg");
}

TEST_P(MaterialEditTest, AnEditReachesTheStateSetTheViewHolds)
{
    // The render managers on this project for the test's length.
    struct LoadedLooks
    {
        explicit LoadedLooks(const TVQModel &model)
        {
            DLXMaterialManager::instance()->loadProject(model);
            DLXDisplayStyleManager::instance()->loadProject(model);
        }
        // The managers are reached through instance() and outlive the test, so they are given an
        // empty model before TearDown destroys the project. This also happens when an ASSERT
        // leaves the test early. Being declared first, looks is destroyed after the dialogs and
        // the held state set.
        ~LoadedLooks()
        {
            DLXMaterialManager::instance()->loadProject(TVQModel());
            DLXDisplayStyleManager::instance()->loadProject(TVQModel());
        }
    } looks(project()->model());
    const TVQRecord material = startMaterial(Start::Texture);
    const TVQRecord edo = table("EDO").newRecord();
    table("EDO").appendRecord(edo);
    edo.setAsUInt64("TextureID", textureOf(material).asUInt64("TextureID"));
    // Fetched once and never again: the later checks look at this same object, as a node in the
    // view would. A new state set made by the manager would not satisfy them.
    const DLXDisplayStyleManager::StateSet held =
        DLXDisplayStyleManager::instance()->textureStateSet(edo.uniqueId(), true);
    // An empty name stands for no texture in unit 0. Only the file name is compared, so the
    // project's folder does not matter.
    const auto shownPicture = [&held] {
        const vmk::CTexture *texture = held->GetTexture(0);
        return texture ? QFileInfo(QString::fromStdString(texture->Path())).fileName() : QString();
    };
    // The baseline: without it, a state set that never had a picture would pass the last check.
    ASSERT_EQ(shownPicture(), QStringLiteral("old.png"));

    auto pictureEdit = openEdit(material, false, 1);
    pickPicture(*pictureEdit, picture("wood.jpg", QColor(160, 110, 60)));
    pictureEdit->slotOk();
    ASSERT_EQ(pictureEdit->result(), QDialog::Accepted);
    EXPECT_EQ(shownPicture(), QStringLiteral("wood.jpg"));

    // The material is still of type 2 here, so the dialog loads it as a picture and is then
    // switched to colour.
    auto colourEdit = openEdit(material, false, 0);
    pickColour(*colourEdit, Qt::black);
    colourEdit->slotOk();
    ASSERT_EQ(colourEdit->result(), QDialog::Accepted);
    EXPECT_EQ(shownPicture(), QString());
}

TEST_P(MaterialEditTest, PreviewsShowTheColourOrPictureAndNothingForAMissingTexture)
{
    const TVQRecord colour = startMaterial(Start::Colour);
    auto colourEdit = openEdit(colour, false, 0);
    const QImage swatch =
        colourEdit->appearanceTab()->preview()->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_EQ(swatch.size(), QSize(105, 105));
    // A point near the middle of the 105 by 105 swatch, clear of a border. pixel() returns an
    // opaque value, which matches qRgb.
    EXPECT_EQ(swatch.pixel(50, 50), qRgb(200, 0, 0));
    colourEdit->infoTab()->nameEdit()->setText("Red brick");
    colourEdit->show();
    saveMaterialPicture(colourEdit.get(), "material_edit_colour");

    const TVQRecord texture = startMaterial(Start::Texture);
    auto textureEdit = openEdit(texture, false, 1);
    EXPECT_FALSE(textureEdit->appearanceTab()->preview()->pixmap(Qt::ReturnByValue).isNull());
    // Switches to the mode at index 2 and reads the colour button; the texture was made without an
    // EnvironmentColor, and the button shows that as black.
    textureEdit->appearanceTab()->environmentModeSelector()->setCurrentIndex(2);
    EXPECT_EQ(textureEdit->appearanceTab()->environmentColorButton()->text(),
              QStringLiteral("RGB: 0 0 0"));
    textureEdit->show();
    saveMaterialPicture(textureEdit.get(), "material_edit_texture");

    // It crashed: a texture material without its map record.
    const TVQRecord withoutMap = startMaterial(Start::TextureWithoutMap);
    auto emptyEdit = openEdit(withoutMap, false, 1);
    EXPECT_TRUE(emptyEdit->appearanceTab()->preview()->pixmap(Qt::ReturnByValue).isNull());
}

// Value-parameterized tests run only once instantiated; without this line none of the TEST_P cases
// above would run. The plain TEST cases need no project and run once.
INSTANTIATE_OVER_LIFECYCLES(MaterialEditTest);
