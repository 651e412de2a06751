/*
 * Tests a whole drawing: erasing, ids, change counts, notifications, resetting, the page and
 * painting. For the painting tests the items are handed to the drawing, render draws it into a
 * black image, and single pixels are read back. Colours go in as COLORREF values with red in the
 * low byte and come out as qRgb. World y runs upward and pixel rows downward, so world (x, y) is
 * found near pixel (x, 100 - y).
 */
#include <GPlotwork.h>
#include <GVectorCircle.h>
#include <GVectorHatch.h>
#include <GVectorLine.h>
#include <GVectorText.h>

#include <curves/CLine2d.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct CountingListener : IVDNotifyEventListener
{
    void onNotifyEvent() override { ++calls; }
    int calls = 0;
};

// The drawing owns the line once it is added. The returned pointer is taken before the move and
// must not be used after the item is erased or the drawing is gone. A negative width is a width in
// pixels.
GVectorLine *addLine(GPlotwork &drawing, vmk::CVec2 a, vmk::CVec2 b, int color, int width = -3)
{
    auto line = std::make_unique<GVectorLine>(&drawing, drawing.genID(), color);
    line->setPoints(a, b);
    line->setLineWidth(width);
    GVectorLine *raw = line.get();
    drawing.add(std::move(line));
    return raw;
}

vmk::CLoop rectangle(double x0, double y0, double x1, double y1)
{
    vmk::CLoop loop;
    const vmk::CVec2 p[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i)
        loop.AddCurve(new vmk::CLine2d(p[i], p[(i + 1) % 4]));
    return loop;
}

// Renders the drawing into a 100 x 100 image, world (0, 0)-(100, 100) filling it.
QImage render(const GPlotwork &drawing)
{
    QImage image(100, 100, QImage::Format_RGB32);
    // A new QImage has undefined contents; after this fill a black pixel means that nothing was
    // painted there.
    image.fill(Qt::black);
    GCoordTrans trans;
    // Pixel (0, 0) is world (0, 100) at one pixel per unit, so world (10, 10) lands on pixel (10,
    // 90).
    trans.setCoordTransParam({0, 0}, {0, 100}, 1.0);
    QPainter dc(&image);
    drawing.draw(&dc, trans, vmk::TBox2<int>({0, 0}, {100, 100}));
    return image;
}

} // namespace

TEST(GPlotwork, OutOfRangeErasesDoNothing)
{
    GPlotwork drawing;
    addLine(drawing, {0, 0}, {1, 1}, 0);
    drawing.selSet()->add(drawing.item(0));
    const int changes = drawing.changeCount();
    for (int index : {-1, 1, 1000}) {
        drawing.erase(index);
        drawing.layers()->erase(index);
        drawing.selSet()->erase(index);
    }
    EXPECT_EQ(drawing.count(), 1);
    EXPECT_EQ(drawing.layers()->count(), 1);
    EXPECT_EQ(drawing.selSet()->count(), 1);
    EXPECT_EQ(drawing.changeCount(), changes);
    // Erasing an item must also take it out of the selection, which would otherwise refer to an
    // item the drawing no longer has.
    drawing.erase(0);
    EXPECT_EQ(drawing.count(), 0);
    EXPECT_EQ(drawing.selSet()->count(), 0);
}

TEST(GPlotwork, IdsAndChangeNotification)
{
    // Declared before the drawing, so it is destroyed after the drawing that notifies it.
    CountingListener updates;
    GPlotwork drawing;
    drawing.setOnUpdateDrawing(&updates);
    EXPECT_EQ(drawing.genID(), 1);
    addLine(drawing, {0, 0}, {1, 1}, 0);
    EXPECT_EQ(drawing.maxID(), 3);
    EXPECT_TRUE(drawing.modified());
    // Earlier steps may have notified already, so only the difference counts: nothing while
    // updates are suspended, then one call from endUpdate.
    const int before = updates.calls;
    drawing.beginUpdate();
    drawing.setBackColor(0x123456);
    EXPECT_EQ(updates.calls, before);
    drawing.endUpdate();
    EXPECT_EQ(updates.calls, before + 1);

    auto hatch = std::make_unique<GVectorHatch>(&drawing, 9, 0);
    GVectorHatch *raw = hatch.get();
    drawing.add(std::move(hatch));
    const int changes = drawing.changeCount();
    raw->setFillStyle(bsCross);
    EXPECT_EQ(drawing.changeCount(), changes + 1) << "a fill style change marks the drawing";
}

