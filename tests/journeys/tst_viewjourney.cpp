// A user's journey through the 3D view of a project, driven through the X server on the built
// program (its Chinese texts): an element type of the imported duplex hidden and shown again,
// coloured, made see-through and isolated through the model tree; an element selected with its
// properties and quantities; a distance measured; a horizontal clip plane typed in and removed
// again; the project saved, closed and opened from its tile with the types' colours kept, and
// a standard view chosen from the view tool bar's box and applied again by a press on its face.
// And three models taken twice through full screen, a see-through type, a clip plane, measuring
// and the viewpoint window. Each change is checked by the picture of the view against the one
// before it.
#include "ProjectJourney.h"

#include <QColor>
#include <QFileInfo>

namespace {

using namespace journey;

// Window titles: the custom colour dialog and the horizontal clip plane's dialog.
const QString kViewColourDialog = QStringLiteral("^选择颜色$");
const QString kViewClipPlaneDialog = QStringLiteral("^设置剖切面$");
// The view tool bar's "WalkPath", and the floating window it opens; the row of tool bars ends
// above this height.
const QPoint kViewWalkPathButton(778, 44);
const QString kViewWalkPathWindow = QStringLiteral("^漫游路径$");
constexpr int kViewToolBarsBottom = 60;

// Places in the main window, from its layout. The model tree's rows end in an eye that
// checks and unchecks the row; the selected row's indentation at the left is filled with the
// style's selection colour.
constexpr int kViewTreeEyeX = 261;
constexpr int kViewTreeTextX = 150;
const QColor kViewSelectedRow(48, 140, 198);
// Half a row's height, half the eye's square, and the middle of a row's 20-pixel colour button
// from its top left corner.
constexpr int kViewRowHalf = 10;
constexpr int kViewEyeHalf = 15;
const QPoint kViewIntoTheButton(8, 10);
// The advanced tool bar: "Measure" (its default is "Point to Point"), its menu's arrow, and the
// arrow that opens the clip plane menu.
const QPoint kViewMeasureButton(865, 44);
const QPoint kViewMeasureMenuArrow(888, 44);
const QPoint kViewClipMenuArrow(937, 44);
// The in-view tool bar down the view's right edge, its buttons 48 pixels apart ("Rotate" second,
// "FullScreen" last), in the view beside the property panel and above the information dock.
const QRect kViewNavigationBar(1290, 232, 46, 286);
const QPoint kViewFullScreenButton(1313, 499);
// A place in the title bar where the pointer rests, over nothing that shows it.
const QPoint kViewRestingPointer(700, 14);
// The view between the model tree, the property panel and the information dock, without the
// in-view tool bar and the axis cross.
const QRect kViewBetweenPanels(320, 70, 960, 540);
// The rows of the information dock's quantity table, under its header.
const QRect kViewQuantityRows(45, 790, 1530, 160);

// The colour menu opens at the pointer: its swatches in ten columns 34 pixels apart, the
// magenta one (fifth of the first row) and "Custom Color" below them, from the opening point.
const QPoint kViewMagentaSwatch(156, 45);
const QPoint kViewCustomColour(42, 212);
// Magenta again, typed into the colour dialog, with a low alpha: see-through.
const QString kViewSeeThroughMagenta = QStringLiteral("#e500ff");
const QString kViewSeeThroughAlpha = QStringLiteral("96");

// The outside models imported beside the duplex: the carwash into the building the matching
// proposes (the duplex's), the office into a new building named in the matching, whose name
// field has the focus.
const std::pair<const char *, const char *> kViewOtherModels[] = {{"carwash-tekla.ifc", ""},
                                                                  {"office-a-revit.ifc", "Office"}};
// The building matching's "Upload", from the dialog's bottom right corner.
const QPoint kViewUploadFromBottomRight(138, 26);
// The third model file's row (the office's), and from it into its building, down to its roof,
// into the roof's specialty and to its first element type, seen from above.
const QPoint kViewThirdModelFileRow(135, 210);
const QString kViewToTheOfficeRoofType =
    QStringLiteral("Right Right Right Right Right Right Right Right");
// The clip plane's height in the rounds through the tools, and the see-through alphas. The cut
// changes the view; the models' top may stay where it was (the marks measured before stay over
// it), but never rises.
const QString kViewRoundClipHeight = QStringLiteral("2.000");
constexpr int kViewRoundCutAway = -1;
const QString kViewRoundAlphas[] = {QStringLiteral("96"), QStringLiteral("160")};

// From the first model file row: into its building, down to the third floor row ("Level 1"),
// into its specialty and down to its third element type ("Object": walls, slabs and stairs).
const QString kViewToLevelOneObjects =
    QStringLiteral("Right Right Right Right Down Down Right Right Right Right Down Down");
// The view tool bar's standard-view box, whose right-most 15 pixels open its list of views,
// and the text and icon of its face left of them; the pixels of its face that are light, and
// dark (text and arrow).
const QRect kViewStandardViewBox(504, 32, 123, 24);
constexpr int kViewBoxArrowWidth = 15;
constexpr int kViewBoxIconWidth = 32;
constexpr int kViewBoxLight = 160;
constexpr int kViewBoxDark = 100;
constexpr int kViewBoxTextPixels = 20;
constexpr int kViewBoxArrowPixels = 5;
// A list below the box, and wheel notches that zoom the view in.
constexpr int kViewBoxListHeight = 200;
constexpr int kViewZoomNotches = 3;

// The clip plane's height in metres, between the duplex's lowest and highest points.
const QString kViewClipHeight = QStringLiteral("3.000");

// A change of the whole view and a change of part of the model.
constexpr double kViewWholeChange = 0.05;
constexpr int kViewPartChange = 2000;
// A mark's line differs from the view in more pixels than this; a click on the line a little
// way from its end picks it.
constexpr int kViewMarkPixels = 100;
constexpr double kViewAlongTheMark = 0.05;
// The clip plane at 3 m takes away the upper floor and the roof: the model's top goes down by
// more than this, in pixels.
constexpr int kViewCutAway = 50;
// The plane's quad, seen from above its height, lies below its topmost pixel.
constexpr int kViewIntoThePlane = 10;
// How far inside the model's outline a click is sure to hit it.
constexpr int kViewInside = 2;
// How far inside a see-through element's drawn outline a measure click goes (every pixel that
// far around it is the element's).
constexpr int kViewInsideSeeThrough = 3;
// The share of the view in which two drawings of the same state may differ: see-through
// elements are drawn in an order that may vary.
constexpr double kViewSameView = 0.01;
// A model row of the picture: a row with more pixels of the model's saturation than a line of
// noise.
constexpr int kViewModelSaturation = 120;
constexpr int kViewModelRowPixels = 3;
// The capture-flag bar a measure shows below the view, in pixels.
constexpr int kViewCaptureBarHeight = 32;

class ViewJourney : public ProjectJourney
{
protected:
    // The view's area in the main window, which the panels beside it narrow.
    QRect viewArea = kViewArea;
    QRect view() const { return windowArea(viewArea); }
    // A point of the model in the main window once a measure's capture-flag bar has taken the
    // view's lowest rows: the picture shrinks about the view's centre (the camera keeps its
    // vertical angle).
    QPoint withTheCaptureBar(QPoint inMain)
    {
        const QRectF area = QRectF(view()).translated(-driver.geometry(main).topLeft());
        const double scale = (area.height() - kViewCaptureBarHeight) / area.height();
        const QPointF centre = area.center();
        const QPointF shrunkCentre(centre.x(), centre.y() - kViewCaptureBarHeight / 2.0);
        return (shrunkCentre + (QPointF(inMain) + QPointF(0.5, 0.5) - centre) * scale).toPoint();
    }
    int changedPixels(const QImage &before, const QImage &after) const
    {
        return PictureComparison(before, after, view()).differingPixels();
    }

