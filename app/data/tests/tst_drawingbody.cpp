// Bodies stored as a 2D drawing or a native stream, decoded as the project load decodes them
// (a drawing once the drawing library's decoder is registered).
#include "DLXGeoBodyDecoder.h"

#include <CMemoryReader.h>
#include <DrawingBodyGeometry.h>
#include <GPlotwork.h>
#include <GVectorArc.h>
#include <GVectorCircle.h>
#include <GVectorHatch.h>
#include <GVectorLine.h>

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <curves/CLine3d.h>
#include <curves/CLoop.h>
#include <objects/GeometryType.h>
#include <streams/GeometryBlobFormat.h>

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The store's framing around a drawing stream: kind 6 and the stream's byte count.
QByteArray storedBody(const QByteArray &stream)
{
    QByteArray body(8, '\0');
    qToLittleEndian<qint32>(kDrawingBodyKind, body.data());
    qToLittleEndian<qint32>(qint32(stream.size()), body.data() + 4);
    return body + stream;
}

// A line, an arc, a 10 x 4 hatch and a circle of radius 2, as the store keeps a drawing body:
// kind 6, the stream's byte count, the stream.
QByteArray storedDrawingBody()
{
    GPlotwork drawing;
    auto line = std::make_unique<GVectorLine>(&drawing, 1, 0);
    line->setPoints({0, 0}, {100, 50});
    drawing.add(std::move(line));
    auto arc = std::make_unique<GVectorArc>(&drawing, 2, 0);
    arc->setArc({10, 10}, {30, 10}, 15, 3);
    drawing.add(std::move(arc));
    vmk::CLoop rectangle;
    rectangle.AddCurve(new vmk::CLine2d({0, 0}, {10, 0}));
    rectangle.AddCurve(new vmk::CLine2d({10, 0}, {10, 4}));
    rectangle.AddCurve(new vmk::CLine2d({10, 4}, {0, 4}));
    rectangle.AddCurve(new vmk::CLine2d({0, 4}, {0, 0}));
    auto hatch = std::make_unique<GVectorHatch>(&drawing, 3, 0);
    hatch->setXPoly(rectangle);
    drawing.add(std::move(hatch));
    auto circle = std::make_unique<GVectorCircle>(&drawing, 4, 0);
    circle->setCircle({70, 70}, 2);
    drawing.add(std::move(circle));

    return storedBody(drawing.saveToBytes());
}

// A full circle of radius 5 stored with coinciding ends, and a straight arc of radius 2e8 from
// (0, 0) to (10, 0). The library only writes the second with a radius it can build, so the
// radius is set afterwards in the record's last nine bytes (radius, arc type).
QByteArray storedArcBody()
{
    GPlotwork drawing;
    auto circle = std::make_unique<GVectorArc>(&drawing, 1, 0);
    circle->setArc({20, 0}, {20, 0}, 5, 3);
    drawing.add(std::move(circle));
    auto straight = std::make_unique<GVectorArc>(&drawing, 2, 0);
    straight->setArc({0, 0}, {10, 0}, 5, 1);
    drawing.add(std::move(straight));
    QByteArray stream = drawing.saveToBytes();
    qToLittleEndian<double>(2e8, stream.data() + stream.size() - 9);
    return storedBody(stream);
}

DLXDecodedBody decode(const QByteArray &body)
{
    CMemoryReader reader(reinterpret_cast<const uint8_t *>(body.constData()), body.size());
    DLXDecodedBody result;
    decodeGeoBody({1, 0}, reader, result);
    return result;
}

class DrawingBodyTest : public ::testing::Test
{
protected:
    void TearDown() override { setDrawingBodyDecoder(nullptr); }
};

