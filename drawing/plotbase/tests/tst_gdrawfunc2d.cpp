#include <GDrawFunc2d.h>

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr QRgb TopOriginBackground = 0xFF204060;

// A 40 x 40 raster with world units equal to pixels and the world origin at the top left.
struct TopOriginCanvas
{
    TopOriginCanvas()
        : image(40, 40, QImage::Format_RGB32)
    {
        image.fill(TopOriginBackground);
        trans.setCoordTransParam({0, 0}, {0, 0}, 1.0);
    }
    int count(QRgb colour) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }
    int changed() const { return image.width() * image.height() - count(TopOriginBackground); }
    QImage image;
    GCoordTrans trans;
};

vmk::CLoop square(double from, double to)
{
    vmk::CLoop loop;
    const vmk::CVec2 p[] = {{from, -from}, {to, -from}, {to, -to}, {from, -to}};
    for (int i = 0; i < 4; ++i)
        loop.AddCurve(new vmk::CLine2d(p[i], p[(i + 1) % 4]));
    return loop;
}

} // namespace

TEST(GDrawFunc2d, XorTwiceRestoresTheImage)
{
    TopOriginCanvas canvas;
    const QImage before = canvas.image;
    QPainter dc(&canvas.image);
    const vmk::CLine2d line({2, -5}, {35, -30});
    GDrawFunc2d::drawXLine(&dc, canvas.trans, line, -1, psSolid, 0xFFFFFF, plotbase::dmXor);
    GDrawFunc2d::fillXPoly(&dc, canvas.trans, square(5, 20), 0xFFFFFF, plotbase::dmXor, bsClear, 1,
                           psSolid, 0xFFFFFF);
    dc.end();
    EXPECT_NE(canvas.image, before);
    QPainter again(&canvas.image);
    GDrawFunc2d::drawXLine(&again, canvas.trans, line, -1, psSolid, 0xFFFFFF, plotbase::dmXor);
    GDrawFunc2d::fillXPoly(&again, canvas.trans, square(5, 20), 0xFFFFFF, plotbase::dmXor, bsClear,
                           1, psSolid, 0xFFFFFF);
    again.end();
    EXPECT_EQ(canvas.image, before);
}

// Copy mode strokes a polygon's first edge a second time, after its last: the second pass's dashes
// fall in the first pass's gaps. The raster operations of the other modes draw it once, or the
// second pass would take back the first.
TEST(GDrawFunc2d, CopyModeDrawsTheFirstEdgeOfAPolygonTwice)
{
    const auto firstEdgePixels = [](plotbase::EnDrawMode mode) {
        TopOriginCanvas canvas;
        QPainter dc(&canvas.image);
        GDrawFunc2d::fillXPoly(&dc, canvas.trans, square(5, 22), 0xFFFFFF, mode, bsClear, 1,
                               psDash, 0xFFFFFF);
        dc.end();
        int drawn = 0;
        for (int x = 6; x < 22; ++x)
            drawn += canvas.image.pixel(x, 5) != TopOriginBackground;
        return drawn;
    };
    EXPECT_GT(firstEdgePixels(plotbase::dmCopy), firstEdgePixels(plotbase::dmXor));
}

TEST(GDrawFunc2d, NegativeWidthIsPixels)
{
    TopOriginCanvas canvas;
    QPainter dc(&canvas.image);
    // A zoom of 4 must not widen a pixel width.
    canvas.trans.setCoordTransParam({0, 0}, {0, 0}, 4.0);
    GDrawFunc2d::drawXLine(&dc, canvas.trans, vmk::CLine2d({1, -5}, {9, -5}), -3, psSolid, 0x0000FF,
                           plotbase::dmCopy);
    dc.end();
    int columnHeight = 0;
    for (int y = 0; y < 40; ++y)
        columnHeight += canvas.image.pixel(16, y) == qRgb(255, 0, 0);
    EXPECT_EQ(columnHeight, 3);
}

