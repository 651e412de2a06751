// A user's journeys through projects, driven through the X server on the built program, which
// shows its Chinese texts. Windows are found by their titles; buttons inside a window are
// reached by keys where they have the focus or are the default, or clicked at their place in
// the window's layout (the main window fills the screen; the pictures of each stage show the
// places); what happens inside a window is seen in its picture.
#include "JourneyDriver.h"
#include "PictureComparison.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;
using Window = JourneyDriver::Window;

// Window titles.
const QString kMainWindow = QStringLiteral("^Corvane Loftwise");
const QString kOpenModelFile = QStringLiteral("^打开模型文件$");
const QString kSystemMatching = QStringLiteral("^补充系统匹配$");
const QString kSaveProject = QStringLiteral("^保存$");
const QString kConfirm = QStringLiteral("^确认$");
const QString kBuildingMatching = QStringLiteral("^添加模型$");

// Places in the main window, from its layout. The title bar's project buttons.
const QPoint kSaveButton(131, 14);
const QPoint kCloseProjectButton(180, 14);
const QPoint kCloseButton(1583, 14);
// The start page's buttons at its top left, and its first recent project's tile.
const QRect kStartPageButtons(10, 28, 240, 30);
const QPoint kNewProjectButton(67, 43);
const QPoint kFirstTile(175, 189);
// The model browser's tool bar: "Import Model" first, then "Window" whose menu opens the
// panels (below it).
const QPoint kImportModelButton(52, 44);
const QPoint kDeleteModelButton(161, 44);
const QPoint kWindowMenuButton(266, 44);
const QRect kWindowMenu(232, 60, 140, 115);
// The 3D view, without its navigation bar at the right and its axis cross at the bottom left;
// the view beside the property panel, and the panel's rows under its header.
const QRect kViewArea(320, 70, 1210, 830);
const QRect kNarrowViewArea(320, 70, 960, 830);
const QRect kPropertyRows(1350, 100, 245, 700);
// The model tree's rows, and its first row, a model file.
const QRect kModelTreeRows(25, 136, 250, 400);
const QPoint kFirstModelFileRow(135, 150);

// How long a window may take to react to an input; an import converts and draws a model.
constexpr JourneyDriver::Bound kReaction = 20s;
constexpr JourneyDriver::Bound kStart = 60s;
constexpr JourneyDriver::Bound kImport = 240s;

// The share of the view a drawn duplex covers at least, and the pixels of a line of text.
constexpr double kModelShare = 0.05;
constexpr int kTextPixels = 200;

QString currentTestName()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("%1.%2").arg(QLatin1String(info->test_suite_name()),
                                       QLatin1String(info->name()));
}

class ProjectJourney : public ::testing::Test
{
protected:
    JourneyDriver driver{currentTestName()};
    Window main = 0;
    QImage startPage;
    QImage emptyView;

    QRect windowArea(const QRect &area) const
    {
        return area.translated(driver.geometry(main).topLeft());
    }
    void click(QPoint point) { driver.clickAt(main, point); }

