// The stroked shapes: what each drawing function asks of the painter (pen, composition,
// device points), recorded where pixels would be too fragile to compare.
#include "PaintRecorder.h"

#include <GDrawFunc2d.h>

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <values/Tolerance.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Draw = std::function<void(QPainter *, const GCoordTrans &)>;

// World units equal pixels, world (0, 0) at device (0, 200), unless a zoom is given.
std::vector<PaintCall> recordStrokes(const Draw &draw, double zoom = 1.0)
{
    return recordPainting(200, 200, zoom, draw);
}

void line(QPainter *dc, const GCoordTrans &trans, double width, int minWidth,
          EnBrushStyle brush = bsSolid, plotbase::EnDrawMode mode = plotbase::dmCopy,
          int color = 0x0000FF, double offset = 0)
{
    GDrawFunc2d::drawLine(dc, trans, {10, 10}, {50, 10}, width, offset, psSolid, color, mode, brush,
                          0, psSolid, 0xFFFFFF, minWidth);
}

void arc(QPainter *dc, const GCoordTrans &trans, vmk::CVec2 start, vmk::CVec2 end, double radius,
         int arcType, double width = -1)
{
    GDrawFunc2d::drawArc(dc, trans, start, end, radius, arcType, width, 0, psSolid, 0xFFFFFF,
                         plotbase::dmCopy, bsSolid, 0, psSolid, 0xFFFFFF, 1);
}

QRectF pathBounds(const std::vector<PaintCall> &calls)
{
    QRectF bounds;
    for (const PaintCall &call : calls)
        bounds |= call.bounds;
    return bounds;
}

void expectRect(const QRectF &actual, const QRectF &expected, double tolerance = 0.01)
{
    EXPECT_NEAR(actual.left(), expected.left(), tolerance);
    EXPECT_NEAR(actual.top(), expected.top(), tolerance);
    EXPECT_NEAR(actual.right(), expected.right(), tolerance);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), tolerance);
}

} // namespace

// Width -3 is 3 pixels at any zoom, width 3 at zoom 0.5 ceil(1.5 - 0.001) = 2 pixels; one
// pixel or less is the cosmetic pen (QPen width 0), and minWidth raises every width.
TEST(GDrawStrokes, WidthRule)
{
    struct Case
    {
        double width, zoom;
        int minWidth;
        qreal penWidth;
    };
    const Case cases[] = {
        {-3, 1, 1, 3},     {-3, 4, 1, 3}, {3, 0.5, 1, 2}, {0, 1, 1, 0},  {1, 1, 1, 0},
        {0.9995, 1, 1, 0}, {2, 4, 1, 8},  {0, 1, 4, 4},   {-2, 1, 5, 5}, {0.25, 10, 1, 3},
    };
    for (const Case &c : cases) {
        const auto calls = recordStrokes(
            [&](QPainter *dc, const GCoordTrans &trans) { line(dc, trans, c.width, c.minWidth); },
            c.zoom);
        ASSERT_EQ(calls.size(), 1u) << c.width;
        EXPECT_EQ(calls[0].kind, PaintCall::Lines);
        EXPECT_EQ(calls[0].pen.widthF(), c.penWidth) << c.width << " at zoom " << c.zoom;
    }
}