    // The selected row of the model tree, by its fill at the rows' left; its centre's height in
    // the main window.
    int selectedTreeRow()
    {
        const QImage screen = driver.grabScreen();
        const QRect rows = windowArea(kModelTreeRows);
        const int x = rows.left() + 10;
        int first = -1;
        int last = -1;
        for (int y = rows.top(); y <= rows.bottom(); ++y) {
            if (QColor(screen.pixel(x, y)) != kViewSelectedRow)
                continue;
            if (first < 0)
                first = y;
            last = y;
        }
        if (first < 0)
            driver.fail(QStringLiteral("no selected row in the model tree"));
        return (first + last) / 2 - driver.geometry(main).top();
    }

    // A type selected by keys from a model file's row: by default Level 1's "Object" type of
    // the first model file.
    int selectTheType(QPoint modelFileRow = kFirstModelFileRow,
                      const QString &keys = kViewToLevelOneObjects)
    {
        click(modelFileRow);
        driver.key(keys);
        driver.screenshot(QStringLiteral("type-selected"));
        return selectedTreeRow();
    }

    // A click on a row's eye; the view changes from `before`.
    QImage toggleRow(int row, const QImage &before, const QString &stage)
    {
        click(QPoint(kViewTreeEyeX, row));
        driver.waitForChange(view(), before, stage, kReaction);
        return driver.screenshot(stage);
    }