    void startAtTheStartPage()
    {
        driver.startProgram();
        main = driver.waitForWindow(kMainWindow, kStart);
        startPage = driver.screenshot(QStringLiteral("start-page"));
    }
    // A dialog that opens on an input: the text typed into its focused field, its picture,
    // then the key that answers it; it goes.
    void answerDialog(const QString &title, const QString &typed, const QString &key,
                      const QString &stage)
    {
        const Window dialog = driver.waitForWindow(title, kReaction);
        driver.activate(dialog);
        if (!typed.isEmpty())
            driver.type(typed);
        driver.screenshot(stage);
        driver.key(key);
        driver.waitForNoWindow(title, kReaction);
    }
    // A new project from the start page: the browser asks at once for a model to import, and
    // Escape closes the file dialog.
    void createProjectAndDeclineTheImport()
    {
        click(kNewProjectButton);
        answerDialog(kOpenModelFile, QString(), QStringLiteral("Escape"),
                     QStringLiteral("import-prompt"));
        emptyView = driver.screenshot(QStringLiteral("empty-project"));
    }
    // The duplex through the browser's "Import Model": its path typed into the file dialog, the
    // system matching skipped with its default button.
    void pickTheDuplex(const QString &stage)
    {
        const QString duplex =
            driver.copyIntoHome(QStringLiteral(LOFTWISE_IFC_SAMPLES "/duplex-revit.ifc"));
        click(kImportModelButton);
        answerDialog(kOpenModelFile, duplex, QStringLiteral("Return"),
                     stage + QStringLiteral("-picked"));
        const Window systems = driver.waitForWindow(kSystemMatching, kImport);
        driver.activate(systems);
        driver.screenshot(stage + QStringLiteral("-system-matching"));
        driver.key(QStringLiteral("Return"));
        driver.waitForNoWindow(kSystemMatching, kReaction);
    }
    // Into a project with buildings, the model's building is matched in a dialog: `keys` answer
    // it.
    void answerTheBuildingMatching(const QString &keys, const QString &stage)
    {
        const Window buildings = driver.waitForWindow(kBuildingMatching, kImport);
        driver.activate(buildings);
        driver.screenshot(stage + QStringLiteral("-building-matching"));
        driver.key(keys);
        driver.waitForNoWindow(kBuildingMatching, kReaction);
    }
    // The duplex imported; into a project with buildings, its building goes to the one the
    // matching proposes, by "Upload", two fields after the focused project building ("Show
    // details", the dialog's default, between).
    void importTheDuplex(const QString &stage, bool intoBuildings)
    {
        pickTheDuplex(stage);
        if (intoBuildings)
            answerTheBuildingMatching(QStringLiteral("Tab Tab Return"), stage);
        waitForTheModel(kNarrowViewArea, stage + QStringLiteral("-drawn"));
    }
    // Escape cancels the building matching: nothing is imported, and the tree shows no row.
    void cancelTheDuplexAtItsBuildingMatching()
    {
        pickTheDuplex(QStringLiteral("duplex-cancelled"));
        answerTheBuildingMatching(QStringLiteral("Escape"), QStringLiteral("duplex-cancelled"));
        driver.waitForPicture(windowArea(kModelTreeRows), emptyView,
                              QStringLiteral("no model file row after the cancelled import"),
                              kReaction);
        driver.screenshot(QStringLiteral("duplex-cancelled"));
    }
    // The model drawn over the empty view, of which it covers a part, with no other window
    // over it.
    QImage waitForTheModel(const QRect &view, const QString &stage)
    {
        const QRect area = windowArea(view);
        driver.waitUntil(
            [&] {
                return driver.shownWindowTitles().size() == 1 &&
                       PictureComparison(emptyView, driver.grabScreen(), area).differingShare() >
                           kModelShare;
            },
            QStringLiteral("the model drawn in the view, alone"), kImport);
        const QImage drawn = driver.screenshot(stage);
        EXPECT_GT(PictureComparison(emptyView, drawn, area).differingShare(), kModelShare);
        return drawn;
    }
    // The property panel opened from the browser's "Window" menu, empty; a click on the
    // model's pixel nearest to the view's centre selects that element, and the panel lists its
    // properties.
    void selectAnElementWithItsProperties()
    {
        const QImage before = driver.grabScreen();
        click(kWindowMenuButton);
        driver.waitForChange(windowArea(kWindowMenu), before, QStringLiteral("the window menu"),
                             kReaction);
        driver.key(QStringLiteral("Down Down Return"));
        const QImage empty = driver.screenshot(QStringLiteral("property-panel"));
        const QRect view = windowArea(kNarrowViewArea);
        const std::optional<QPoint> element =
            PictureComparison(emptyView, empty, view).differingPixelNearest(view.center());
        ASSERT_TRUE(element) << "no model in the view beside the panel";
        driver.clickAt(main, *element - driver.geometry(main).topLeft());
        const QRect rows = windowArea(kPropertyRows);
        driver.waitUntil(
            [&] {
                return PictureComparison(empty, driver.grabScreen(), rows).differingPixels() >
                       kTextPixels;
            },
            QStringLiteral("the element's properties in the panel"), kReaction);
        driver.screenshot(QStringLiteral("element-properties"));
    }
    // A new project's first save asks where: the proposed place is taken.
    void saveTheNewProject()
    {
        click(kSaveButton);
        answerDialog(kSaveProject, QString(), QStringLiteral("Return"),
                     QStringLiteral("save-dialog"));
        driver.screenshot(QStringLiteral("saved"));
    }
    void closeTheProject(const QString &stage)
    {
        click(kCloseProjectButton);
        driver.waitForPicture(windowArea(kStartPageButtons), startPage,
                              QStringLiteral("the start page after the project closed"), kReaction);
        driver.screenshot(stage);
    }
    // The first tile of the start page opens its project, in the model browser.
    void reopenFromTheTile(const QString &stage)
    {
        click(kFirstTile);
        driver.waitForChange(windowArea(kStartPageButtons), startPage,
                             QStringLiteral("the project opened from its tile"), kReaction);
    }
    // The model file's row selected in the tree, "Delete Model" and the confirmation answered
    // with its default (Yes): the row goes.
    void deleteTheModelFile()
    {
        click(kFirstModelFileRow);
        driver.screenshot(QStringLiteral("model-file-selected"));
        click(kDeleteModelButton);
        answerDialog(kConfirm, QString(), QStringLiteral("Return"),
                     QStringLiteral("delete-confirmation"));
        driver.waitForPicture(windowArea(kModelTreeRows), emptyView,
                              QStringLiteral("the model file's row gone from the tree"), kReaction);
        driver.screenshot(QStringLiteral("model-file-deleted"));
    }
    void closeTheProgram()
    {
        click(kCloseButton);
        EXPECT_EQ(driver.waitForProgramEnd(kReaction), QStringLiteral("exit code 0"));
    }
};

TEST_F(ProjectJourney, ImportsAModelSavesAndReopensItFromItsTile)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    importTheDuplex(QStringLiteral("duplex"), false);
    selectAnElementWithItsProperties();
    saveTheNewProject();
    closeTheProject(QStringLiteral("start-page-with-tile"));
    reopenFromTheTile(QStringLiteral("reopened"));
    waitForTheModel(kNarrowViewArea, QStringLiteral("reopened-drawn"));
    deleteTheModelFile();
    cancelTheDuplexAtItsBuildingMatching();
    importTheDuplex(QStringLiteral("duplex-again"), true);
    closeTheProject(QStringLiteral("closed-again"));
    closeTheProgram();
}

// A saved project without model files asks for one again when it opens from its tile;
// Escape declines, and the project is shown.
TEST_F(ProjectJourney, ReopensAProjectWithoutModelsAndDeclinesTheImportAgain)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    saveTheNewProject();
    closeTheProject(QStringLiteral("start-page-with-tile"));
    click(kFirstTile);
    answerDialog(kOpenModelFile, QString(), QStringLiteral("Escape"),
                 QStringLiteral("import-prompt-again"));
    driver.waitForPicture(windowArea(kViewArea), emptyView,
                          QStringLiteral("the empty project shown after the prompt"), kReaction);
    driver.screenshot(QStringLiteral("reopened-empty"));
    closeTheProject(QStringLiteral("closed-again"));
    closeTheProgram();
}

} // namespace