// The draw mode picks the composition; a hollow brush and an unknown mode draw nothing; a
// negative colour is the system background colour (white); the offset moves only the outline.
TEST(GDrawStrokes, ModesColoursAndOffsets)
{
    struct Case
    {
        EnBrushStyle brush;
        int mode;
        int color;
        std::size_t calls;
        QPainter::CompositionMode composition;
        QColor penColor;
    };
    const Case cases[] = {
        {bsSolid, plotbase::dmCopy, 0x0000FF, 1, QPainter::CompositionMode_SourceOver, Qt::red},
        {bsSolid, plotbase::dmXor, 0x00FF00, 1, QPainter::RasterOp_SourceXorDestination, Qt::green},
        {bsSolid, plotbase::dmNot, 0xFF0000, 1, QPainter::RasterOp_NotDestination, Qt::blue},
        {bsSolid, plotbase::dmCopy, -1, 1, QPainter::CompositionMode_SourceOver, Qt::white},
        {bsClear, plotbase::dmCopy, 0, 0, {}, {}},
        {bsClear, plotbase::dmXor, 0, 0, {}, {}},
        {bsSolid, 2, 0, 0, {}, {}},
        {bsSolid, 7, 0, 0, {}, {}},
    };
    for (const Case &c : cases) {
        const auto calls = recordStrokes([&](QPainter *dc, const GCoordTrans &trans) {
            line(dc, trans, -1, 1, c.brush, plotbase::EnDrawMode(c.mode), c.color);
        });
        ASSERT_EQ(calls.size(), c.calls) << "brush " << c.brush << " mode " << c.mode;
        if (c.calls == 0)
            continue;
        EXPECT_EQ(calls[0].composition, c.composition) << c.mode;
        EXPECT_EQ(calls[0].pen.color(), c.penColor) << c.color;
        EXPECT_EQ(calls[0].points, QPolygonF(QVector<QPointF>{{10, 190}, {50, 190}}));
    }
    const auto plain =
        recordStrokes([](QPainter *dc, const GCoordTrans &trans) { line(dc, trans, 2, 1); });
    const auto offset = recordStrokes([](QPainter *dc, const GCoordTrans &trans) {
        line(dc, trans, 2, 1, bsSolid, plotbase::dmCopy, 0x0000FF, 7.5);
    });
    ASSERT_EQ(offset.size(), 1u);
    EXPECT_EQ(offset[0].points, plain[0].points) << "without outline the offset changes nothing";
}

// The outline is a closed thin band of outlineWidth world units around the offset line.
TEST(GDrawStrokes, OutlineSurroundsTheOffsetLine)
{
    const auto calls = recordStrokes([](QPainter *dc, const GCoordTrans &trans) {
        GDrawFunc2d::drawLine(dc, trans, {10, 10}, {50, 10}, 1, 5, psSolid, 0xFFFFFF,
                              plotbase::dmCopy, bsSolid, 4, psDot, 0x00FF00, 1);
    });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, PaintCall::Polyline) << "a closed loop";
    EXPECT_EQ(calls[1].points.first(), calls[1].points[calls[1].points.size() - 2]);
    EXPECT_EQ(calls[1].pen.widthF(), 0) << "a thin outline";
    EXPECT_EQ(calls[1].pen.style(), Qt::DotLine);
    EXPECT_EQ(calls[1].pen.color(), QColor(Qt::green));
    // World y from 13 to 17 around the line moved up by 5: device rows 187 to 183.
    expectRect(calls[1].bounds, QRectF(QPointF(10, 183), QPointF(50, 187)));
}