    // A press on the row shows its colour and texture buttons after its name: the colour
    // button is the leftmost thing that changed in the row. Returns a point of it.
    QPoint showTheRowButtons(int row)
    {
        const QImage before = driver.stillScreen();
        click(QPoint(kViewTreeTextX, row));
        const QRect band = windowArea(QRect(kModelTreeRows.left(), row - kViewRowHalf,
                                            kViewTreeEyeX - kViewEyeHalf - kModelTreeRows.left(),
                                            2 * kViewRowHalf));
        const QImage pressed =
            driver.waitForChange(band, before, QStringLiteral("the row's buttons"), kReaction);
        const std::optional<QPoint> button =
            PictureComparison(before, pressed, band).differingPixelNearest(band.topLeft());
        if (!button)
            driver.fail(QStringLiteral("no colour button in the row"));
        return *button + kViewIntoTheButton - driver.geometry(main).topLeft();
    }
    // The colour menu opens where its button is clicked.
    void openTheColourMenu(QPoint button, const QString &stage)
    {
        const QImage shown = driver.stillScreen();
        click(button);
        driver.waitForChange(windowArea(QRect(button, QSize(300, 200))), shown,
                             QStringLiteral("the colour menu"), kReaction);
        driver.screenshot(stage);
    }

    // The view redrawn after an input, differing from `before`.
    QImage waitForTheView(const QImage &before, const QString &stage)
    {
        driver.waitForChange(view(), before, stage, kReaction);
        return driver.screenshot(stage);
    }

    // The view drawn as in `reference`, up to the order of see-through elements.
    void waitForTheState(const QImage &reference, const QString &what)
    {
        driver.waitUntil(
            [&] {
                return PictureComparison(reference, driver.grabScreen(), view()).differingShare() <
                       kViewSameView;
            },
            what, kReaction);
    }

    // The topmost row of the view with the model's strong colours in it (the background, the
    // grey quad of a clip plane and the lines are pale).
    int topOfTheModel(const QImage &picture) const
    {
        const QRect area = view();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            int coloured = 0;
            for (int x = area.left(); x <= area.right(); ++x)
                coloured += QColor(picture.pixel(x, y)).hsvSaturation() > kViewModelSaturation;
            if (coloured > kViewModelRowPixels)
                return y;
        }
        return area.bottom();
    }

