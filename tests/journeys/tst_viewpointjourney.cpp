// A user's journey through viewpoints and walk paths, driven through the X server on the built
// program (its Chinese texts): views of the imported duplex kept as viewpoints and renamed, a
// red-line drawn over one of them, the viewpoints exported as a PDF read back with pdfinfo and
// pdftotext and as pictures, a walk path drawn from above and played, and all of it found again
// after the project was saved, closed and opened from its tile.
#include "ExportReaders.h"
#include "ProjectJourney.h"

#include <QDir>
#include <QFile>

namespace {

using namespace journey;

// Window titles: the walk-path window floats in a dock of its own.
const QString kViewpointExportDialog = QStringLiteral("^导出视点$");
const QString kViewpointPrompt = QStringLiteral("^提示$");
const QString kWalkPathWindow = QStringLiteral("^漫游路径$");
const QString kWalkPathDialog = QStringLiteral("^创建漫游路径$");

// Places in the main window, from its layout. The viewpoint window docks at the right: its tool
// bar ("Save Viewpoint", "New Folder", "Delete", "Export"), then the red-lines bar (polyline
// first), then the tree of viewpoints, whose empty lower part takes the focus without
// selecting.
const QPoint kSaveViewpointButton(1337, 93);
const QPoint kExportViewpointsButton(1418, 93);
const QPoint kPolylineButton(1450, 93);
const QRect kViewpointTree(1322, 112, 275, 428);
const QPoint kEmptyViewpointTreePlace(1450, 500);
// The view tool bar: the arrow of the standard views' box opens their list ("Top" first,
// "Back" fourth), the walk-path button shows the walk-path window.
const QPoint kStandardViewsArrow(617, 44);
const QPoint kWalkPathButton(778, 44);
// The view between the model tree and the viewpoint window.
const QRect kViewBesideViewpoints(320, 70, 940, 830);

// Places in the walk-path window: its tool bar's "Draw Path", the path table, and "Play" below
// the speed settings.
const QPoint kDrawPathButton(21, 39);
const QRect kWalkPathTable(10, 70, 255, 180);
const QPoint kFirstWalkPathRow(50, 106);
const QPoint kPlayButton(193, 458);

const QString kPlan = QStringLiteral("Plan");
const QString kNorthElevation = QStringLiteral("北立面");
const QString kWalkName = QStringLiteral("Lobby walk");

// The red-line's corners, from the view's centre.
const QPoint kRedLineCorners[] = {{-200, -100}, {0, 120}, {220, -80}};
// The walk path's corners on the roof's level seen from above, from the view's centre: beside
// the building, where the roof itself does not hide the path, at its right (the walk-path
// window floats over the view's top left).
const QPoint kWalkCorners[] = {{250, -80}, {250, 80}, {200, 80}};
// The export dialog's file type box, from the dialog's bottom (centred).
constexpr int kFileTypesFromBottom = 24;
// The pixels a thin drawn line changes at least.
constexpr int kLinePixels = 200;

// The pixels of a picture in the red-line's red: the model and the sky have none, the axis
// cross a few.
int redPixels(const QImage &picture)
{
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            red += colour.red() > 180 && colour.green() < 80 && colour.blue() < 80;
        }
    }
    return red;
}

class ViewpointJourney : public ProjectJourney
{
protected:
    QPoint viewCentre() const { return windowArea(kViewBesideViewpoints).center(); }
    void clickInView(QPoint fromCentre, int button = 1)
    {
        driver.clickAt(main, viewCentre() + fromCentre - driver.geometry(main).topLeft(), button);
    }
    // A panel of the browser's "Window" menu switched on or off: `downs` Down keys reach it.
    void toggleThePanel(int downs)
    {
        chooseFromWindowMenu(QStringLiteral(" Down").repeated(downs) + QStringLiteral(" Return"));
    }
    void toggleTheViewpointWindow() { toggleThePanel(4); }
    // One of the standard views from the view tool bar's list: `downs` from its first, "Top".
    void showStandardView(int downs, const QString &stage)
    {
        const QImage before = driver.stillScreen();
        chooseFromMenu(kStandardViewsArrow, QRect(500, 0, 130, 300),
                       QStringLiteral("Home") + QStringLiteral(" Down").repeated(downs) +
                           QStringLiteral(" Return"));
        driver.waitForChange(windowArea(kViewBesideViewpoints), before,
                             QStringLiteral("the standard view"), kReaction);
        driver.screenshot(stage);
    }
    // The view kept as a new viewpoint, selected in the tree; F2 renames it to `name`.
    void saveTheViewAs(const QString &name)
    {
        const QImage before = driver.stillScreen();
        click(kSaveViewpointButton);
        driver.waitForChange(windowArea(kViewpointTree), before,
                             QStringLiteral("the new viewpoint's row"), kReaction);
        click(kEmptyViewpointTreePlace);
        driver.key(QStringLiteral("F2 ctrl+a"));
        driver.type(name);
        driver.screenshot(QStringLiteral("naming-") + name);
        driver.key(QStringLiteral("Return"));
    }
    // The tree takes the focus and `keys` move its selection to a viewpoint, which is shown.
    QImage showViewpointByKeys(const QString &keys, const QString &stage)
    {
        const QImage before = driver.stillScreen();
        click(kEmptyViewpointTreePlace);
        driver.key(keys);
        driver.waitForChange(windowArea(kViewBesideViewpoints), before,
                             QStringLiteral("the viewpoint shown"), kReaction);
        return driver.screenshot(stage);
    }
    // The checked viewpoints through "Export" and its file dialog: the path typed and, for the
    // pictures, the second file type chosen in the box at the dialog's bottom; the prompt that
    // the export is complete answered.
    void exportTheViewpoints(const QString &path, bool asPictures, const QString &stage)
    {
        click(kExportViewpointsButton);
        const Window dialog = driver.waitForWindow(kViewpointExportDialog, kReaction);
        driver.activate(dialog);
        driver.type(path);
        if (asPictures) {
            const QImage before = driver.stillScreen();
            const QRect area = driver.geometry(dialog);
            const QPoint fileTypes(area.width() / 2, area.height() - kFileTypesFromBottom);
            driver.clickAt(dialog, fileTypes);
            driver.waitForChange(QRect(area.topLeft() + fileTypes, QSize(200, 60)), before,
                                 QStringLiteral("the file types' list"), kReaction);
            driver.key(QStringLiteral("Down Return"));
        }
        driver.screenshot(stage);
        driver.key(QStringLiteral("Return"));
        driver.waitForNoWindow(kViewpointExportDialog, kReaction);
        answerDialog(kViewpointPrompt, QString(), QStringLiteral("Return"),
                     stage + QStringLiteral("-complete"));
    }
};

