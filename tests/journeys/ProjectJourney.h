// The fixture of journeys through a project: the built program started at its start page, a
// new project, the duplex imported through the model browser, an element selected, the project
// saved, closed and opened again from its tile, and the program closed. Windows are found by
// their titles; buttons inside a window are reached by keys where they have the focus or are the
// default, or clicked at their place in the window's layout (the main window fills the screen;
// the pictures of each stage show the places); what happens inside a window is seen in its
// picture.
#pragma once

#include "JourneyDriver.h"
#include "PictureComparison.h"
#include "ProgramWindows.h"

#include <gtest/gtest.h>

#include <optional>

namespace journey {

// Places in the main window, from its layout: the title bar's close button.
inline const QPoint kCloseButton(1583, 14);
// The start page's first recent project's tile.
inline const QPoint kFirstTile(175, 189);
// The model browser's "Window" tool button, whose menu opens the panels (below it).
inline const QPoint kWindowMenuButton(266, 44);
inline const QRect kWindowMenu(232, 60, 140, 115);
// The view beside the property panel, and the panel's rows under its header.
inline const QRect kNarrowViewArea(320, 70, 960, 830);
inline const QRect kPropertyRows(1350, 100, 245, 700);
// The model tree's rows, and its first row, a model file.
inline const QRect kModelTreeRows(25, 136, 250, 400);
inline const QPoint kFirstModelFileRow(135, 150);

// The share of the view a drawn duplex covers at least, and the pixels of a line of text.
inline constexpr double kModelShare = 0.05;
inline constexpr int kTextPixels = 200;

class ProjectJourney : public ::testing::Test
{
protected:
    using Window = JourneyDriver::Window;

    JourneyDriver driver{currentTestName()};
    Window main = 0;
    QImage startPage;
    QImage emptyView;

    QRect windowArea(const QRect &area) const
    {
        return area.translated(driver.geometry(main).topLeft());
    }
    void click(QPoint point, int button = 1) { driver.clickAt(main, point, button); }
    // A click at a point of the screen (found in its picture) inside the main window.
    void clickOnScreen(QPoint point, int button = 1)
    {
        driver.clickAt(main, point - driver.geometry(main).topLeft(), button);
    }

    // A menu opened by a click at `button` of the main window, seen in `menu`; `keys` choose
    // its entry.
    void chooseFromMenu(QPoint button, const QRect &menu, const QString &keys)
    {
        const QImage before = driver.stillScreen();
        click(button);
        driver.waitForChange(windowArea(menu), before, QStringLiteral("the menu"), kReaction);
        driver.key(keys);
    }
    // An entry of the browser's "Window" menu, by keys from its top: it shows or hides a panel.
    void chooseFromWindowMenu(const QString &keys)
    {
        chooseFromMenu(kWindowMenuButton, kWindowMenu, keys);
    }

    void startAtTheStartPage()
    {
        driver.startProgram();
        main = driver.waitForWindow(kMainWindow, kStart);
        startPage = driver.screenshot(QStringLiteral("start-page"));
    }
    // A dialog that opens on an input within `bound`: the text typed into its focused field,
    // its picture, then the key that answers it; it goes.
    void answerDialog(const QString &title, const QString &typed, const QString &key,
                      const QString &stage, JourneyDriver::Bound bound = kReaction)
    {
        const Window dialog = driver.waitForWindow(title, bound);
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
    // The duplex through the browser's "Import Model".
    void pickTheDuplex(const QString &stage)
    {
        pickModel(driver.copyIntoHome(QStringLiteral(LOFTWISE_IFC_SAMPLES "/duplex-revit.ifc")),
                  stage);
    }
    // A model file through the browser's "Import Model": its path typed into the file dialog,
    // the system matching skipped with its default button.
    void pickModel(const QString &path, const QString &stage)
    {
        click(kImportModelButton);
        answerDialog(kOpenModelFile, path, QStringLiteral("Return"),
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
        chooseFromWindowMenu(QStringLiteral("Down Down Return"));
        const QImage empty = driver.screenshot(QStringLiteral("property-panel"));
        clickAnElementForItsProperties(empty, empty, windowArea(kNarrowViewArea),
                                       QStringLiteral("element-properties"));
    }
    // A click on the model's pixel nearest to the centre of `view` (an area of the screen; the
    // model as `model` shows it over the empty view) selects that element: the open property
    // panel lists its properties, over what `shown` showed there.
    void clickAnElementForItsProperties(const QImage &model, const QImage &shown, const QRect &view,
                                        const QString &stage)
    {
        const std::optional<QPoint> element =
            PictureComparison(emptyView, model, view).differingPixelNearest(view.center());
        ASSERT_TRUE(element) << "no model in the view beside the panel";
        clickOnScreen(*element);
        const QRect rows = windowArea(kPropertyRows);
        driver.waitUntil(
            [&] {
                return PictureComparison(shown, driver.grabScreen(), rows).differingPixels() >
                       kTextPixels;
            },
            QStringLiteral("the element's properties in the panel"), kReaction);
        driver.screenshot(stage);
    }
    // The title bar's save; a project's first save asks where (`asked`): the proposed place is
    // taken.
    void saveProject(const QString &stage, bool asked, JourneyDriver::Bound bound = kReaction)
    {
        click(kSaveButton);
        if (asked)
            answerDialog(kSaveProject, QString(), QStringLiteral("Return"),
                         stage + QStringLiteral("-dialog"), bound);
        driver.screenshot(stage);
    }
    void saveTheNewProject() { saveProject(QStringLiteral("saved"), true); }
    // A project with edits asks whether to save them first: `answer` answers it.
    void closeTheProject(const QString &stage, const QString &answer = QString())
    {
        click(kCloseProjectButton);
        if (!answer.isEmpty())
            answerDialog(kConfirm, QString(), answer, stage + QStringLiteral("-question"));
        driver.waitForPicture(windowArea(kStartPageButtons), startPage,
                              QStringLiteral("the start page after the project closed"), kReaction);
        driver.screenshot(stage);
    }
    // The first tile of the start page opens its project, in the model browser.
    void reopenFromTheTile()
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

} // namespace journey
