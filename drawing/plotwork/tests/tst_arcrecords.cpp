// Arc records whose ends coincide or whose radius is beyond drawing: they load, draw and hand
// out their geometry as the arc drawing function draws them, and write back as they were read.
// A record that cannot be read is refused with a message naming it.
#include "PaintRecorder.h"
#include "StreamBuilder.h"

#include <DrawingBodyGeometry.h>
#include <GPlotwork.h>
#include <GVectorArc.h>

#include <curves/CArc2d.h>
#include <objects/GeometryType.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct ArcRecord
{
    vmk::CVec2 start, end;
    double radius;
    int arcType;
};

QByteArray arcStream(const std::vector<ArcRecord> &arcs)
{
    StreamBuilder b;
    b.header("2.0").layerZeroBlock().i32(qint64(arcs.size()));
    int id = 1;
    for (const ArcRecord &arc : arcs) {
        b.itemHeader("2.0", vdiArc, id++)
            .linePayload(arc.start.x, arc.start.y, arc.end.x, arc.end.y)
            .f64(arc.radius)
            .u8(arc.arcType);
    }
    return b.bytes();
}

const GVectorArc &arcAt(const GPlotwork &drawing, int index)
{
    return static_cast<const GVectorArc &>(*drawing.item(index));
}

} // namespace

TEST(ArcRecords, CoincidentEndsAndHugeRadiiLoadAsTheyAreDrawn)
{
    struct Case
    {
        const char *name;
        ArcRecord record;
        bool isArc;
        double sweep;      // of the arc
        vmk::CVec2 centre; // of the arc
        int writtenType;   // the arc type written back
    };
    const Case cases[] = {
        {"full circle anticlockwise", {{10, 0}, {10, 0}, 5, 3}, true, 2 * M_PI, {10, -5}, 3},
        {"full circle clockwise", {{10, 0}, {10, 0}, 5, 4}, true, -2 * M_PI, {10, 5}, 4},
        {"no sweep anticlockwise", {{10, 0}, {10, 0}, 5, 1}, true, 0, {10, 5}, 1},
        // An arc without sweep keeps the side of its centre: written as it was read.
        {"no sweep clockwise", {{10, 0}, {10, 0}, 5, 2}, true, 0, {10, -5}, 2},
        {"radius 2e8", {{0, 0}, {10, 0}, 2e8, 1}, false, 0, {}, 1},
        {"radius 1.5e8, more than half", {{0, 0}, {10, 0}, 1.5e8, 4}, false, 0, {}, 4},
        {"radius -3e8", {{0, 0}, {10, 0}, -3e8, 2}, false, 0, {}, 2},
        {"radius 0", {{0, 0}, {10, 0}, 0, 0}, false, 0, {}, 0},
        {"half circle", {{0, 0}, {10, 0}, 5, 1}, true, M_PI, {5, 0}, 1},
    };
    for (const Case &c : cases) {
        const QByteArray stream = arcStream({c.record});
        GPlotwork drawing;
        ASSERT_TRUE(drawing.loadFromBytes(stream))
            << c.name << ": " << drawing.loadError().toStdString();
        EXPECT_TRUE(drawing.loadError().isEmpty());
        const GVectorArc &item = arcAt(drawing, 0);
        EXPECT_EQ(item.isArc(), c.isArc) << c.name;
        if (c.isArc) {
            ASSERT_EQ(item.xLine()->Type(), vmk::kArc2dType) << c.name;
            const auto &arc = static_cast<const vmk::CArc2d &>(*item.xLine());
            EXPECT_NEAR(arc.Sweep(), c.sweep, 1e-12) << c.name;
            EXPECT_TRUE(arc.CenterPt().IsEqual(c.centre, 1e-12)) << c.name;
            EXPECT_DOUBLE_EQ(arc.Radius(), std::abs(c.record.radius)) << c.name;
            EXPECT_TRUE(arc.StartPoint().IsEqual(c.record.start, 1e-12)) << c.name;
            EXPECT_TRUE(arc.EndPoint().IsEqual(c.record.end, 1e-12)) << c.name;
        } else {
            ASSERT_EQ(item.xLine()->Type(), vmk::kLine2dType) << c.name;
            EXPECT_EQ(item.xLine()->StartPoint(), c.record.start);
            EXPECT_EQ(item.xLine()->EndPoint(), c.record.end);
        }
        // Written back: the ends (as the curve gives them), the radius and the arc type.
        const QByteArray written = drawing.saveToBytes();
        ASSERT_EQ(written.size(), stream.size()) << c.name;
        const auto f64At = [&](int offsetFromEnd) {
            double value;
            std::memcpy(&value, written.constData() + written.size() - offsetFromEnd, 8);
            return value;
        };
        EXPECT_NEAR(f64At(41), c.record.start.x, 1e-12) << c.name;
        EXPECT_NEAR(f64At(33), c.record.start.y, 1e-12) << c.name;
        EXPECT_NEAR(f64At(25), c.record.end.x, 1e-12) << c.name;
        EXPECT_NEAR(f64At(17), c.record.end.y, 1e-12) << c.name;
        EXPECT_EQ(f64At(9), c.isArc ? std::abs(c.record.radius) : c.record.radius) << c.name;
        EXPECT_EQ(int(quint8(written.back())), c.writtenType) << c.name;
        EXPECT_EQ(written.left(written.size() - 41), stream.left(stream.size() - 41)) << c.name;
        // Read back, the arc is the same arc.
        GPlotwork reread;
        ASSERT_TRUE(reread.loadFromBytes(written)) << c.name;
        EXPECT_TRUE(arcAt(reread, 0).xLine()->StartPoint().IsEqual(c.record.start, 1e-12));
        if (c.isArc) {
            const auto &arc = static_cast<const vmk::CArc2d &>(*arcAt(reread, 0).xLine());
            EXPECT_TRUE(arc.CenterPt().IsEqual(c.centre, 1e-12)) << c.name;
            EXPECT_NEAR(arc.Sweep(), c.sweep, 1e-12) << c.name;
        }
    }
}