TEST(GPlotwork, SelectedItemsArePaintedOnTopInTheSelectionColour)
{
    GPlotwork drawing;
    GVectorLine *below = addLine(drawing, {0, 50}, {100, 50}, 0x00FF00);
    addLine(drawing, {50, 0}, {50, 100}, 0x00FF00);
    drawing.selSet()->add(below);
    const QImage image = render(drawing);
    image.save("plotwork_selection.png");
    // The selected horizontal line was added first but crosses over the vertical one.
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 255)) << "COLORREF 0xFF0000 is blue";
    EXPECT_EQ(image.pixel(50, 20), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(20, 50), qRgb(0, 0, 255));
}

// A circle is drawn as a circle, its pen no wider than its diameter; selected, a pen of no
// more than a pixel in world units (pixel widths included) is dotted.
TEST(GPlotwork, CirclesDrawAsCircles)
{
    const auto litPixels = [](const QImage &image) {
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += image.pixel(x, y) != qRgb(0, 0, 0);
        return lit;
    };
    GPlotwork drawing;
    auto circle = std::make_unique<GVectorCircle>(&drawing, 1, 0xFFFFFF);
    circle->setCenterPt({50, 50});
    circle->setRadius(5);
    // The pen is centred on the ring of radius 5. Cut from 30 to the diameter 10 it reaches 5 + 5
    // = 10 from the centre, so pixel 57 (7 away) is lit and 63 (13 away) is not. Uncut it would
    // reach 20.
    circle->setLineWidth(30);
    GVectorCircle *raw = circle.get();
    drawing.add(std::move(circle));
    QImage image = render(drawing);
    EXPECT_NE(image.pixel(57, 50), qRgb(0, 0, 0)) << "the pen covers the ring";
    EXPECT_EQ(image.pixel(63, 50), qRgb(0, 0, 0)) << "the pen is cut to the diameter";

    raw->setLineWidth(-3);
    const int solid = litPixels(render(drawing));
    // Selecting also changes the colour, but every pixel that is not black counts as lit, so only
    // the gaps between the dots can lower the count.
    drawing.selSet()->add(raw);
    EXPECT_LT(litPixels(render(drawing)), solid) << "selected: dotted";
}

TEST(GPlotwork, HatchesFillAndTextsPaint)
{
    GPlotwork drawing;
    auto hatch = std::make_unique<GVectorHatch>(&drawing, 1, 0x0000FF);
    hatch->setXPoly(rectangle(10, 10, 40, 40));
    drawing.add(std::move(hatch));
    auto text = std::make_unique<GVectorText>(&drawing, 2, 0xFFFFFF);
    GTextParams params;
    params.text = QStringLiteral("1");
    params.insertPt = {60, 90};
    params.height = 20;
    params.fontName = QStringLiteral("DejaVu Sans");
    text->setText(params);
    EXPECT_FALSE(text->outRect().IsEmpty()) << "a text's box is its world extent";
    drawing.add(std::move(text));
    const QImage image = render(drawing);
    image.save("plotwork_hatch_text.png");
    EXPECT_EQ(image.pixel(25, 75), qRgb(255, 0, 0));
    int white = 0;
    // These columns and rows are world x 55-89 and y 90 down to 61, around the insertion point.
    // Only a minimum is asked for because the glyph's shape depends on the font.
    for (int y = 10; y < 40; ++y)
        for (int x = 55; x < 90; ++x)
            white += image.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 15) << "the text is painted";
}

namespace {

// The callbacks capture nothing and write to these globals, so a test has to clear them before it
// starts.
std::vector<int> g_added;
std::vector<int> g_deleted;

} // namespace

TEST(GPlotwork, ItemCallbacksHearIdsAfterTheChange)
{
    g_added.clear();
    g_deleted.clear();
    GPlotwork drawing;
    drawing.setOnItemAdded([](int id) { g_added.push_back(id); });
    drawing.setOnItemDeleted([](int id) { g_deleted.push_back(id); });
    addLine(drawing, {0, 0}, {1, 1}, 0);
    // Id 1 belongs to the first line already, so this one becomes 2, and the callback hears the id
    // given, not the one asked for.
    drawing.add(std::make_unique<GVectorLine>(&drawing, 1, 0));
    EXPECT_EQ(g_added, (std::vector<int>{1, 2})) << "a taken id is replaced by the next free one";
    drawing.erase(7);
    drawing.erase(0);
    EXPECT_EQ(g_deleted, std::vector<int>{1});
    drawing.setOnItemAdded(nullptr);
    addLine(drawing, {0, 0}, {1, 1}, 0);
    EXPECT_EQ(g_added.size(), 2u);
}