// Arcs: the straight-line fallback above 1e8, the full circle of ends on one pixel, the pen
// clamped to the device diameter, and the half each arc type takes.
TEST(GDrawStrokes, Arcs)
{
    struct Case
    {
        const char *name;
        vmk::CVec2 start, end;
        double radius;
        int arcType;
        double width;
        PaintCall::Kind kind;
        QRectF bounds;
        qreal penWidth;
    };
    const Case cases[] = {
        // The straight segment with the pen the arc would have had.
        {"radius 2e8",
         {10, 10},
         {50, 10},
         2e8,
         1,
         -3,
         PaintCall::Lines,
         QRectF(QPointF(10, 190), QPointF(50, 190)),
         3},
        {"negative radius",
         {10, 10},
         {50, 10},
         -5,
         3,
         -1,
         PaintCall::Lines,
         QRectF(QPointF(10, 190), QPointF(50, 190)),
         0},
        // Counter-clockwise from the right to the left end over the top: device rows 80..100.
        {"upper half",
         {120, 100},
         {80, 100},
         20,
         1,
         -1,
         PaintCall::Path,
         QRectF(QPointF(80, 80), QPointF(120, 100)),
         0},
        {"lower half",
         {120, 100},
         {80, 100},
         20,
         2,
         -1,
         PaintCall::Path,
         QRectF(QPointF(80, 100), QPointF(120, 120)),
         0},
        // More than half: anticlockwise from the top round the left and the bottom to the right.
        {"three quarters",
         {100, 120},
         {120, 100},
         20,
         3,
         -1,
         PaintCall::Path,
         QRectF(QPointF(80, 80), QPointF(120, 120)),
         0},
        // Coinciding ends: the whole circle below the ends (type 3) or above them (type 4).
        {"full circle, type 3",
         {100, 100},
         {100, 100},
         20,
         3,
         -1,
         PaintCall::Path,
         QRectF(QPointF(80, 100), QPointF(120, 140)),
         0},
        {"full circle, type 4",
         {100, 100},
         {100, 100},
         20,
         4,
         -1,
         PaintCall::Path,
         QRectF(QPointF(80, 60), QPointF(120, 100)),
         0},
        // A 40-pixel pen on an arc of radius 2 is clamped to its diameter.
        {"pen clamp",
         {102, 100},
         {98, 100},
         2,
         1,
         -40,
         PaintCall::Path,
         QRectF(QPointF(98, 98), QPointF(102, 100)),
         4},
    };
    for (const Case &c : cases) {
        const auto calls = recordStrokes([&](QPainter *dc, const GCoordTrans &trans) {
            arc(dc, trans, c.start, c.end, c.radius, c.arcType, c.width);
        });
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].kind, c.kind) << c.name;
        expectRect(calls[0].bounds, c.bounds, 0.05);
        EXPECT_EQ(calls[0].pen.widthF(), c.penWidth) << c.name;
    }
    // Ends on one device pixel: nothing for the arcs of up to half a circle, and nothing for an
    // unknown arc type.
    for (const int arcType : {1, 2, 0, 5}) {
        const auto calls = recordStrokes([&](QPainter *dc, const GCoordTrans &trans) {
            arc(dc, trans, {100, 100}, {100.0004, 100}, 20, arcType);
        });
        EXPECT_TRUE(calls.empty()) << "arc type " << arcType;
    }
}

// The radius that decides between arc and straight line is the offset one: an offset past the
// centre or beyond 1e8 draws the line between the given ends, drawn by points or by curve alike.
TEST(GDrawStrokes, AnArcIsDrawnStraightWhenItsOffsetRadiusIsNegativeOrBeyond1e8)
{
    const vmk::CArc2d upperHalf({100, 100}, 20, 0, M_PI);
    const QRectF chord(QPointF(80, 100), QPointF(120, 100));
    struct Case
    {
        double offset;
        PaintCall::Kind kind;
        QRectF bounds;
    };
    const Case cases[] = {
        {5, PaintCall::Path, QRectF(QPointF(85, 85), QPointF(115, 100))},
        {30, PaintCall::Lines, chord},
        {-2e8, PaintCall::Lines, chord},
    };
    for (const Case &c : cases) {
        const auto calls = recordStrokes([&](QPainter *dc, const GCoordTrans &trans) {
            GDrawFunc2d::drawArc(dc, trans, {120, 100}, {80, 100}, 20, 1, -3, c.offset, psSolid,
                                 0xFFFFFF, plotbase::dmCopy, bsSolid, 0, psSolid, 0xFFFFFF, 1);
            GDrawFunc2d::drawXLine(dc, trans, upperHalf, -3, c.offset, psSolid, 0xFFFFFF,
                                   plotbase::dmCopy, bsSolid, 0, psSolid, 0xFFFFFF, 1);
        });
        ASSERT_EQ(calls.size(), 2u) << c.offset;
        for (const PaintCall &call : calls) {
            EXPECT_EQ(call.kind, c.kind) << c.offset;
            expectRect(call.bounds, c.bounds, 0.05);
            EXPECT_EQ(call.pen.widthF(), 3) << c.offset;
        }
    }
}

