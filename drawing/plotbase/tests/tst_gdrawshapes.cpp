/*
 * Draws shapes and text through GDrawFunc2d onto small black rasters and probes single pixels, or
 * compares the numbers returned by the text placement and measuring functions. A Canvas pairs the
 * raster with its world transform, so geometry and probes share world coordinates. Drawing happens
 * in an inner block that destroys the QPainter, and only then are pixels read. Table-driven
 * drawing tests make a new Canvas per case, so that one case's pixels cannot satisfy another.
 * Probes sit where the right result and a plausible wrong one differ.
 */
#include <GDrawFunc2d.h>

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The alpha byte must be FF: pixel() on a Format_RGB32 image returns opaque values, so a
// background of 0 would make every pixel count as drawn.
constexpr QRgb Background = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

// A raster with world units equal to pixels and the world origin at the bottom left.
struct Canvas
{
    explicit Canvas(int size = 40)
        : image(size, size, QImage::Format_RGB32)
    {
        // A new QImage holds uninitialised memory; without the fill, lit() and changed() would
        // report garbage as strokes.
        image.fill(Background);
        trans.setCoordTransParam({0, 0}, {0, double(size)}, 1.0);
    }
    // World y maps to device row height - y.
    bool lit(int x, int y) const
    {
        // World y 0 maps to row height, one below the raster, so the visible y runs from 1 to
        // height. Points outside count as dark, which means an EXPECT_FALSE there passes without
        // testing anything.
        return image.valid(x, image.height() - y) &&
               image.pixel(x, image.height() - y) != Background;
    }
    int changed() const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != Background;
        return n;
    }
    QImage image;
    GCoordTrans trans;
};

vmk::CLoop chain(std::initializer_list<vmk::CVec2> points)
{
    // n points give n - 1 lines, and fewer than two give an empty loop. The chain is closed only
    // when the caller repeats the first point at the end.
    vmk::CLoop loop;
    const std::vector<vmk::CVec2> p(points);
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        loop.AddCurve(new vmk::CLine2d(p[i], p[i + 1]));
    return loop;
}

} // namespace

// The barbs leave the end back along the curve, up-left and down-left of a rightward line.
TEST(GDrawShapes, ArrowHeadsPointBackAlongTheCurve)
{
    Canvas canvas;
    {
        QPainter dc(&canvas.image);
        GDrawFunc2d::drawArrow(&dc, canvas.trans, vmk::CLine2d({5, 20}, {30, 20}), -1, 8, M_PI / 2,
                               0, psSolid, 0xFFFFFF, plotbase::dmCopy);
    }
    // An opening angle of M_PI / 2 puts each barb 45 degrees off the line, so equal steps back and
    // sideways stay on it. d is about 5.66 and int(d / 2) is 2, which probes (28, 22) and (28,
    // 18), clear of the line at y 20.
    const double d = 8 * std::cos(M_PI / 4);
    EXPECT_TRUE(canvas.lit(30 - int(d / 2), 20 + int(d / 2))) << "upper barb";
    EXPECT_TRUE(canvas.lit(30 - int(d / 2), 20 - int(d / 2))) << "lower barb";
    EXPECT_FALSE(canvas.lit(33, 23)) << "nothing beyond the tip";

    // A chain's head sits at the end of its last curve, turned by that curve's direction.
    Canvas chained;
    {
        QPainter dc(&chained.image);
        GDrawFunc2d::drawPArrow(&dc, chained.trans, chain({{5, 5}, {30, 5}, {30, 30}}), -1, 8,
                                M_PI / 2, 0, psSolid, 0xFFFFFF, plotbase::dmCopy);
    }
    // The probes are (32, 28) and (28, 28). A head turned by the first, rightward curve would have
    // its barbs at (28, 28) and (28, 32), so the right-hand probe is the one that proves the last
    // curve's direction.
    EXPECT_TRUE(chained.lit(30 + int(d / 2), 30 - int(d / 2))) << "right barb of an upward end";
    EXPECT_TRUE(chained.lit(30 - int(d / 2), 30 - int(d / 2))) << "left barb of an upward end";
}

