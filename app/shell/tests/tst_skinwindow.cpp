/*
 * Tests the window in which a skin is picked: the list it reads from skin.xml, the signal and
 * background after a click, the skin remembered in user.ini, and its texts in the Chinese program.
 * The fixture empties the data folder and points the program folder at a fresh temporary one, so
 * each test starts without a list. A test has to write skin.xml before it constructs the window,
 * because the constructor reads it and throws if it cannot be opened.
 */
#include "DLXAppPaths.h"
#include "DLXChangeSkin.h"
#include "DLXPushButton.h"
#include "DLXSkinWindow.h"
#include "DLXStartup.h"
#include "ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Replaces a file of the same name, and the text is on disk at return because the QFile closes
// itself. A failed ASSERT leaves just this helper; the calling test runs on.
void writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writeDataFile(const QString &name, const QByteArray &bytes)
{
    writeFile(dataFolderPath(), name, bytes);
}

// The skin list is one of the program's own files, beside the program.
void writeSkinList(const QByteArray &bytes)
{
    writeFile(programFolderPath(), "skin.xml", bytes);
}

class SkinWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data folder is shared between tests, so a user.ini left by an earlier one would
        // change the background expected here.
        QDir(dataFolderPath()).removeRecursively();
        setProgramFolderPath(m_programFolder.path());
    }
    // The temporary folder is deleted with the fixture, so the program folder must not go on
    // pointing to it.
    void TearDown() override { setProgramFolderPath({}); }

private:
    QTemporaryDir m_programFolder;
};

TEST_F(SkinWindowTest, ListsTheCountedSkinsThreeToARow)
{
    // The count attribute decides how many entries are used: five are listed, and the fifth is
    // left out. The second entry's different element name makes no difference.
    writeSkinList("<skins count=\"4\">"
                  "<a><p>/s/one.png</p><c>One</c></a>"
                  "<b><p>/s/two.png</p><c>Two</c></b>"
                  "<a><p>/s/three.png</p><c>Three</c></a>"
                  "<a><p>/s/four.png</p><c>Four</c></a>"
                  "<a><p>/s/five.png</p><c>Five</c></a>"
                  "</skins>");
    DLXSkinWindow window;
    EXPECT_EQ(window.picturePaths(),
              QStringList({"/s/one.png", "/s/two.png", "/s/three.png", "/s/four.png"}));
    EXPECT_EQ(window.captions(), QStringList({"One", "Two", "Three", "Four"}));
    ASSERT_NE(window.table(), nullptr);
    // Four skins at three to a row need two rows, and the fourth, index 3, lands in row 3 / 3 = 1,
    // column 3 % 3 = 0.
    EXPECT_EQ(window.table()->rowCount(), 2);
    auto *fourth = qobject_cast<DLXChangeSkin *>(window.table()->cellWidget(1, 0));
    ASSERT_NE(fourth, nullptr);

    QSignalSpy chosen(&window, &DLXSkinWindow::changeSkin);
    // The choice is made on the press, without waiting for a release. The right button later
    // leaves the count at 1.
    QTest::mousePress(fourth, Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().at(0).toString(), QString("/s/four.png"));
    EXPECT_EQ(window.backgroundPath(), QString("/s/four.png"));
    QTest::mousePress(fourth, Qt::RightButton);
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(SkinWindowTest, AListThatCannotBeOpenedIsAnErrorABrokenOneLeavesTheWindowEmpty)
{
    // The list in the data folder is not the program's.
    writeDataFile("skin.xml", "<skins count=\"1\"><a><p>/s/one.png</p><c>One</c></a></skins>");
    try {
        DLXSkinWindow window;
        // Reached just when the constructor returns normally, which would mean that the list in
        // the data folder was accepted.
        ADD_FAILURE() << "a window without its list";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "file open error!");
    }

    // The text breaks off inside the first entry although the count promises two. The file does
    // open, so nothing is thrown, and the window ends up with no skins, no table and no layout.
    writeSkinList("<skins count=\"2\"><a>");
    DLXSkinWindow window;
    EXPECT_EQ(window.table(), nullptr);
    EXPECT_EQ(window.skinCount(), 0);
    EXPECT_EQ(window.layout(), nullptr);
    window.show();
    window.grab(); // paints without a list
}

TEST_F(SkinWindowTest, TheRememberedSkinIsTheBackgroundUntilOneIsChosen)
{
    writeSkinList("<skins count=\"0\"/>");
    // The remembered skin is a per-user setting: a "user.ini" in the working folder is not it.
    QTemporaryDir workingFolder;
    writeFile(workingFolder.path(), "user.ini", "[config]\nskin=/s/working.png\n");
    const QString previousFolder = QDir::currentPath();
    // The working folder belongs to the whole process, so it is set back before the temporary
    // folder is deleted and later tests run.
    QDir::setCurrent(workingFolder.path());
    DLXSkinWindow window;
    window.grab();
    QDir::setCurrent(previousFolder);
    EXPECT_EQ(window.backgroundPath(), skinResourcePath("1_big"));
    writeDataFile("user.ini", "[config]\nskin=/s/remembered.png\n");
    // The same window picks up the user.ini written after its first grab, so the setting is looked
    // up when painting and not just at construction.
    window.grab();
    EXPECT_EQ(window.backgroundPath(), QString("/s/remembered.png"));
    // From here the chosen skin wins, although user.ini still names the remembered one.
    window.varyfySkin("/s/new.png");
    window.grab();
    EXPECT_EQ(window.backgroundPath(), QString("/s/new.png"));
}

