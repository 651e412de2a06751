// A user's journey through the 3D view of a project, driven through the X server on the built
// program (its Chinese texts): an element type of the imported duplex hidden and shown again,
// coloured, made see-through and isolated through the model tree; an element selected with its
// properties and quantities; a distance measured; a horizontal clip plane typed in and removed
// again; the project saved, closed and opened from its tile with the types' colours kept. Each
// change is checked by the picture of the view against the one before it.
#include "ProjectJourney.h"

#include <QColor>

namespace {

using namespace journey;

// Window titles: the custom colour dialog and the horizontal clip plane's dialog.
const QString kViewColourDialog = QStringLiteral("^选择颜色$");
const QString kViewClipPlaneDialog = QStringLiteral("^设置剖切面$");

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
// The advanced tool bar: "Measure" (its default is "Point to Point"), the clip plane button
// (its default is "HoriPlane") and the arrow that opens the clip plane menu.
const QPoint kViewMeasureButton(865, 44);
const QPoint kViewMeasureMenuArrow(888, 44);
const QPoint kViewClipButton(912, 44);
const QPoint kViewClipMenuArrow(937, 44);
// The rows of the information dock's quantity table, under its header.
const QRect kViewQuantityRows(45, 790, 1530, 160);

// The colour menu opens at the pointer: its swatches in ten columns 34 pixels apart, the
// magenta one (fifth of the first row) and "Custom Color" below them, from the opening point.
const QPoint kViewMagentaSwatch(156, 45);
const QPoint kViewCustomColour(42, 212);
// Magenta again, typed into the colour dialog, with a low alpha: see-through.
const QString kViewSeeThroughMagenta = QStringLiteral("#e500ff");
const QString kViewSeeThroughAlpha = QStringLiteral("96");

// From the first model file row: into its building, down to the third floor row ("Level 1"),
// into its specialty and down to its third element type ("Object": walls, slabs and stairs).
const QString kViewToLevelOneObjects =
    QStringLiteral("Right Right Right Right Down Down Right Right Right Right Down Down");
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
// The share of the view in which two drawings of the same state may differ: see-through
// elements are drawn in an order that may vary.
constexpr double kViewSameView = 0.01;
// A model row of the picture: a row with more pixels of the model's saturation than a line of
// noise.
constexpr int kViewModelSaturation = 120;
constexpr int kViewModelRowPixels = 3;

class ViewJourney : public ProjectJourney
{
protected:
    QRect view() const { return windowArea(kViewArea); }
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

    // Level 1's "Object" type selected by keys from the model file's row.
    int selectTheType()
    {
        click(kFirstModelFileRow);
        driver.key(kViewToLevelOneObjects);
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
};

TEST_F(ViewJourney, ChangesATypeSelectsMeasuresClipsAndKeepsTheColours)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    const QImage imported = [&] {
        importTheDuplex(QStringLiteral("duplex"), false);
        return driver.stillScreen();
    }();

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

    // See-through: the same magenta with a low alpha, typed into the custom colour dialog's
    // "HTML" and "Alpha channel" fields (reached by their mnemonics once it shows).
    openTheColourMenu(colourButton, QStringLiteral("colour-menu-again"));
    click(colourButton + kViewCustomColour);
    const Window colours = driver.waitForWindow(kViewColourDialog, kReaction);
    driver.activate(colours);
    driver.screenshot(QStringLiteral("colour-dialog"));
    driver.key(QStringLiteral("alt+h"));
    driver.type(kViewSeeThroughMagenta);
    driver.key(QStringLiteral("alt+a"));
    driver.type(kViewSeeThroughAlpha);
    driver.screenshot(QStringLiteral("see-through-colour"));
    driver.key(QStringLiteral("Return"));
    driver.waitForNoWindow(kViewColourDialog, kReaction);
    const QImage seeThrough = waitForTheView(coloured, QStringLiteral("type-see-through"));
    EXPECT_GT(changedPixels(coloured, seeThrough), kViewPartChange);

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
    driver.screenshot(QStringLiteral("measure-started"));
    const QPoint first = modelCornerNearest(seeThrough, view().topLeft());
    const QPoint second = modelCornerNearest(seeThrough, view().bottomRight());
    for (const QPoint &corner : {first, second})
        click(corner);
    const QImage measured = waitForTheView(seeThrough, QStringLiteral("distance-measured"));
    EXPECT_GT(changedPixels(seeThrough, measured), kViewMarkPixels);
    driver.clickAt(main, second, 3);
    driver.screenshot(QStringLiteral("measure-ended"));