// The offset moves an arc's stroke to its left (towards the centre of an anticlockwise arc); a
// line is stroked between its own ends whatever the offset.
TEST(GDrawShapes, ArrowOffsetMovesArcsOnly)
{
    // The top of the arc is at y 10 + 12 = 22. An offset of 4 shrinks the radius to 8 and brings
    // the top down to 18, so the two arc cases swap their lit and dark points.
    const vmk::CArc2d upperHalf({20, 10}, 12, 0, M_PI);
    const vmk::CLine2d line({5, 30}, {35, 30});
    struct Case
    {
        const vmk::CCurve2d *curve;
        double offset;
        vmk::TVec2<int> lit, dark;
    } const cases[] = {
        {&upperHalf, 0, {20, 22}, {20, 18}},
        {&upperHalf, 4, {20, 18}, {20, 22}},
        {&line, 4, {20, 30}, {20, 34}},
    };
    for (const Case &c : cases) {
        Canvas canvas;
        {
            QPainter dc(&canvas.image);
            GDrawFunc2d::drawArrow(&dc, canvas.trans, *c.curve, -1, 4, M_PI / 2, c.offset, psSolid,
                                   0xFFFFFF, plotbase::dmCopy);
        }
        SCOPED_TRACE(c.offset);
        EXPECT_TRUE(canvas.lit(c.lit.x, c.lit.y));
        EXPECT_FALSE(canvas.lit(c.dark.x, c.dark.y));
    }
}

// The full forms of the curve and chain strokes: a hollow brush draws nothing, an outline
// draws the edges of the band around the curve.
TEST(GDrawShapes, FullCurveAndChainFormsTakeBrushAndOutline)
{
    const vmk::CArc2d upperHalf({20, 10}, 12, 0, M_PI);
    const vmk::CLoop zigzag = chain({{5, 5}, {35, 5}, {35, 35}});
    struct Case
    {
        const char *what;
        std::function<void(QPainter &, const GCoordTrans &)> draw;
        int changed; // -1: some
        vmk::TVec2<int> lit;
    } const cases[] = {
        {"arc, hollow brush",
         [&](QPainter &dc, const GCoordTrans &t) {
             GDrawFunc2d::drawXLine(&dc, t, upperHalf, -1, 0, psSolid, 0xFFFFFF, plotbase::dmCopy,
                                    bsClear, 0, psSolid, 0xFFFFFF, 1);
         },
         0,
         {}},
        {"arc with an outline 4 wide",
         [&](QPainter &dc, const GCoordTrans &t) {
             // The band reaches 2 to each side of radius 12, so its outer edge tops out at 10 + 14
             // = 24, two units above the stroke itself at 22.
             GDrawFunc2d::drawXLine(&dc, t, upperHalf, -1, 0, psSolid, 0xFFFFFF, plotbase::dmCopy,
                                    bsSolid, 4, psSolid, 0xFFFFFF, 1);
         },
         -1,
         {20, 24}},
        {"chain, hollow brush",
         [&](QPainter &dc, const GCoordTrans &t) {
             GDrawFunc2d::drawXPolyline(&dc, t, zigzag, -1, 0, psSolid, 0xFFFFFF, plotbase::dmCopy,
                                        bsClear, 1, false, 0, psSolid, 0);
         },
         0,
         {}},
        {"chain, solid brush",
         [&](QPainter &dc, const GCoordTrans &t) {
             // The probe is the middle of the second line, which shows that the stroke goes on
             // past the first curve.
             GDrawFunc2d::drawXPolyline(&dc, t, zigzag, -1, 0, psSolid, 0xFFFFFF, plotbase::dmCopy,
                                        bsSolid, 1, false, 0, psSolid, 0);
         },
         -1,
         {35, 20}},
    };
    for (const Case &c : cases) {
        Canvas canvas;
        {
            QPainter dc(&canvas.image);
            c.draw(dc, canvas.trans);
        }
        // Only a count of 0 is compared, over the whole raster. Other cases rely on their one lit
        // pixel, and the empty lit point of the hollow cases is not read.
        if (c.changed == 0) {
            EXPECT_EQ(canvas.changed(), 0) << c.what;
            continue;
        }
        EXPECT_TRUE(canvas.lit(c.lit.x, c.lit.y)) << c.what;
    }
}