TEST_F(ViewpointJourney, SavesMarksExportsViewpointsAndWalksAPath)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    importTheDuplex(QStringLiteral("duplex"), false);
    toggleTheViewpointWindow();
    driver.screenshot(QStringLiteral("viewpoint-window"));

    // The first view as "Plan", the back view under a Chinese name.
    saveTheViewAs(kPlan);
    showStandardView(3, QStringLiteral("back-view"));
    saveTheViewAs(kNorthElevation);
    driver.screenshot(QStringLiteral("viewpoints-named"));

    // "Plan" shown again (Up from the second row), a polyline drawn over it: three corners,
    // the last clicked again with the right button, a right click ends the command.
    const QImage plan = showViewpointByKeys(QStringLiteral("Up"), QStringLiteral("plan-shown"));
    click(kPolylineButton);
    for (const QPoint &corner : kRedLineCorners)
        clickInView(corner);
    clickInView(kRedLineCorners[2], 3);
    clickInView(QPoint(0, 0), 3);
    const QImage redLine = driver.screenshot(QStringLiteral("red-line"));
    const QRect view = windowArea(kViewBesideViewpoints);
    EXPECT_GT(PictureComparison(plan, redLine, view).differingPixels(), kLinePixels);

    // The other viewpoint, then "Plan" again: drawn with its red-line.
    showViewpointByKeys(QStringLiteral("Down"), QStringLiteral("north-elevation-shown"));
    showViewpointByKeys(QStringLiteral("Up"), QStringLiteral("plan-shown-again"));
    driver.waitForPicture(view, redLine, QStringLiteral("Plan with its red-line"), kReaction);

    // All viewpoints checked at the tree's root ("All"), exported as a PDF.
    click(kEmptyViewpointTreePlace);
    driver.key(QStringLiteral("Home space"));
    driver.screenshot(QStringLiteral("all-checked"));
    const QString pdf = driver.homeFolder() + QStringLiteral("/viewpoints.pdf");
    exportTheViewpoints(pdf, false, QStringLiteral("pdf-export"));
    EXPECT_EQ(viewpointtest::pdfPageCount(pdf), 1);
    const QString text =
        viewpointtest::runReader(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(kPlan)) << text.toStdString();
    EXPECT_TRUE(text.contains(kNorthElevation)) << text.toStdString();
    // Kept beside the pictures for a look at what the program wrote.
    QFile::copy(pdf, driver.pictureFolder() + QStringLiteral("/exported-viewpoints.pdf"));
    viewpointtest::savePdfPageAsPicture(pdf, driver.pictureFolder() +
                                                 QStringLiteral("/exported-pdf-page"));
    EXPECT_EQ(viewpointtest::pdfPictureCount(pdf), 2);

    // As pictures: a folder named after the chosen file, a picture a viewpoint named after it;
    // "Plan" shows its red-line.
    exportTheViewpoints(driver.homeFolder() + QStringLiteral("/pictures.jpg"), true,
                        QStringLiteral("pictures-export"));
    const QDir pictures(driver.homeFolder() + QStringLiteral("/pictures"));
    EXPECT_EQ(
        pictures.entryList(QDir::Files, QDir::Name),
        (QStringList{kPlan + QStringLiteral(".png"), kNorthElevation + QStringLiteral(".png")}));
    for (const QString &name : pictures.entryList(QDir::Files)) {
        const QImage picture(pictures.filePath(name));
        EXPECT_GT(picture.width(), 400) << name.toStdString();
        EXPECT_GT(picture.height(), 300) << name.toStdString();
        picture.save(driver.pictureFolder() + QStringLiteral("/exported-") + name);
    }
    EXPECT_GT(redPixels(QImage(pictures.filePath(kPlan + QStringLiteral(".png")))),
              redPixels(QImage(pictures.filePath(kNorthElevation + QStringLiteral(".png")))) +
                  kLinePixels);

    // A walk path drawn from above: the walk-path window from the view tool bar; "Draw Path"
    // asks for the path's name (two fields after the focused building) and floor (the roof, as
    // proposed), then three corners are clicked on the top view and the last again with the
    // right button.
    showStandardView(0, QStringLiteral("top-view"));
    click(kWalkPathButton);
    const Window walks = driver.waitForWindow(kWalkPathWindow, kReaction);
    driver.screenshot(QStringLiteral("walk-path-window"));
    driver.clickAt(walks, kDrawPathButton);
    const Window walkDialog = driver.waitForWindow(kWalkPathDialog, kReaction);
    driver.activate(walkDialog);
    driver.screenshot(QStringLiteral("walk-path-dialog"));
    driver.key(QStringLiteral("Tab Tab ctrl+a"));
    driver.type(kWalkName);
    driver.screenshot(QStringLiteral("walk-path-named"));
    driver.key(QStringLiteral("Return"));
    driver.waitForNoWindow(kWalkPathDialog, kReaction);
    const QImage floor = driver.screenshot(QStringLiteral("walk-path-floor"));
    for (const QPoint &corner : kWalkCorners)
        clickInView(corner);
    // The preview's lines follow the clicks as soon as the program has drawn them.
    driver.waitUntil(
        [&] {
            return PictureComparison(floor, driver.grabScreen(), view).differingPixels() >
                   kLinePixels;
        },
        QStringLiteral("the path's preview lines"), kReaction);
    driver.screenshot(QStringLiteral("walk-path-preview"));
    clickInView(kWalkCorners[2], 3);
    const QPoint walkWindow = driver.geometry(walks).topLeft();
    driver.waitForChange(kWalkPathTable.translated(walkWindow), floor,
                         QStringLiteral("the walk path's row"), kReaction);
    driver.screenshot(QStringLiteral("walk-path-listed"));
    // Its row clicked: the path alone is shown on its floor.
    driver.clickAt(walks, kFirstWalkPathRow);
    const QImage drawn =
        driver.waitForChange(view, floor, QStringLiteral("the path shown"), kReaction);
    driver.screenshot(QStringLiteral("walk-path-shown"));

    // Played: the view walks along the path, and the play button comes back at its end.
    driver.clickAt(walks, kPlayButton);
    driver.waitForChange(view, drawn, QStringLiteral("the walk-through"), kReaction);
    driver.screenshot(QStringLiteral("walking"));
    const QRect play(walkWindow + kPlayButton - QPoint(10, 10), QSize(20, 20));
    driver.waitForPicture(play, drawn, QStringLiteral("the walk's end"), kReaction);
    const QImage walked = driver.screenshot(QStringLiteral("walked"));
    click(kWalkPathButton);
    driver.waitForNoWindow(kWalkPathWindow, kReaction);

    // The viewpoints unchecked again, their window closed and opened (which clears the
    // selection): as the reopened project must list them.
    click(kEmptyViewpointTreePlace);
    driver.key(QStringLiteral("Home space"));
    toggleTheViewpointWindow();
    toggleTheViewpointWindow();
    const QImage listed = driver.screenshot(QStringLiteral("viewpoints-listed"));
    saveTheNewProject();
    closeTheProject(QStringLiteral("closed"));
    reopenFromTheTile();
    waitForTheModel(kNarrowViewArea, QStringLiteral("reopened"));

    // The viewpoint window, shown as it was left, lists both viewpoints as before; the walk
    // path is listed as it was, and "Plan" is drawn again with its red-line.
    driver.waitForPicture(windowArea(kViewpointTree), listed,
                          QStringLiteral("the viewpoints listed after reopening"), kReaction);
    click(kWalkPathButton);
    driver.waitForWindow(kWalkPathWindow, kReaction);
    driver.waitForPicture(kWalkPathTable.translated(walkWindow), walked,
                          QStringLiteral("the walk path listed after reopening"), kReaction);
    driver.screenshot(QStringLiteral("walk-path-reopened"));
    click(kWalkPathButton);
    driver.waitForNoWindow(kWalkPathWindow, kReaction);
    showViewpointByKeys(QStringLiteral("Home Down"), QStringLiteral("plan-reopened"));
    driver.waitForPicture(view, redLine, QStringLiteral("Plan with its red-line after reopening"),
                          kReaction);
    closeTheProject(QStringLiteral("closed-again"));
    closeTheProgram();
}

} // namespace