// The full circle draws as a circle about its centre below the ends, the huge arc as the
// straight line between its ends.
TEST(ArcRecords, DrawnAsTheArcFunctionDrawsThem)
{
    GPlotwork drawing;
    ASSERT_TRUE(drawing.loadFromBytes(
        arcStream({{{50, 50}, {50, 50}, 20, 3}, {{10, 10}, {90, 10}, 2e8, 1}})));
    const auto calls = recordPainting(100, 100, 1.0, [&](QPainter *dc, const GCoordTrans &trans) {
        drawing.draw(dc, trans, vmk::TBox2<int>({0, 0}, {100, 100}));
    });
    std::vector<PaintCall> strokes;
    for (const PaintCall &call : calls) {
        if (call.kind != PaintCall::Polygon) // the page background
            strokes.push_back(call);
    }
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].kind, PaintCall::Path);
    EXPECT_NEAR(strokes[0].bounds.left(), 30, 0.05);
    EXPECT_NEAR(strokes[0].bounds.top(), 50, 0.05);
    EXPECT_NEAR(strokes[0].bounds.width(), 40, 0.05);
    EXPECT_NEAR(strokes[0].bounds.height(), 40, 0.05);
    EXPECT_EQ(strokes[1].kind, PaintCall::Lines);
    EXPECT_EQ(strokes[1].points, QPolygonF(QVector<QPointF>{{10, 90}, {90, 90}}));
}

// The body reader takes a full circle and a straight segment from such records.
TEST(ArcRecords, StoredBodyGeometry)
{
    const auto geometries =
        drawingBodyGeometries(arcStream({{{0, 0}, {0, 0}, 5, 3}, {{0, 0}, {10, 0}, 2e8, 1}}));
    ASSERT_EQ(geometries.size(), 2u);
    ASSERT_EQ(geometries[0]->Type(), vmk::kArc2dType);
    EXPECT_NEAR(static_cast<const vmk::CArc2d &>(*geometries[0]).Length(), 10 * M_PI, 1e-9);
    EXPECT_EQ(geometries[1]->Type(), vmk::kLine2dType);
}

// A record that cannot be read drops the drawing, and the message says which record and why.
TEST(ArcRecords, UnreadableRecordsAreNamed)
{
    QByteArray cut = arcStream({{{0, 0}, {10, 0}, 5, 1}, {{0, 0}, {10, 0}, 5, 1}});
    cut.chop(3);
    struct Case
    {
        const char *name;
        QByteArray stream;
        QStringList says;
    };
    const Case cases[] = {
        {"cut short", cut, {"item 2 of 2", "id 2", "ends early"}},
        {"unknown kind",
         StreamBuilder().header("2.0").layerZeroBlock().i32(1).itemHeader("2.0", 7, 1).bytes(),
         {"item 1 of 1", "kind 7"}},
        {"magic",
         StreamBuilder().text("HarrowindPlotwerk", 1).bytes() + QByteArray(40, '\0'),
         {QString::fromUtf8("非法矢量图流格式")}},
    };
    for (const Case &c : cases) {
        GPlotwork drawing;
        ASSERT_TRUE(drawing.loadFromBytes(arcStream({{{0, 0}, {1, 0}, 0, 0}})));
        EXPECT_FALSE(drawing.loadFromBytes(c.stream)) << c.name;
        EXPECT_EQ(drawing.count(), 0) << c.name;
        for (const QString &part : c.says)
            EXPECT_TRUE(drawing.loadError().contains(part))
                << c.name << ": " << drawing.loadError().toStdString();
        ASSERT_TRUE(drawing.loadFromBytes(arcStream({{{0, 0}, {1, 0}, 0, 0}})));
        EXPECT_TRUE(drawing.loadError().isEmpty()) << "a good load clears the message";
    }
}