    // The standard-view box's face in its picture: a light button with the current view's
    // text, and the arrow in its right-most pixels.
    void expectAStandardViewBoxFace(const QString &stage)
    {
        const QImage screen = driver.screenshot(stage);
        const QRect box = windowArea(kViewStandardViewBox);
        const auto pixels = [&screen](const QRect &area, bool light) {
            int found = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int lightness = QColor(screen.pixel(x, y)).lightness();
                    found += light ? lightness > kViewBoxLight : lightness < kViewBoxDark;
                }
            }
            return found;
        };
        EXPECT_GT(pixels(box, true), box.width() * box.height() / 2) << "a dark face";
        const QRect text = box.adjusted(kViewBoxIconWidth, 0, -kViewBoxArrowWidth, 0);
        EXPECT_GT(pixels(text, false), kViewBoxTextPixels) << "no text on the face";
        const QRect arrow = box.adjusted(box.width() - kViewBoxArrowWidth, 0, 0, 0);
        EXPECT_GT(pixels(arrow, false), kViewBoxArrowPixels) << "no arrow";
    }

    // The model's pixel nearest to a point of the screen, moved inwards towards the view's
    // centre; in the main window.
    QPoint modelCornerNearest(const QImage &picture, QPoint point)
    {
        const std::optional<QPoint> corner =
            PictureComparison(emptyView, picture, view()).differingPixelNearest(point);
        if (!corner)
            driver.fail(QStringLiteral("no model in the view"));
        const QPoint inwards = view().center() - *corner;
        return *corner +
               QPoint(inwards.x() > 0 ? kViewInside : -kViewInside,
                      inwards.y() > 0 ? kViewInside : -kViewInside) -
               driver.geometry(main).topLeft();
    }

    // An entry of the browser's "Window" menu, by keys from its top; it shows or hides a panel.
    void togglePanel(const QString &keys, const QString &stage)
    {
        chooseFromWindowMenu(keys);
        driver.screenshot(stage);
    }

    // See-through: the type's colour with a low alpha, typed into the custom colour dialog's
    // "HTML" and "Alpha channel" fields (reached by their mnemonics once it shows), from the
    // colour menu of the row's colour button. The view changes from `before`.
    QImage makeSeeThrough(QPoint colourButton, const QString &alpha, const QImage &before,
                          const QString &stage)
    {
        openTheColourMenu(colourButton, stage + QStringLiteral("-colour-menu"));
        click(colourButton + kViewCustomColour);
        const Window colours = driver.waitForWindow(kViewColourDialog, kReaction);
        driver.activate(colours);
        driver.screenshot(stage + QStringLiteral("-colour-dialog"));
        driver.key(QStringLiteral("alt+h"));
        driver.type(kViewSeeThroughMagenta);
        driver.key(QStringLiteral("alt+a"));
        driver.type(alpha);
        driver.screenshot(stage + QStringLiteral("-colour"));
        driver.key(QStringLiteral("Return"));
        driver.waitForNoWindow(kViewColourDialog, kReaction);
        const QImage seeThrough = waitForTheView(before, stage);
        EXPECT_GT(changedPixels(before, seeThrough), kViewPartChange);
        return seeThrough;
    }

    // A horizontal clip plane from the clip menu's first entry ("HoriPlane"; the button itself
    // runs the entry used last), at a height typed into its dialog, which opens with the focus
    // on OK (once it shows, keys reach it): back to "Initial height", checked, on to its field.
    // The model above the plane is cut away: its top goes down by more than `cutAway` pixels.
    QImage cutWithAClipPlane(const QString &height, const QImage &whole, int cutAway,
                             const QString &stage)
    {
        click(kViewClipMenuArrow);
        driver.key(QStringLiteral("Down Return"));
        const Window planeDialog = driver.waitForWindow(kViewClipPlaneDialog, kReaction);
        driver.activate(planeDialog);
        driver.screenshot(stage + QStringLiteral("-dialog"));
        driver.key(QStringLiteral("shift+Tab space Tab"));
        driver.type(height);
        driver.screenshot(stage + QStringLiteral("-height"));
        driver.key(QStringLiteral("Return"));
        driver.waitForNoWindow(kViewClipPlaneDialog, kReaction);
        // The plane's quad may show a frame before the cut model does.
        driver.waitUntil(
            [&] { return topOfTheModel(driver.grabScreen()) > topOfTheModel(whole) + cutAway; },
            stage, kReaction);
        return driver.screenshot(stage);
    }

    // The plane removed: the clip menu's "DeletePlane", then a click on the plane's quad,
    // beside the model; Escape ends the command and the whole model is drawn again.
    void removeTheClipPlane(const QImage &whole, const QImage &cut, const QString &stage)
    {
        click(kViewClipMenuArrow);
        driver.screenshot(stage + QStringLiteral("-menu"));
        driver.key(QStringLiteral("Down Down Down Down Return"));
        const std::optional<QPoint> planeTop =
            PictureComparison(whole, cut, view())
                .differingPixelNearest(QPoint(view().center().x(), view().top()));
        ASSERT_TRUE(planeTop);
        click(*planeTop + QPoint(0, kViewIntoThePlane) - driver.geometry(main).topLeft());
        waitForTheState(whole, QStringLiteral("the plane gone"));
        driver.key(QStringLiteral("Escape"));
        driver.screenshot(stage);
    }

    // The walk-path window opened from the view tool bar floats over the view's top left,
    // inside the main window, clear of the tool bars ("Import Model" among them) and the model
    // tree; Escape closes it, and the view is drawn as before.
    void openAndEscapeTheWalkPathWindow(const QImage &before)
    {
        click(kViewWalkPathButton);
        const Window panel = driver.waitForWindow(kViewWalkPathWindow, kReaction);
        driver.screenshot(QStringLiteral("walk-path-window"));
        const QRect placed = driver.geometry(panel);
        EXPECT_TRUE(driver.geometry(main).contains(placed));
        EXPECT_GT(placed.left(), windowArea(kModelTreeRows).right());
        EXPECT_GE(placed.top(), driver.geometry(main).top() + kViewToolBarsBottom);
        driver.activate(panel);
        driver.key(QStringLiteral("Escape"));
        driver.waitForNoWindow(kViewWalkPathWindow, kReaction);
        driver.waitForPicture(view(), before, QStringLiteral("the view as before the walk paths"),
                              kReaction);
        driver.screenshot(QStringLiteral("walk-path-closed"));
    }

    // A distance measured between two points of the main window (a click snaps to a corner of
    // the element it hits): one more mark, with its length, over `before`.
    QImage measureBetween(QPoint first, QPoint second, const QImage &before, const QString &stage)
    {
        for (const QPoint &corner : {first, second})
            click(corner);
        const QImage measured = waitForTheView(before, stage);
        EXPECT_GT(changedPixels(before, measured), kViewMarkPixels) << stage.toStdString();
        return measured;
    }
};