// The window alone, without its table: what its background shows.
QImage backgroundOf(DLXSkinWindow &window)
{
    QImage image(window.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and two pictures are later compared whole, so both need
    // the same starting content.
    image.fill(Qt::transparent);
    // Leaving out DrawChildren keeps the table and the labels from covering the background.
    window.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

TEST_F(SkinWindowTest, APictureThatDoesNotLoadShowsNothingInItsPlace)
{
    writeSkinList("<skins count=\"2\"><s><p>/s/missing.png</p><c>Gone</c></s><s><p>" +
                  skinResourcePath("1_big").toUtf8() + "</p><c>Default</c></s></skins>");
    DLXSkinWindow window;
    for (const int column : {0, 1}) {
        SCOPED_TRACE(column);
        const auto *cell = qobject_cast<DLXChangeSkin *>(window.table()->cellWidget(0, column));
        ASSERT_NE(cell, nullptr);
        const QLabel *thumbnail = cell->findChild<QLabel *>();
        ASSERT_NE(thumbnail, nullptr);
        // Column 0 holds the missing picture: its label still exists but has a null pixmap. Column
        // 1 loads, which shows that one bad entry does not spoil the next.
        EXPECT_EQ(thumbnail->pixmap(Qt::ReturnByValue).isNull(), column == 0);
    }

    window.varyfySkin(skinResourcePath("1_big"));
    // Serves as the reference: if the failed load left the previous skin in place, the second
    // image would equal this one.
    const QImage defaultSkin = backgroundOf(window);
    window.varyfySkin("/s/missing.png");
    const QImage missing = backgroundOf(window);
    EXPECT_NE(missing, defaultSkin);
    // Right of the grey frame, below the white strip: the plain window, no picture.
    EXPECT_EQ(missing.pixelColor(2, 200), window.palette().color(QPalette::Window));
}

// Returns an empty string when the window opens after all, which then fails the comparison with
// the expected error text.
QString errorOfAWindowWithoutItsList()
{
    try {
        DLXSkinWindow window;
    } catch (const std::runtime_error &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// Takes the first label that has text. It is called with an empty skin list, so no skin cell adds
// labels that could be found first.
QString titleOf(const DLXSkinWindow &window)
{
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            return label->text();
    }
    return QString();
}

QString closeToolTipOf(const DLXSkinWindow &window)
{
    const auto *close = window.findChild<DLXPushButton *>();
    return close ? close->toolTip() : QString();
}

// The text is fetched through a function because the window must be built inside the test body,
// after the translators are installed and the list is written.
struct ChineseTextCase
{
    const char *name;
    bool withList;
    std::function<QString()> shown;
    const char *text;
};

// Found by googletest through the argument's namespace; without it a failure would print the case
// as raw bytes.
void PrintTo(const ChineseTextCase &c, std::ostream *os)
{
    *os << c.name;
}

class SkinWindowChineseTest : public SkinWindowTest,
                              public ::testing::WithParamInterface<ChineseTextCase>
{};

// In the Chinese program only the title reads Chinese; the error and the close button's tool
// tip stay English.
TEST_P(SkinWindowChineseTest, OnlyTheTitleIsTranslated)
{
    const auto translators =
        DLXStartup::installTranslators(QStringLiteral("chs"), QStringLiteral(LOFTWISE_PROGRAM_DIR));
    if (GetParam().withList)
        writeSkinList("<skins count=\"0\"/>");
    EXPECT_EQ(GetParam().shown(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    EachText, SkinWindowChineseTest,
    ::testing::Values(ChineseTextCase{"ErrorWithoutTheList", false, errorOfAWindowWithoutItsList,
                                      "file open error!"},
                      ChineseTextCase{"CloseToolTip", true,
                                      [] { return closeToolTipOf(DLXSkinWindow()); }, "close"},
                      ChineseTextCase{"Title", true, [] { return titleOf(DLXSkinWindow()); },
                                      "更换皮肤"}),
    [](const ::testing::TestParamInfo<ChineseTextCase> &info) {
        // Becomes part of the test's name, so each case needs a unique name made of letters and
        // digits.
        return std::string(info.param.name);
    });

} // namespace

namespace {

// Expects nothing by itself and produces a picture to look at. Four entries fill the first row and
// begin a second.
TEST_F(SkinWindowTest, Screenshot)
{
    // The program's two skin pictures, twice each.
    const QByteArray blue = skinResourcePath("1_big").toUtf8();
    const QByteArray login = skinResourcePath("login.png").toUtf8();
    writeSkinList("<skins count=\"4\">"
                  "<s><p>" + blue + "</p><c>Blue hour</c></s>"
                  "<s><p>" + login + "</p><c>Concrete</c></s>"
                  "<s><p>" + blue + "</p><c>Timber</c></s>"
                  "<s><p>" + login + "</p><c>Glass</c></s>"
                  "</skins>");
    DLXSkinWindow window;
    window.show();
    shelltest::saveScreenshot(&window, "skin-window");
}

} // namespace