// A circle is its upper half and then its lower half; the outline switch adds the two edges of
// the wide stroke as thin circles.
TEST(GDrawStrokes, Circles)
{
    auto circle = [](double radius, double width, double offset, int outlineWidth) {
        return recordStrokes([=](QPainter *dc, const GCoordTrans &trans) {
            GDrawFunc2d::drawCircle(dc, trans, {100, 100}, radius, width, offset, psSolid, 0xFFFFFF,
                                    plotbase::dmCopy, bsSolid, outlineWidth, psDash, 0x00FF00, 1);
        });
    };
    const auto plain = circle(25, -1, 5, 0);
    ASSERT_EQ(plain.size(), 2u);
    expectRect(plain[0].bounds, QRectF(QPointF(80, 80), QPointF(120, 100)), 0.05);
    expectRect(plain[1].bounds, QRectF(QPointF(80, 100), QPointF(120, 120)), 0.05);

    const auto outlined = circle(20, 10, 0, 1);
    ASSERT_EQ(outlined.size(), 6u);
    EXPECT_EQ(outlined[0].pen.widthF(), 10);
    expectRect(pathBounds({outlined[2], outlined[3]}), QRectF(QPointF(85, 85), QPointF(115, 115)),
               0.05);
    expectRect(pathBounds({outlined[4], outlined[5]}), QRectF(QPointF(75, 75), QPointF(125, 125)),
               0.05);
    EXPECT_EQ(outlined[4].pen.style(), Qt::DashLine);
    EXPECT_EQ(outlined[4].pen.widthF(), 0);

    // A pixel width is turned into world units first: 10 pixels at zoom 2 are 5 units.
    const auto pixels = recordStrokes(
        [](QPainter *dc, const GCoordTrans &trans) {
            GDrawFunc2d::drawCircle(dc, trans, {50, 50}, 10, -10, 0, psSolid, 0xFFFFFF,
                                    plotbase::dmCopy, bsSolid, 1, psSolid, 0xFFFFFF, 1);
        },
        2.0);
    ASSERT_EQ(pixels.size(), 6u);
    expectRect(pathBounds({pixels[2], pixels[3]}), QRectF(QPointF(85, 85), QPointF(115, 115)),
               0.05);

    EXPECT_TRUE(circle(5, -1, 6, 1).empty()) << "an offset beyond the radius draws nothing";
}

// drawXLine hands lines to drawLine and arcs to the arc steps about their own centre: a full
// circle that starts at its right-hand point is drawn where it is.
TEST(GDrawStrokes, CurvesDrawByTheirKind)
{
    const vmk::CArc2d fullCircle({100, 100}, 20, 0, 2 * M_PI);
    const auto calls = recordStrokes([&](QPainter *dc, const GCoordTrans &trans) {
        GDrawFunc2d::drawXLine(dc, trans, vmk::CLine2d({0, 0}, {10, 0}), -1, psSolid, 0,
                               plotbase::dmCopy);
        GDrawFunc2d::drawXLine(dc, trans, fullCircle, -1, psSolid, 0, plotbase::dmCopy);
        GDrawFunc2d::drawXLine(dc, trans, vmk::CArc2d({100 - 3e8, 100}, 3e8, 0, 1e-7), -2, psSolid,
                               0, plotbase::dmCopy);
    });
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, PaintCall::Lines);
    EXPECT_EQ(calls[1].kind, PaintCall::Path);
    expectRect(calls[1].bounds, QRectF(QPointF(80, 80), QPointF(120, 120)), 0.05);
    EXPECT_EQ(calls[2].kind, PaintCall::Lines) << "a radius above 1e8 is drawn straight";
    EXPECT_EQ(calls[2].pen.widthF(), 2);
}