TEST(GDrawShapes, MultiArrowsMarkEveryCurveButTheLast)
{
    for (const int curves : {1, 3}) {
        Canvas canvas;
        std::vector<vmk::CVec2> points;
        {
            vmk::CLoop path;
            // The curves are separate rightward lines at y 6, 18 and 30, far enough apart that a
            // head of size 4 on one row cannot light a probe on another.
            for (int i = 0; i < curves; ++i)
                path.AddCurve(new vmk::CLine2d({4, 6 + 12.0 * i}, {36, 6 + 12.0 * i}));
            QPainter dc(&canvas.image);
            GDrawFunc2d::drawPMultiArrow(&dc, canvas.trans, path, -1, 4, M_PI / 2, 0, psSolid,
                                         0xFFFFFF, plotbase::dmCopy);
        }
        if (curves == 1) {
            EXPECT_EQ(canvas.changed(), 0) << "one curve: nothing";
            continue;
        }
        // Each line runs from x 4 to 36, so its middle half is 12 to 28: x 20 lies inside it and x
        // 6 in the first quarter.
        for (const int row : {6, 18}) {
            EXPECT_TRUE(canvas.lit(20, row)) << "the middle half is drawn";
            EXPECT_FALSE(canvas.lit(6, row)) << "the first quarter is not";
        }
        EXPECT_FALSE(canvas.lit(20, 30)) << "the last curve gets no arrow";
    }
}

TEST(GDrawShapes, PlacedPointShapesAndPolygons)
{
    Canvas canvas;
    const vmk::CLoop triangle = chain({{0, 0}, {6, 0}, {0, 6}, {0, 0}});
    {
        QPainter dc(&canvas.image);
        // Half a turn sends the corners to (20, 20), (14, 20) and (20, 14), which covers (18, 18).
        // Unturned, the triangle would cover (22, 22) instead.
        GDrawFunc2d::drawPoint(&dc, canvas.trans, triangle, {0, 0}, {20, 20}, M_PI, 0xFFFFFF,
                               plotbase::dmCopy, bsSolid, 0, psSolid, 0xFFFFFF);
        GDrawFunc2d::drawPoint(&dc, canvas.trans, triangle, {0, 0}, {0, 0}, 0, 0xFFFFFF,
                               plotbase::dmCopy, bsSolid, 0, psSolid, 0xFFFFFF);
        // Moving by the target gives corners (20, 2), (26, 2) and (20, 8), which contain (24, 3).
        // Moving by target minus base, (17, 2), would cover (18, 3) and miss (24, 3).
        GDrawFunc2d::drawPoint(&dc, canvas.trans, triangle, {3, 0}, {20, 2}, 0, 0xFFFFFF,
                               plotbase::dmCopy, bsSolid, 0, psSolid, 0xFFFFFF);
        const vmk::TVec2<int> square[] = {{30, 2}, {38, 2}, {38, 10}, {30, 10}};
        GDrawFunc2d::fillPolygon_DC(&dc, square, 4, 0xFFFFFF, bsSolid, plotbase::dmCopy, 0, psSolid,
                                    0);
    }
    EXPECT_TRUE(canvas.lit(18, 18)) << "turned half a turn about the base, placed on the target";
    EXPECT_FALSE(canvas.lit(22, 22));
    EXPECT_TRUE(canvas.lit(1, 1)) << "angle 0 and equal points: where it is";
    EXPECT_TRUE(canvas.lit(24, 3)) << "moved by the target itself, whatever the base";
    EXPECT_FALSE(canvas.lit(18, 3));
    // The polygon is given in device pixels, without a transform, so the image is read directly at
    // row 6 from the top; lit(34, 6) would look at row 34.
    EXPECT_EQ(canvas.image.pixel(34, 6), White);
}

