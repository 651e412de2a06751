#include <GDrawFunc2d.h>

#include <curves/CLine2d.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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