// An arc in a chain is cut into equal pieces of 1/n of a turn, n = 144 * pixel radius / screen
// height, kept within 36 to 360: coarse for arcs small on the screen, fine for large ones. Its
// fill uses the same points.
TEST(GDrawStrokes, ArcsOfChainsAreCutByTheirSizeOnTheScreen)
{
    const int screenHeight = QGuiApplication::primaryScreen()->size().height();
    struct Case
    {
        int pixelRadius;
        int quarterPieces;
    };
    const Case cases[] = {
        {screenHeight / 8, 9},  // 18 a turn, raised to 36
        {screenHeight / 2, 18}, // 72 a turn
        {screenHeight * 5, 90}, // 720 a turn, lowered to 360
    };
    for (const Case &c : cases) {
        vmk::CLoop quarter;
        quarter.AddCurve(new vmk::CArc2d({0, 0}, c.pixelRadius / 2.0, 0, M_PI / 2));
        const auto calls = recordStrokes(
            [&](QPainter *dc, const GCoordTrans &trans) {
                GDrawFunc2d::drawXPolyline(dc, trans, quarter, -1, psSolid, 0, plotbase::dmCopy);
                GDrawFunc2d::fillXPoly(dc, trans, quarter, 0, plotbase::dmCopy, bsSolid, 0, psSolid,
                                       0);
            },
            2.0);
        ASSERT_EQ(calls.size(), 2u) << c.pixelRadius;
        EXPECT_EQ(calls[0].kind, PaintCall::Polyline);
        EXPECT_EQ(calls[0].points.size(), c.quarterPieces + 1) << c.pixelRadius;
        // The fill closes the open chain and, in copy mode, strokes its first edge once more.
        auto outline = calls[0].points;
        outline.push_back(outline[0]);
        outline.push_back(outline[1]);
        EXPECT_EQ(calls[1].points, outline) << c.pixelRadius;
    }
}

// Pixels, polylines of points, rectangles and closed loops.
TEST(GDrawStrokes, PixelsPolylinesAndRectangles)
{
    vmk::CLoop triangle;
    triangle.AddCurve(new vmk::CLine2d({10, 10}, {50, 10}));
    triangle.AddCurve(new vmk::CLine2d({50, 10}, {30, 40}));
    triangle.AddCurve(new vmk::CLine2d({30, 40}, {10, 10}));
    const auto calls = recordStrokes([&](QPainter *dc, const GCoordTrans &trans) {
        GDrawFunc2d::drawPixel(dc, trans, {3, 4}, 0x00FF00, plotbase::dmCopy);
        GDrawFunc2d::drawPolyline(dc, trans, {{1, 1}}, 0, 0, psSolid, plotbase::dmCopy, 1);
        GDrawFunc2d::drawPolyline(dc, trans, {{1, 1}, {5, 1}}, 0.3, 0, psSolid, plotbase::dmCopy,
                                  1);
        GDrawFunc2d::drawPolyline(dc, trans, {{1, 1}, {5, 1}, {5, 5}}, -4, 0, psSolid,
                                  plotbase::dmCopy, 1);
        GDrawFunc2d::drawRect(dc, trans, vmk::CBox2({10, 20}, {30, 40}), 3, psDash, 0,
                              plotbase::dmCopy, 1);
        GDrawFunc2d::drawRect(dc, trans, vmk::CBox2({30, 40}, {10, 20}), 3, psDash, 0,
                              plotbase::dmCopy, 1);
        GDrawFunc2d::drawRect(dc, trans, vmk::CBox2(), 3, psDash, 0, plotbase::dmCopy, 1);
        GDrawFunc2d::drawXPoly(dc, trans, triangle, -1, psSolid, 0, plotbase::dmCopy, 1);
        GDrawFunc2d::drawXPoly(dc, trans, vmk::CLoop(), -1, psSolid, 0, plotbase::dmCopy, 1);
        GDrawFunc2d::drawXPoly(dc, trans, triangle, -1, psSolid, 0, plotbase::dmXor, 1);
    });
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, PaintCall::Points);
    EXPECT_EQ(calls[0].points, QPolygonF(QVector<QPointF>{{3, 196}}));
    EXPECT_EQ(calls[0].pen.color(), QColor(Qt::green));
    EXPECT_EQ(calls[1].kind, PaintCall::Lines) << "two points are one line";
    EXPECT_EQ(calls[1].pen.widthF(), 0) << "ceil(0.3 - 0.001) = 1 pixel: cosmetic";
    EXPECT_EQ(calls[2].kind, PaintCall::Polyline);
    EXPECT_EQ(calls[2].pen.widthF(), 0) << "a negative width is read as world units here";
    EXPECT_EQ(calls[3].kind, PaintCall::Polyline);
    EXPECT_EQ(calls[3].points,
              QPolygonF(QVector<QPointF>{{10, 180}, {30, 180}, {30, 160}, {10, 160}, {10, 180}}));
    EXPECT_EQ(calls[3].pen.widthF(), 3);
    EXPECT_EQ(calls[3].pen.style(), Qt::DashLine);
    // A box with max below min: the same rectangle, through its corners as they are. The empty
    // box (infinite corners) draws nothing.
    EXPECT_EQ(calls[4].kind, PaintCall::Polyline);
    EXPECT_EQ(calls[4].points,
              QPolygonF(QVector<QPointF>{{30, 160}, {10, 160}, {10, 180}, {30, 180}, {30, 160}}));
    EXPECT_EQ(calls[5].kind, PaintCall::Polyline) << "a loop drawn closed";
    EXPECT_EQ(calls[5].points.size(), 5) << "the three corners, the first and the second again";
    EXPECT_EQ(calls[6].kind, PaintCall::Polyline);
    EXPECT_EQ(calls[6].points.size(), 4) << "exclusive-or: the three corners and the first again";
}