TEST(GDrawFunc2d, HatchFillsWithAPatternAndSolidFillsWhole)
{
    TopOriginCanvas solid, hatched;
    QPainter a(&solid.image), b(&hatched.image);
    GDrawFunc2d::fillXPoly(&a, solid.trans, square(0, 40), 0x00FF00, plotbase::dmCopy, bsSolid, 0,
                           psSolid, 0xFFFFFF);
    GDrawFunc2d::fillXPoly(&b, hatched.trans, square(0, 40), 0x00FF00, plotbase::dmCopy, bsCross, 0,
                           psSolid, 0xFFFFFF);
    a.end();
    b.end();
    EXPECT_GE(solid.count(qRgb(0, 255, 0)), 39 * 39);
    const int hatch = hatched.count(qRgb(0, 255, 0));
    EXPECT_GT(hatch, 100);
    EXPECT_LT(hatch, 40 * 40 / 2) << "a hatch leaves the background between its lines";
}

// A hatch's gaps follow the caller's background mode: black when opaque, untouched otherwise.
TEST(GDrawFunc2d, HatchGapsFollowTheBackgroundMode)
{
    for (const Qt::BGMode backgroundMode : {Qt::TransparentMode, Qt::OpaqueMode}) {
        TopOriginCanvas canvas;
        QPainter dc(&canvas.image);
        dc.setBackgroundMode(backgroundMode);
        dc.setBackground(Qt::white);
        GDrawFunc2d::fillRect(&dc, canvas.trans, vmk::CBox2({0, -40}, {40, 0}), 0x00FF00,
                              plotbase::dmCopy, bsHorizontal, 0, psSolid, 0xFFFFFF);
        dc.end();
        const bool opaque = backgroundMode == Qt::OpaqueMode;
        EXPECT_GT(canvas.count(qRgb(0, 255, 0)), 40) << opaque;
        EXPECT_EQ(canvas.count(qRgb(0, 0, 0)) > 40 * 20, opaque) << opaque;
        EXPECT_EQ(canvas.count(TopOriginBackground) > 40 * 20, !opaque) << opaque;
    }
}

// The gaps of a dashed stroke show black on an opaque background, whatever the caller's
// background colour, and the caller keeps that colour afterwards.
TEST(GDrawFunc2d, DashGapsOfStrokesShowBlackOnAnOpaqueBackground)
{
    using Stroke = std::function<void(QPainter *, const GCoordTrans &)>;
    const auto copy = plotbase::dmCopy;
    vmk::CLoop chain;
    chain.AddCurve(new vmk::CLine2d({2, -20}, {38, -20}));
    chain.AddCurve(new vmk::CLine2d({38, -20}, {38, -38}));
    const std::pair<const char *, Stroke> strokes[] = {
        {"line",
         [=](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawLine(dc, t, {2, -20}, {38, -20}, 0, 0, psDash, 0x0000FF, copy,
                                   bsSolid, 0, psSolid, 0, 1);
         }},
        {"arc",
         [=](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawArc(dc, t, {2, -20}, {38, -20}, 18, 1, 0, 0, psDash, 0x0000FF, copy,
                                  bsSolid, 0, psSolid, 0, 1);
         }},
        {"chain",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawXPolyline(dc, t, chain, 0, psDash, 0x0000FF, copy);
         }},
        {"polyline",
         [=](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawPolyline(dc, t, {{2, -20}, {38, -20}, {38, -38}}, 0, 0x0000FF, psDash,
                                       copy, 1);
         }},
    };
    for (const auto &[what, stroke] : strokes) {
        TopOriginCanvas canvas;
        QPainter dc(&canvas.image);
        dc.setBackgroundMode(Qt::OpaqueMode);
        dc.setBackground(Qt::white);
        stroke(&dc, canvas.trans);
        EXPECT_EQ(dc.background().color(), QColor(Qt::white)) << what;
        dc.end();
        EXPECT_GT(canvas.count(qRgb(255, 0, 0)), 8) << what;
        EXPECT_GT(canvas.count(qRgb(0, 0, 0)), 4) << what;
        EXPECT_EQ(canvas.count(qRgb(255, 255, 255)), 0) << what;
    }
}