    // The mark clicked away on its line with the measure menu's "Clear"; Escape ends that
    // command.
    click(kViewMeasureMenuArrow);
    driver.screenshot(QStringLiteral("measure-menu"));
    driver.key(QStringLiteral("Down Down Down Down Down Down Down Return"));
    const QPoint nearTheEnd =
        windowArea(QRect(second + (first - second) * kViewAlongTheMark, QSize(1, 1))).topLeft();
    const std::optional<QPoint> onTheMark =
        PictureComparison(seeThrough, measured, view()).differingPixelNearest(nearTheEnd);
    ASSERT_TRUE(onTheMark);
    driver.clickAt(main, *onTheMark - driver.geometry(main).topLeft());
    const QRect markEnd =
        QRect(*onTheMark, windowArea(QRect(second, QSize(1, 1))).topLeft()).normalized();
    driver.waitForPicture(markEnd.adjusted(-kViewInside, -kViewInside, kViewInside, kViewInside),
                          seeThrough, QStringLiteral("the mark's line gone"), kReaction);
    driver.key(QStringLiteral("Escape"));
    driver.screenshot(QStringLiteral("mark-cleared"));

    // A horizontal clip plane at a height typed into its dialog, which opens with the focus on
    // OK (once it shows, keys reach it): back to "Initial height", checked, on to its field.
    // The model above the plane is cut away.
    click(kViewClipButton);
    const Window planeDialog = driver.waitForWindow(kViewClipPlaneDialog, kReaction);
    driver.activate(planeDialog);
    driver.screenshot(QStringLiteral("clip-plane-dialog"));
    driver.key(QStringLiteral("shift+Tab space Tab"));
    driver.type(kViewClipHeight);
    driver.screenshot(QStringLiteral("clip-plane-height"));
    driver.key(QStringLiteral("Return"));
    driver.waitForNoWindow(kViewClipPlaneDialog, kReaction);
    const QImage cut = waitForTheView(seeThrough, QStringLiteral("clip-plane"));
    EXPECT_GT(topOfTheModel(cut), topOfTheModel(seeThrough) + kViewCutAway);

    // The plane removed: the clip menu's "DeletePlane", then a click on the plane's quad,
    // beside the model; Escape ends the command and the whole model is drawn again.
    click(kViewClipMenuArrow);
    driver.screenshot(QStringLiteral("clip-menu"));
    driver.key(QStringLiteral("Down Down Down Down Return"));
    const std::optional<QPoint> planeTop =
        PictureComparison(seeThrough, cut, view())
            .differingPixelNearest(QPoint(view().center().x(), view().top()));
    ASSERT_TRUE(planeTop);
    click(*planeTop + QPoint(0, kViewIntoThePlane) - driver.geometry(main).topLeft());
    waitForTheState(seeThrough, QStringLiteral("the plane gone"));
    driver.key(QStringLiteral("Escape"));
    driver.screenshot(QStringLiteral("clip-plane-removed"));

    // Saved, closed and opened from its tile: the model is drawn again as it was saved, the
    // type still see-through magenta.
    saveTheNewProject();
    closeTheProject(QStringLiteral("closed"));
    reopenFromTheTile();
    const QImage reopened = waitForTheModel(kViewArea, QStringLiteral("reopened-drawn"));
    EXPECT_LT(PictureComparison(seeThrough, reopened, view()).differingShare(), kViewSameView);
    EXPECT_GT(changedPixels(imported, reopened), kViewPartChange);
    closeTheProject(QStringLiteral("closed-again"));
    closeTheProgram();
}

} // namespace