// One-character lines ("1", one Chinese character) show like any other; lines stack down.
TEST(GDrawShapes, WrappedTextShowsEveryLine)
{
    // Only the line feed splits: the empty line vanishes, while the carriage return stays with its
    // text.
    EXPECT_EQ(GDrawFunc2d::wrapLines(QStringLiteral("A\n\nBC\r\n1")),
              QStringList({"A", "BC\r", "1"}));
    Canvas canvas(120);
    GTextParams text;
    text.text = QStringLiteral("1\n\u5899\nWall");
    text.insertPt = {10, 110};
    text.height = 30;
    text.color = 0xFFFFFF;
    {
        QPainter dc(&canvas.image);
        GDrawFunc2d::drawScaleWrapTextVII(&dc, canvas.trans, text, plotbase::dmCopy);
    }
    // The picture is only for viewing. The checks below use the image in memory, so a failed save
    // does not fail the test.
    QDir().mkpath("screenshots");
    canvas.image.save("screenshots/plotbase_wrapped_text.png");
    auto rowLit = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < canvas.image.width(); ++x)
                if (canvas.lit(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(rowLit(82, 108)) << "the one-digit line";
    EXPECT_TRUE(rowLit(52, 78)) << "the one-character line";
    EXPECT_TRUE(rowLit(22, 48)) << "the third line";
}

TEST(GDrawShapes, TextAboveCurvesIsAnchoredAboveThem)
{
    GCoordTrans trans;
    trans.setCoordTransParam({0, 0}, {0, 0}, 1.0);
    struct Case
    {
        vmk::CVec2 from, to;
        double t;
        vmk::CVec2 anchor;
    };
    // The anchor lies 4 straight up from the curve, whichever way the line runs. In the last case
    // 0.2 counts from the left end (0, 0), giving (2, 2) and then (2, 6); counted from the start
    // it would be (8, 8).
    const Case lines[] = {{{0, 0}, {10, 0}, 0.5, {5, 4}},
                          {{10, 0}, {0, 0}, 0.5, {5, 4}},
                          {{10, 10}, {0, 0}, 0.2, {2, 6}}};
    for (const Case &c : lines) {
        double angle = 0;
        vmk::CVec2 at;
        GDrawFunc2d::calcTextAboveLineParam(trans, vmk::CLine2d(c.from, c.to), c.t, angle, at);
        EXPECT_TRUE(at.IsEqual(c.anchor, 1e-9)) << at.x << ", " << at.y;
    }
    // Starts at 1 so that the check for 0 proves the call wrote it.
    double angle = 1;
    vmk::CVec2 at;
    GDrawFunc2d::calcTextAboveLineParam(trans, vmk::CArc2d({0, 0}, 5, M_PI, 2 * M_PI), 0.9, angle,
                                        at);
    EXPECT_EQ(angle, 0) << "texts above arcs are horizontal";
    EXPECT_TRUE(at.IsEqual({0, -1}, 1e-9)) << "above the bottom point of a lower half circle";
    // Angles 0.2 to 1.2 include neither the top nor the bottom of the circle, so the middle angle
    // 0.7 is used and the parameter 0.1 has no effect.
    GDrawFunc2d::calcTextAboveLineParam(trans, vmk::CArc2d({0, 0}, 5, 0.2, 1.2), 0.1, angle, at);
    EXPECT_TRUE(at.IsEqual(vmk::CVec2{5 * std::cos(0.7), 5 * std::sin(0.7) + 4}, 1e-9))
        << "above the middle of an arc without top or bottom point";
}

TEST(GDrawShapes, PointSizesAndTextWidths)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterY(3780); // 96 pixels per inch
    QPainter dc(&image);
    // 10 points at 96 pixels per inch are 10 * 96 / 72 = 13.3, which becomes 13.
    EXPECT_EQ(GDrawFunc2d::getFontHeight(&dc, 10), 13);
    // Widths are compared with each other, not with fixed numbers, because glyph sizes depend on
    // the fonts installed.
    EXPECT_GT(getDrawTextWidth("Wall", "DejaVu Sans", 20, 0),
              getDrawTextWidth("W", "DejaVu Sans", 20, 0));
    EXPECT_GT(getDrawTextWidth("Wall", "DejaVu Sans", 0, 0), 0) << "the default height";
    EXPECT_LT(getDrawTextWidth("Wall", "DejaVu Sans", 20, 0),
              getDrawTextWidth("Wall", "DejaVu Sans", -20, 0))
        << "a cell of 20 pixels holds smaller letters than a character height of 20";
}