// A chain whose points all fall on one device pixel draws nothing, open or closed, as a line
// between two equal points does.
TEST(GDrawFunc2d, ChainOnOnePixelDrawsNothing)
{
    vmk::CLoop tiny;
    tiny.AddCurve(new vmk::CLine2d({9.95, -10}, {10, -10}));
    for (const bool closed : {false, true}) {
        TopOriginCanvas canvas;
        QPainter dc(&canvas.image);
        GDrawFunc2d::drawXPolyline(&dc, canvas.trans, tiny, -1, psSolid, 0xFFFFFF, plotbase::dmCopy,
                                   1, closed);
        dc.end();
        EXPECT_EQ(canvas.changed(), 0) << closed;
    }
}

// A rectangle given corner-wise inverted and a circle of negative radius still fill their area;
// the empty box and an infinite radius have none (filled, they would cover the whole view).
TEST(GDrawFunc2d, FillsOfInvertedAndUnboundedShapes)
{
    vmk::CBox2 inverted;
    inverted.min = {30, -5};
    inverted.max = {5, -30};
    struct Case
    {
        const char *what;
        std::function<void(QPainter *, const GCoordTrans &)> fill;
        int minChanged;
        int maxChanged;
    };
    const auto rect = [](const vmk::CBox2 &box) {
        return [box](QPainter *dc, const GCoordTrans &trans) {
            GDrawFunc2d::fillRect(dc, trans, box, 0x00FF00, plotbase::dmCopy, bsSolid, 0, psSolid,
                                  0);
        };
    };
    const auto circle = [](double radius) {
        return [radius](QPainter *dc, const GCoordTrans &trans) {
            GDrawFunc2d::fillCircle(dc, trans, {20, -20}, radius, 0x00FF00, plotbase::dmCopy,
                                    bsSolid, 0, psSolid, 0);
        };
    };
    const Case cases[] = {
        {"inverted rectangle", rect(inverted), 25 * 25, 26 * 26},
        {"empty box", rect(vmk::CBox2()), 0, 0},
        {"negative radius", circle(-5), 60, 121},
        {"infinite radius", circle(std::numeric_limits<double>::infinity()), 0, 0},
    };
    for (const Case &c : cases) {
        TopOriginCanvas canvas;
        QPainter dc(&canvas.image);
        c.fill(&dc, canvas.trans);
        dc.end();
        EXPECT_GE(canvas.changed(), c.minChanged) << c.what;
        EXPECT_LE(canvas.changed(), c.maxChanged) << c.what;
    }
}

TEST(GDrawFunc2d, UnknownDrawModeAndNonFiniteGeometryDrawNothing)
{
    TopOriginCanvas canvas;
    QPainter dc(&canvas.image);
    GDrawFunc2d::drawXLine(&dc, canvas.trans, vmk::CLine2d({1, -1}, {30, -30}), -1, psSolid, 0,
                           plotbase::EnDrawMode(2));
    GDrawFunc2d::drawXLine(&dc, canvas.trans, vmk::CLine2d({1, -1}, {std::nan(""), -30}), -1,
                           psSolid, 0, plotbase::dmCopy);
    GDrawFunc2d::drawXLine(&dc, canvas.trans, vmk::CLine2d({-1e300, -10}, {1e300, -10}), -1,
                           psSolid, 0, plotbase::dmCopy);
    dc.end();
    EXPECT_EQ(canvas.changed(), 40) << "only the saturated horizontal line is drawn";
}