// Drawing or filling an open chain closed strokes it closed but leaves the chain open: the loop is
// often an item's own geometry, which would otherwise be saved closed after being shown once.
TEST(GDrawStrokes, OpenLoopDrawnClosedStaysOpen)
{
    vmk::CLoop chain;
    chain.AddCurve(new vmk::CLine2d({10, 10}, {50, 10}));
    chain.AddCurve(new vmk::CLine2d({50, 10}, {30, 40}));
    const auto calls = recordStrokes([&](QPainter *dc, const GCoordTrans &trans) {
        GDrawFunc2d::drawXPolyline(dc, trans, chain, -1, psSolid, 0, plotbase::dmCopy, 1, true);
        GDrawFunc2d::fillXPoly(dc, trans, chain, 0, plotbase::dmCopy, bsSolid, 0, psSolid, 0);
    });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, PaintCall::Polyline);
    EXPECT_EQ(calls[0].points.size(), 5);
    EXPECT_EQ(calls[1].kind, PaintCall::Polygon);
    EXPECT_FALSE(chain.IsClosed(vmk::g_DistEpsilon));
    EXPECT_EQ(chain.CoedgeCount(), 2);
}

// The rubber band is exclusive-or whatever else is asked, so drawing it twice leaves the image
// as it was.
TEST(GDrawStrokes, RubberBandDrawnTwiceIsGone)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(0xFF336699);
    const QImage before = image;
    GCoordTrans trans;
    trans.setCoordTransParam({0, 60}, {0, 0}, 1.0);
    QPainter dc(&image);
    GDrawFunc2d::drawRectElastic(&dc, trans, {5, 5}, {40, 30}, 0, 0, 0, psSolid, 0xFFFFFF);
    dc.end();
    EXPECT_NE(image, before);
    dc.begin(&image);
    GDrawFunc2d::drawRectElastic(&dc, trans, {5, 5}, {40, 30}, 0, 0, 0, psSolid, 0xFFFFFF);
    dc.end();
    EXPECT_EQ(image, before);

    const auto calls = recordStrokes([](QPainter *painter, const GCoordTrans &t) {
        GDrawFunc2d::drawRectElastic(painter, t, {5, 5}, {40, 30}, 9, 9, 2.5, psDot, 0);
    });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].composition, QPainter::RasterOp_SourceXorDestination);
    EXPECT_EQ(calls[0].pen.widthF(), 3);
    EXPECT_EQ(calls[0].points.size(), 5);
}