TEST_F(ViewJourney, ChangesATypeSelectsMeasuresClipsAndKeepsTheColours)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    const QImage imported = [&] {
        importTheDuplex(QStringLiteral("duplex"), false);
        return driver.stillScreen();
    }();
    openAndEscapeTheWalkPathWindow(imported);

    // The type hidden by its eye and shown again: the view as imported.
    const int type = selectTheType();
    const QImage hidden = toggleRow(type, imported, QStringLiteral("type-hidden"));
    EXPECT_GT(changedPixels(imported, hidden), kViewPartChange);
    click(QPoint(kViewTreeEyeX, type));
    driver.waitForPicture(view(), imported, QStringLiteral("the type shown again"), kReaction);
    driver.screenshot(QStringLiteral("type-shown"));

    // Coloured magenta from its colour menu.
    const QPoint colourButton = showTheRowButtons(type);
    openTheColourMenu(colourButton, QStringLiteral("colour-menu"));
    click(colourButton + kViewMagentaSwatch);
    const QImage coloured = waitForTheView(imported, QStringLiteral("type-coloured"));
    EXPECT_GT(changedPixels(imported, coloured), kViewPartChange);

    // See-through: the same magenta with a low alpha.
    const QImage seeThrough = makeSeeThrough(colourButton, kViewSeeThroughAlpha, coloured,
                                             QStringLiteral("type-see-through"));

    // Isolated: the model file unchecked empties the view, the type checked alone shows only
    // its elements; the model file checked again gives the picture back.
    click(QPoint(kViewTreeEyeX, kFirstModelFileRow.y()));
    driver.waitForPicture(view(), emptyView, QStringLiteral("the view emptied"), kReaction);
    driver.screenshot(QStringLiteral("model-file-unchecked"));
    const QImage isolated = toggleRow(type, emptyView, QStringLiteral("type-isolated"));
    EXPECT_GT(changedPixels(emptyView, isolated), kViewPartChange);
    EXPECT_GT(PictureComparison(seeThrough, isolated, view()).differingShare(), kViewWholeChange);
    click(QPoint(kViewTreeEyeX, kFirstModelFileRow.y()));
    driver.waitForPicture(view(), seeThrough, QStringLiteral("the whole model again"), kReaction);
    driver.screenshot(QStringLiteral("isolation-ended"));

    // An element selected: its properties in the panel, its quantities in the information dock
    // below the view, opened before it with an empty table.
    togglePanel(QStringLiteral("Down Down Down Return"), QStringLiteral("information-dock"));
    const QImage noQuantities = driver.stillScreen();
    selectAnElementWithItsProperties();
    const QRect quantities = windowArea(kViewQuantityRows);
    driver.waitUntil(
        [&] {
            return PictureComparison(noQuantities, driver.grabScreen(), quantities)
                       .differingPixels() > kTextPixels;
        },
        QStringLiteral("the element's quantities in the information dock"), kReaction);
    driver.screenshot(QStringLiteral("element-quantities"));
    togglePanel(QStringLiteral("Down Down Return"), QStringLiteral("property-panel-closed"));
    togglePanel(QStringLiteral("Down Down Down Return"), QStringLiteral("information-dock-closed"));
    driver.key(QStringLiteral("Escape"));
    driver.waitForPicture(view(), seeThrough, QStringLiteral("the selection cleared"), kReaction);
    driver.screenshot(QStringLiteral("selection-cleared"));

    // A distance measured between the model's corners nearest to the view's top left and
    // bottom right corners (a click snaps to a corner of the element it hits, so it goes a
    // little inside): one mark with its length; the right button ends the command.
    click(kViewMeasureButton);
    const QImage started = driver.screenshot(QStringLiteral("measure-started"));
    const QPoint firstCorner = modelCornerNearest(seeThrough, view().topLeft());
    const QPoint secondCorner = modelCornerNearest(seeThrough, view().bottomRight());
    const QPoint second = withTheCaptureBar(secondCorner);
    const QImage measured = measureBetween(withTheCaptureBar(firstCorner), second, started,
                                           QStringLiteral("distance-measured"));
    driver.clickAt(main, second, 3);
    // The bar goes with the command and the model is drawn at its full size again.
    driver.waitForChange(view(), measured, QStringLiteral("the capture-flag bar gone"), kReaction);
    const QImage ended = driver.stillScreen();
    driver.screenshot(QStringLiteral("measure-ended"));

    // The mark clicked away on its line with the measure menu's "Clear"; Escape ends that
    // command.
    click(kViewMeasureMenuArrow);
    driver.screenshot(QStringLiteral("measure-menu"));
    driver.key(QStringLiteral("Down Down Down Down Down Down Down Return"));
    const QPoint nearTheEnd =
        windowArea(
            QRect(secondCorner + (firstCorner - secondCorner) * kViewAlongTheMark, QSize(1, 1)))
            .topLeft();
    const std::optional<QPoint> onTheMark =
        PictureComparison(seeThrough, ended, view()).differingPixelNearest(nearTheEnd);
    ASSERT_TRUE(onTheMark);
    driver.clickAt(main, *onTheMark - driver.geometry(main).topLeft());
    const QRect markEnd =
        QRect(*onTheMark, windowArea(QRect(secondCorner, QSize(1, 1))).topLeft()).normalized();
    driver.waitForPicture(markEnd.adjusted(-kViewInside, -kViewInside, kViewInside, kViewInside),
                          seeThrough, QStringLiteral("the mark's line gone"), kReaction);
    driver.key(QStringLiteral("Escape"));
    driver.screenshot(QStringLiteral("mark-cleared"));

    // A horizontal clip plane at a typed height, and removed again.
    const QImage cut =
        cutWithAClipPlane(kViewClipHeight, seeThrough, kViewCutAway, QStringLiteral("clip-plane"));
    removeTheClipPlane(seeThrough, cut, QStringLiteral("clip-plane-removed"));

    // Saved, closed and opened from its tile: the model is drawn again as it was saved, the
    // type still see-through magenta.
    saveTheNewProject();
    closeTheProject(QStringLiteral("closed"));
    reopenFromTheTile();
    const QImage reopened = waitForTheModel(kViewArea, QStringLiteral("reopened-drawn"));
    EXPECT_LT(PictureComparison(seeThrough, reopened, view()).differingShare(), kViewSameView);
    EXPECT_GT(changedPixels(imported, reopened), kViewPartChange);

    // The view tool bar's standard-view box shows the view it applies and its arrow. The arrow
    // opens the list, whose first entry ("Top") looks down on the model; zoomed in by the wheel,
    // a press on the face looks down from the top again.
    expectAStandardViewBoxFace(QStringLiteral("standard-view-box"));
    const QRect box = kViewStandardViewBox;
    click(QPoint(box.right() - kViewBoxArrowWidth / 2, box.center().y()));
    driver.waitForChange(
        windowArea(QRect(box.bottomLeft(), QSize(box.width(), kViewBoxListHeight))), reopened,
        QStringLiteral("the list of standard views"), kReaction);
    driver.screenshot(QStringLiteral("standard-views"));
    driver.key(QStringLiteral("Home Return"));
    const QImage top = waitForTheView(reopened, QStringLiteral("top-view"));
    for (int notch = 0; notch < kViewZoomNotches; ++notch)
        driver.clickAt(main, view().center() - driver.geometry(main).topLeft(), 4);
    waitForTheView(top, QStringLiteral("top-view-zoomed"));
    click(QPoint(box.left() + (box.width() - kViewBoxArrowWidth) / 2, box.center().y()));
    waitForTheState(top, QStringLiteral("the top view again"));
    expectAStandardViewBoxFace(QStringLiteral("top-view-again"));

    closeTheProject(QStringLiteral("closed-again"));
    closeTheProgram();
}