TEST(GDrawFunc2d, TextIsPainted)
{
    TopOriginCanvas canvas;
    QPainter dc(&canvas.image);
    GTextParams text;
    text.text = QStringLiteral("Hi");
    text.insertPt = {2, -2};
    text.height = 20;
    text.fontName = QStringLiteral("DejaVu Sans");
    text.color = 0xFFFFFF;
    GDrawFunc2d::drawScaleTextVII(&dc, canvas.trans, text, plotbase::dmCopy);
    dc.end();
    EXPECT_GT(canvas.count(qRgb(255, 255, 255)), 20);
}

TEST(GDrawFunc2d, TextOutlineAndSingleWidthMeasureNothing)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter dc(&image);
    GCoordTrans trans;
    GTextParams text;
    text.text = QStringLiteral("Wall");
    EXPECT_EQ(GDrawFunc2d::getDrawTextPoly(&dc, text, 10, trans).CoedgeCount(), 0);
    EXPECT_EQ(GDrawFunc2d::getSingleTextWidth(text.text, QString(), 10, trans), 0);
}

namespace {

// World (0, 0) at the left end of row 300 of a 400 x 400 raster, world units equal to pixels.
struct FarCanvas
{
    FarCanvas()
        : image(400, 400, QImage::Format_RGB32)
    {
        image.fill(Qt::black);
        trans.setCoordTransParam({0, 300}, {0, 0}, 1.0);
    }
    // The highest row drawn in the column, -1 for none.
    int topRowAt(int x) const
    {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return y;
        }
        return -1;
    }
    QImage image;
    GCoordTrans trans;
};

// The circle through world (0, 0) whose tangent there rises 0.3 per unit, its centre below.
struct RisingCircle
{
    explicit RisingCircle(double radius)
        : radius(radius)
        , centre(vmk::CVec2{0.3, -1} * (radius / std::hypot(0.3, 1.0)))
    {}
    // Its arc from (0, 0) clockwise by the sweep: on the screen, then far off to the right.
    vmk::CArc2d arc(double sweep) const
    {
        const double start = std::atan2(-centre.y, -centre.x);
        return vmk::CArc2d(centre, radius, start, start - sweep);
    }
    double yAt(double x) const
    {
        return centre.y + std::sqrt(radius * radius - (x - centre.x) * (x - centre.x));
    }
    double radius;
    vmk::CVec2 centre;
};

vmk::CLoop chain(const std::vector<vmk::CVec2> &corners, bool closed)
{
    vmk::CLoop loop;
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        loop.AddCurve(new vmk::CLine2d(corners[i], corners[i + 1]));
    if (closed)
        loop.AddCurve(new vmk::CLine2d(corners.back(), corners.front()));
    return loop;
}

} // namespace