// Every stroke once, for a look (pictures/plotbase_strokes.png), with a few pixels checked: a
// full circle is closed, an arc keeps to its side, an opaque text fills its cell.
TEST(GDrawStrokes, PictureOfEveryStroke)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::black);
    GCoordTrans trans;
    trans.setCoordTransParam({0, 240}, {0, 0}, 1.0);
    QPainter dc(&image);
    const auto copy = plotbase::dmCopy;
    // Top row: a wide line with its outline, an arc of each type from (80, 200) to (120, 200).
    GDrawFunc2d::drawLine(&dc, trans, {10, 200}, {60, 220}, 4, 0, psSolid, 0xFFFFFF, copy, bsSolid,
                          10, psDot, 0x00FFFF, 1);
    const int arcColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF};
    for (int type = 1; type <= 4; ++type)
        GDrawFunc2d::drawArc(&dc, trans, {130.0 + 45 * (type - 1), 200},
                             {160.0 + 45 * (type - 1), 200}, 15, type, -2, 0, psSolid,
                             arcColours[type - 1], copy, bsSolid, 0, psSolid, 0, 1);
    // Middle row: a full circle from coinciding ends, a circle with the edges of its stroke, a
    // dashed polyline and a rectangle.
    GDrawFunc2d::drawArc(&dc, trans, {40, 150}, {40, 150}, 25, 3, -1, 0, psSolid, 0x00FFFF, copy,
                         bsSolid, 0, psSolid, 0, 1);
    GDrawFunc2d::drawCircle(&dc, trans, {120, 125}, 22, 8, 0, psSolid, 0x808080, copy, bsSolid, 1,
                            psSolid, 0xFFFFFF, 1);
    GDrawFunc2d::drawPolyline(&dc, trans, {{170, 100}, {200, 150}, {230, 100}, {260, 150}}, 0,
                              0x00FF00, psDash, copy, 1);
    GDrawFunc2d::drawRect(&dc, trans, vmk::CBox2({270, 100}, {310, 150}), 3, psSolid, 0xFFFF00,
                          copy, 1);
    GDrawFunc2d::drawRectElastic(&dc, trans, {265, 95}, {315, 155}, 0, 0, 0, psSolid, 0xFFFFFF);
    // Bottom row: a two-line text on an opaque cell and a turned one.
    GTextParams text;
    text.text = QStringLiteral("Wall W1\nDoor");
    text.insertPt = {10, 80};
    text.height = -14;
    text.fontName = QStringLiteral("DejaVu Sans");
    text.color = 0x000000;
    text.backColor = 0x00FFFF;
    text.transparent = false;
    GDrawFunc2d::drawScaleWrapText(&dc, trans, text, copy);
    text.text = QStringLiteral("turned");
    text.insertPt = {200, 20};
    text.angle = M_PI / 6;
    text.color = 0xFFFFFF;
    text.transparent = true;
    GDrawFunc2d::drawScaleText(&dc, trans, text, copy);
    dc.end();
    QDir().mkpath(QStringLiteral("pictures"));
    image.save(QStringLiteral("pictures/plotbase_strokes.png"));

    // Whether the colour is within a pixel of the world point.
    auto near = [&](int x, int y, QRgb colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(x + dx, 240 - y + dy) &&
                    image.pixel(x + dx, 240 - y + dy) == colour)
                    return true;
        return false;
    };
    const QRgb yellow = qRgb(255, 255, 0);
    EXPECT_TRUE(near(40, 100, yellow)) << "the full circle's bottom, its centre below its ends";
    EXPECT_TRUE(near(15, 125, yellow)) << "its left side";
    EXPECT_TRUE(near(145, 185, qRgb(255, 0, 0))) << "anticlockwise from left to right: below";
    EXPECT_TRUE(near(190, 215, qRgb(0, 255, 0))) << "clockwise from left to right: above";
    EXPECT_EQ(image.pixel(11, 160), yellow) << "the opaque cell of the first line";
}