TEST(GPlotwork, InitializeStartsAgain)
{
    for (const bool resetProperties : {false, true}) {
        CountingListener updates; // hears the drawing up to its end
        GPlotwork drawing;
        drawing.setBackColor(0x00FF00);
        drawing.setDrawingWidth(100);
        drawing.setDrawingHeight(50);
        drawing.setRemark("plan");
        drawing.setExtData("host");
        addLine(drawing, {0, 0}, {1, 1}, 0);
        // No endUpdate follows: initialize itself has to end the suspension, or the colour change
        // at the end would stay silent.
        drawing.beginUpdate();
        drawing.initialize(resetProperties);
        EXPECT_EQ(drawing.count(), 0);
        EXPECT_EQ(drawing.maxID(), 0);
        EXPECT_FALSE(drawing.modified());
        EXPECT_EQ(drawing.backColor(), resetProperties ? 0 : 0x00FF00);
        EXPECT_EQ(drawing.drawingWidth(), resetProperties ? 0 : 100);
        EXPECT_EQ(drawing.remark(), resetProperties ? QString() : QString("plan"));
        EXPECT_EQ(drawing.extData(), "host");
        // Attached after the reset, so the count starts at 0. Colour 1 differs from both 0 and
        // 0x00FF00 and is a real change in either run.
        drawing.setOnUpdateDrawing(&updates);
        drawing.setBackColor(1);
        EXPECT_EQ(updates.calls, 1) << "updates are no longer suspended";
    }
}

// The page runs from (0, 0) to (width, height). With both sizes 0 there is no page and the range
// is the view. With one size not positive the page still starts at 0 but has no upper limit that
// way: 0 x 50 in the view (-10, -10)-(40, 80) gives (0, 0)-(40, 50). A view that only touches the
// page's corner is visible, with a range of no size.
TEST(GPlotwork, DrawingRangeIsThePageClippedToTheView)
{
    struct Case
    {
        int width, height;
        vmk::CVec2 viewMin, viewMax;
        bool visible;
        vmk::CBox2 range;
    };
    const Case cases[] = {
        {100, 50, {-10, -10}, {40, 80}, true, {{0, 0}, {40, 50}}},
        {100, 50, {200, 0}, {300, 10}, false, {}},
        {0, 0, {-10, -10}, {40, 80}, true, {{-10, -10}, {40, 80}}},
        {0, 50, {-10, -10}, {40, 80}, true, {{0, 0}, {40, 50}}},
        {100, -1, {-10, 60}, {40, 80}, true, {{0, 60}, {40, 80}}},
        {100, 50, {100, 50}, {120, 70}, true, {{100, 50}, {100, 50}}},
    };
    for (const Case &c : cases) {
        GPlotwork drawing;
        drawing.setDrawingWidth(c.width);
        drawing.setDrawingHeight(c.height);
        GCoordTrans trans;
        trans.setCoordTransParam({0, 0}, {c.viewMin.x, c.viewMax.y}, 1.0);
        const vmk::TBox2<int> device(
            {0, 0}, {int(c.viewMax.x - c.viewMin.x), int(c.viewMax.y - c.viewMin.y)});
        vmk::CBox2 range;
        ASSERT_EQ(drawing.calcDrawingRange(trans, device, range), c.visible) << c.viewMin.x;
        if (c.visible) {
            EXPECT_EQ(range.min, c.range.min) << c.width << " " << c.height;
            EXPECT_EQ(range.max, c.range.max) << c.width << " " << c.height;
        }
    }
}

TEST(GPlotwork, OnlyThePagePaintsInTheBackColour)
{
    GPlotwork drawing;
    drawing.setBackColor(0x0000FF); // red
    drawing.setDrawingWidth(50);
    drawing.setDrawingHeight(30);
    const QImage image = render(drawing);
    EXPECT_EQ(image.pixel(10, 90), qRgb(255, 0, 0)) << "inside the page (world 10, 10)";
    EXPECT_EQ(image.pixel(80, 90), qRgb(0, 0, 0)) << "right of the page";
    EXPECT_EQ(image.pixel(10, 20), qRgb(0, 0, 0)) << "above the page";
}

// At x = -0.3 the line lies outside the world range 0-100, so leaving out items by the exact view
// box would lose it although it lands on the first pixel column.
TEST(GPlotwork, ItemsJustOutsideTheViewDrawTheirEdge)
{
    GPlotwork drawing;
    addLine(drawing, {-0.3, 10}, {-0.3, 90}, 0x00FF00, -3);
    EXPECT_EQ(render(drawing).pixel(0, 50), qRgb(0, 255, 0)) << "the line rounds to pixel 0";
}