// The steps after which the program once crashed while painting the view's texts, twice: three
// models imported, each into a building of its own, the property panel and the information dock
// open; then in each round full screen on and left again by Escape (the view, its in-view tool
// bar and its texts drawn as before), a type made see-through, a clip plane at 2 m made and
// removed, distances measured (each pair of clicks leaves its mark), Escape (the "Rotate" button
// shows active again and a click selects an element), and the viewpoint window opened and closed.
TEST_F(ViewJourney, ThreeModelsThroughFullScreenToolsAndViewpointsTwice)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    importTheDuplex(QStringLiteral("duplex"), false);
    for (const auto &[model, building] : kViewOtherModels) {
        const QString stage = QFileInfo(QLatin1String(model)).baseName();
        const QImage before = driver.stillScreen();
        pickModel(
            driver.copyIntoHome(QStringLiteral(LOFTWISE_IFC_SAMPLES "/") + QLatin1String(model)),
            stage);
        const Window matching = driver.waitForWindow(kBuildingMatching, kImport);
        driver.activate(matching);
        if (*building) {
            driver.key(QStringLiteral("ctrl+a"));
            driver.type(QLatin1String(building));
        }
        driver.screenshot(stage + QStringLiteral("-building-matching"));
        const QRect dialog = driver.geometry(matching);
        driver.clickAt(matching,
                       QPoint(dialog.width(), dialog.height()) - kViewUploadFromBottomRight);
        driver.waitForNoWindow(kBuildingMatching, kReaction);
        driver.waitUntil(
            [&] {
                return driver.shownWindowTitles().size() == 1 &&
                       PictureComparison(before, driver.grabScreen(), view()).differingShare() >
                           kModelShare;
            },
            QStringLiteral("the model drawn in the view, alone"), kImport);
        driver.screenshot(stage + QStringLiteral("-drawn"));
    }
    togglePanel(QStringLiteral("Down Down Return"), QStringLiteral("property-panel"));
    togglePanel(QStringLiteral("Down Down Down Return"), QStringLiteral("information-dock"));
    viewArea = kViewBetweenPanels;
    const int type = selectTheType(kViewThirdModelFileRow, kViewToTheOfficeRoofType);
    const QPoint colourButton = showTheRowButtons(type);
    const QRect tree = windowArea(kModelTreeRows);
    const QRect navigationBar = windowArea(kViewNavigationBar);

    for (int round = 0; round < 2; ++round) {
        const QString prefix = QStringLiteral("round%1-").arg(round + 1);
        const auto stage = [&prefix](const char *name) { return prefix + QLatin1String(name); };
        driver.moveTo(main, kViewRestingPointer);
        const QImage windowed = driver.stillScreen();

        // Full screen from the in-view tool bar covers the panels; Escape leaves it, and the
        // view and its tool bar are drawn as they were.
        click(kViewFullScreenButton);
        driver.waitForChange(tree, windowed, QStringLiteral("the full-screen view"), kReaction);
        driver.screenshot(stage("full-screen"));
        driver.key(QStringLiteral("Escape"));
        driver.moveTo(main, kViewRestingPointer);
        driver.waitForPicture(tree, windowed, QStringLiteral("the panels back"), kReaction);
        driver.waitForPicture(navigationBar, windowed,
                              QStringLiteral("the in-view tool bar drawn again"), kReaction);
        waitForTheState(windowed, QStringLiteral("the view drawn as before full screen"));
        driver.screenshot(stage("full-screen-left"));

        const QImage seeThrough =
            makeSeeThrough(colourButton, kViewRoundAlphas[round], windowed, stage("see-through"));
        const QImage cut = cutWithAClipPlane(kViewRoundClipHeight, seeThrough, kViewRoundCutAway,
                                             stage("clip-plane"));
        removeTheClipPlane(seeThrough, cut, stage("clip-plane-removed"));

        // A distance between the models' corners nearest to the view's top left and bottom
        // right corners: a mark with its length (in the second round the same mark again, over
        // the first one, which stays). In the first round it starts on the see-through roof,
        // inside its corner nearest to the view's top right; a click there snaps like one on an
        // opaque element.
        click(kViewMeasureButton);
        const QImage started = driver.screenshot(stage("measure-started"));
        const QPoint first = withTheCaptureBar(modelCornerNearest(seeThrough, view().topLeft()));
        const QPoint second =
            withTheCaptureBar(modelCornerNearest(seeThrough, view().bottomRight()));
        if (round == 0) {
            const std::optional<QPoint> onTheRoof =
                PictureComparison(windowed, seeThrough, view())
                    .differingPixelNearest(view().topRight(), kViewInsideSeeThrough);
            ASSERT_TRUE(onTheRoof);
            measureBetween(withTheCaptureBar(*onTheRoof - driver.geometry(main).topLeft()), second,
                           started, stage("distance-measured"));
        } else {
            click(first);
            click(second);
            driver.screenshot(stage("distance-measured"));
        }

        // Escape ends measuring: the view is back in "Rotate", whose button shows active, and a
        // click on an element lists its properties.
        driver.key(QStringLiteral("Escape"));
        driver.waitForPicture(navigationBar, windowed,
                              QStringLiteral("the \"Rotate\" button active again"), kReaction);
        const QImage measured = driver.screenshot(stage("measure-ended"));
        clickAnElementForItsProperties(seeThrough, measured, view(), stage("element-selected"));
        driver.key(QStringLiteral("Escape"));

        // The viewpoint window opened beside the view, and closed again.
        togglePanel(QStringLiteral("Down Down Down Down Return"), stage("viewpoints"));
        driver.expectProgramRunning(QStringLiteral("the viewpoint window shown"));
        togglePanel(QStringLiteral("Down Down Down Down Return"), stage("viewpoints-closed"));
        driver.expectProgramRunning(QStringLiteral("the round through the tools"));
    }
    closeTheProject(QStringLiteral("closed"), QStringLiteral("n"));
    closeTheProgram();
}

} // namespace