TEST_F(DrawingBodyTest, CurvesHatchAreaAndClosedCircle)
{
    setDrawingBodyDecoder(&drawingBodyGeometries);
    const DLXDecodedBody body = decode(storedDrawingBody());
    EXPECT_TRUE(body.m_isDrawing);
    ASSERT_EQ(body.m_geometries.size(), 4u);
    EXPECT_EQ(body.m_geometries[0]->Type(), vmk::kLine2dType);
    EXPECT_EQ(body.m_geometries[1]->Type(), vmk::kArc2dType);
    ASSERT_EQ(body.m_geometries[2]->Type(), vmk::kLoopType);
    const auto &hatch = static_cast<const vmk::CLoop &>(*body.m_geometries[2]);
    EXPECT_NEAR(std::fabs(hatch.Area()), 40.0, 1e-9);
    ASSERT_EQ(body.m_geometries[3]->Type(), vmk::kLoopType);
    const auto &circle = static_cast<const vmk::CLoop &>(*body.m_geometries[3]);
    EXPECT_TRUE(circle.IsClosed(1e-9));
    EXPECT_NEAR(std::fabs(circle.Area()), M_PI * 4, 1e-9);
}

// Arcs whose ends coincide or whose radius is beyond drawing keep their geometry: the full
// circle about its centre below the ends, and the straight segment between the ends.
TEST_F(DrawingBodyTest, ArcsWithCoincidingEndsOrHugeRadiiGiveTheirGeometry)
{
    setDrawingBodyDecoder(&drawingBodyGeometries);
    const DLXDecodedBody body = decode(storedArcBody());
    ASSERT_EQ(body.m_geometries.size(), 2u);
    ASSERT_EQ(body.m_geometries[0]->Type(), vmk::kArc2dType);
    const auto &circle = static_cast<const vmk::CArc2d &>(*body.m_geometries[0]);
    EXPECT_NEAR(circle.Sweep(), 2 * M_PI, 1e-12);
    EXPECT_NEAR(circle.Radius(), 5, 1e-12);
    EXPECT_TRUE(circle.CenterPt().IsEqual({20, -5}, 1e-12));
    ASSERT_EQ(body.m_geometries[1]->Type(), vmk::kLine2dType);
    const auto &straight = static_cast<const vmk::CLine2d &>(*body.m_geometries[1]);
    EXPECT_TRUE(straight.StartPoint().IsEqual({0, 0}, 1e-12));
    EXPECT_TRUE(straight.EndPoint().IsEqual({10, 0}, 1e-12));
}

// Without the drawing library the body is known as a drawing but gives no geometry; a stream
// the drawing cannot read gives none either.
TEST_F(DrawingBodyTest, UnregisteredOrUnreadableDrawingsGiveNothing)
{
    EXPECT_TRUE(decode(storedDrawingBody()).m_geometries.empty());
    setDrawingBodyDecoder(&drawingBodyGeometries);
    QByteArray cut = storedDrawingBody();
    cut.truncate(cut.size() / 2);
    qToLittleEndian<qint32>(qint32(cut.size() - 8), cut.data() + 4);
    const DLXDecodedBody body = decode(cut);
    EXPECT_TRUE(body.m_isDrawing);
    EXPECT_TRUE(body.m_geometries.empty());
}

// A native stream keeps what the geometry library builds from it, also a curve, and bytes that
// are no object leave an empty slot in the body's place.
TEST(NativeStreamBody, EveryStreamTakesOneSlot)
{
    const vmk::CRefPtr<vmk::CLine3d> line(new vmk::CLine3d({0, 0, 0}, {5, 0, 0}));
    const std::vector<std::uint8_t> lineBytes = line->ToBytes();
    const struct
    {
        const char *name;
        QByteArray stream;
        int type; // 0: the slot is empty
    } cases[] = {
        {"curve",
         QByteArray(reinterpret_cast<const char *>(lineBytes.data()), int(lineBytes.size())),
         vmk::kLine3dType},
        {"unreadable", QByteArray("not a geometry"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray body(8, '\0');
        qToLittleEndian<qint32>(vmk::blob::kNativeStream, body.data());
        qToLittleEndian<qint32>(qint32(c.stream.size()), body.data() + 4);
        const DLXDecodedBody result = decode(body + c.stream);
        ASSERT_EQ(result.m_geometries.size(), 1u);
        const vmk::CGeometry *geometry = result.m_geometries.front().get();
        EXPECT_EQ(geometry ? geometry->Type() : 0, c.type);
        EXPECT_FALSE(result.m_isDrawing);
    }
}

} // namespace