// Shapes that reach far beyond the device range keep their direction on the screen: cut to the
// range before they are rounded to pixels, not saturated on each axis apart. The line from
// world (0, 0) to (1e7, 3e6) passes x = 200 at y = 60, row 240; saturated, its far end would
// pull it up to about row 157.
TEST(GDrawFunc2d, FarShapesKeepTheirDirection)
{
    using Draw = std::function<void(QPainter *, const GCoordTrans &)>;
    const vmk::CVec2 origin{0, 0}, far{1e7, 3e6}, farBelow{1e7, -1e6};
    const RisingCircle large(5e7), huge(1e9);
    const int lineRow = 240;
    const int largeRow = int(std::lround(300 - large.yAt(200)));
    const int hugeRow = int(std::lround(300 - huge.yAt(200)));
    const struct
    {
        const char *what;
        Draw draw;
        int row;
    } cases[] = {
        {"line",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawLine(dc, t, origin, far, -1, 0, psSolid, 0xFFFFFF, plotbase::dmCopy,
                                   bsSolid, 0, psSolid, 0, 1);
         },
         lineRow},
        {"line curve, wide pen",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawXLine(dc, t, vmk::CLine2d(far, origin), -3, psSolid, 0xFFFFFF,
                                    plotbase::dmCopy);
         },
         lineRow},
        {"polyline of points",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawPolyline(dc, t, {{-1e7, -3e6}, origin, far}, 0, 0xFFFFFF, psSolid,
                                       plotbase::dmCopy, 1);
         },
         lineRow},
        {"open chain",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawXPolyline(dc, t, chain({origin, far, farBelow}, false), -1, psSolid,
                                        0xFFFFFF, plotbase::dmCopy);
         },
         lineRow},
        {"closed chain",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawXPoly(dc, t, chain({origin, far, farBelow}, true), -1, psSolid,
                                    0xFFFFFF, plotbase::dmCopy, 1);
         },
         lineRow},
        {"filled polygon",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::fillXPoly(dc, t, chain({origin, far, farBelow}, true), 0xFFFFFF,
                                    plotbase::dmCopy, bsSolid, 0, psSolid, 0);
         },
         lineRow},
        {"arc drawn from its centre",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawXLine(dc, t, large.arc(0.2), -1, psSolid, 0xFFFFFF, plotbase::dmCopy);
         },
         largeRow},
        {"arc by its ends and radius",
         [&](QPainter *dc, const GCoordTrans &t) {
             // Arc type 2: clockwise, less than half a circle.
             const vmk::CArc2d arc = large.arc(0.2);
             GDrawFunc2d::drawArc(dc, t, arc.StartPoint(), arc.EndPoint(), large.radius, 2, -1, 0,
                                  psSolid, 0xFFFFFF, plotbase::dmCopy, bsSolid, 0, psSolid, 0, 1);
         },
         largeRow},
        {"circle",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawCircle(dc, t, large.centre, large.radius, -1, 0, psSolid, 0xFFFFFF,
                                     plotbase::dmCopy, bsSolid, 0, psSolid, 0, 1);
         },
         largeRow},
        {"filled circle",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::fillCircle(dc, t, large.centre, large.radius, 0xFFFFFF, plotbase::dmCopy,
                                     bsSolid, 0, psSolid, 0);
         },
         largeRow},
        // An arc of a chain goes point by point: one chord here, from the screen far off.
        {"arc in a chain",
         [&](QPainter *dc, const GCoordTrans &t) {
             vmk::CLoop loop;
             loop.AddCurve(huge.arc(0.01).Clone());
             GDrawFunc2d::drawXPolyline(dc, t, loop, -1, psSolid, 0xFFFFFF, plotbase::dmCopy);
         },
         hugeRow},
    };
    for (const auto &c : cases) {
        FarCanvas canvas;
        QPainter dc(&canvas.image);
        c.draw(&dc, canvas.trans);
        dc.end();
        // Within two rows (a wide pen's edge), here and a tenth of the way from the origin.
        EXPECT_NEAR(canvas.topRowAt(200), c.row, 2) << c.what;
        EXPECT_NEAR(canvas.topRowAt(20), 300 - (300 - c.row) / 10.0, 2) << c.what;
    }
}

// A polygon around the whole view fills all of it; one wholly beside the device range draws
// nothing, whatever its size.
TEST(GDrawFunc2d, FarPolygonsCoverWhatTheyEnclose)
{
    const struct
    {
        const char *what;
        std::vector<vmk::CVec2> corners;
        int changed;
    } cases[] = {
        {"around the view", {{-1e9, -1e9}, {1e9, -1e9}, {0, 1e9}}, 400 * 400},
        {"beside the range", {{1e8, -1e9}, {2e8, -1e9}, {2e8, 1e9}, {1e8, 1e9}}, 0},
    };
    for (const auto &c : cases) {
        FarCanvas canvas;
        QPainter dc(&canvas.image);
        GDrawFunc2d::fillXPoly(&dc, canvas.trans, chain(c.corners, true), 0xFFFFFF,
                               plotbase::dmCopy, bsSolid, 0, psSolid, 0);
        dc.end();
        int changed = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                changed += canvas.image.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_EQ(changed, c.changed) << c.what;
    }
}
