#include "VertexRecords.h"

#include "PlotStream.h"

#include <CurveFunctions.h>
#include <PlotbaseFunctions.h>
#include <curves/CLine2d.h>
#include <objects/GeometryType.h>

namespace VertexRecords {

namespace {

constexpr int MinRecordSize = 1 + 8 + 8;

struct Vertex
{
    int kind = 0;
    vmk::CVec2 point;
};

// A kind other than 0 is followed by a radius whatever its value, so a vertex of an unknown
// arc type is read whole and refuses its item.
Vertex readVertex(PlotStreamReader &reader)
{
    Vertex v;
    v.kind = reader.u8();
    if (v.kind != 0 && !plotbase::isValidArcType(v.kind))
        reader.refuseRecord(QStringLiteral("a vertex of arc type %1, not 0 to 4").arg(v.kind));
    v.point = reader.point();
    return v;
}

// The piece from one vertex to the next. An arc between coincident points is made as the arc
// item makes it (a full circle for the types of more than half a circle), so a chain holding a
// full circle reads back as written; an arc that cannot be made is kept as a straight piece.
vmk::CCurve2d *makePiece(const Vertex &from, const vmk::CVec2 &to, double radius)
{
    if (from.kind != 0) {
        if (auto arc = plotbase::arcFromEnds(from.point, to, radius, from.kind))
            return new vmk::CArc2d(*arc);
    }
    return new vmk::CLine2d(from.point, to);
}

void readRecords(PlotStreamReader &reader, vmk::CLoop &loop, bool closed)
{
    const qint16 stored = reader.i16();
    loop.Clear();
    if (stored <= 0)
        return;
    const int count = reader.count(stored, MinRecordSize);
    const Vertex first = readVertex(reader);
    Vertex previous = first;
    for (int i = 1; i < count; ++i) {
        const bool hasRadius = previous.kind != 0;
        const double radius = hasRadius ? reader.f64() : 0.0;
        const Vertex current = readVertex(reader);
        loop.AddCurve(makePiece(previous, current.point, radius));
        previous = current;
    }
    if (closed && count >= 2) {
        const double radius = previous.kind != 0 ? reader.f64() : 0.0;
        loop.AddCurve(makePiece(previous, first.point, radius));
    }
}

int pieceKind(const vmk::CCurve2d &curve)
{
    // A chain holds only lines and arcs; what is straight is stored without a radius.
    if (curve.Monotonicity() == 2 || curve.Type() != vmk::kArc2dType)
        return 0;
    return plotbase::arcTypeOf(static_cast<const vmk::CArc2d &>(curve));
}

void writePiece(PlotStreamWriter &writer, const vmk::CCurve2d &curve)
{
    const int kind = pieceKind(curve);
    writer.u8(quint8(kind));
    writer.point(curve.StartPoint());
    if (kind != 0)
        writer.f64(static_cast<const vmk::CArc2d &>(curve).Radius());
}

void writeCount(PlotStreamWriter &writer, int count)
{
    if (count > 0x7FFF)
        throw PlotStreamError("too many vertices for a drawing item");
    writer.i16(qint16(count));
}

} // namespace

void readChain(PlotStreamReader &reader, vmk::CLoop &loop)
{
    readRecords(reader, loop, false);
}

void readBoundary(PlotStreamReader &reader, vmk::CLoop &loop)
{
    readRecords(reader, loop, true);
}

void writeChain(PlotStreamWriter &writer, const vmk::CLoop &loop)
{
    const int n = loop.CoedgeCount();
    writeCount(writer, n == 0 ? 0 : n + 1);
    for (int i = 0; i < n; ++i)
        writePiece(writer, *loop.GetCurve(i));
    if (n > 0) {
        writer.u8(0);
        writer.point(loop.GetCurve(n - 1)->EndPoint());
    }
}

void writeBoundary(PlotStreamWriter &writer, const vmk::CLoop &loop)
{
    // A record of a boundary of one piece carries no radius, so an arc alone (a circle) is
    // written as its two halves: with its radius the reader would take the next item from
    // inside this one, without it the circle would be lost.
    if (loop.CoedgeCount() == 1 && pieceKind(*loop.GetCurve(0)) != 0) {
        const auto &arc = static_cast<const vmk::CArc2d &>(*loop.GetCurve(0));
        const vmk::CVec2 range = arc.Range();
        const double middle = (range.x + range.y) / 2;
        writeCount(writer, 2);
        writePiece(writer, vmk::CArc2d(arc.CenterPt(), arc.Radius(), range.x, middle));
        writePiece(writer, vmk::CArc2d(arc.CenterPt(), arc.Radius(), middle, range.y));
        return;
    }
    writeCount(writer, loop.CoedgeCount());
    for (int i = 0; i < loop.CoedgeCount(); ++i)
        writePiece(writer, *loop.GetCurve(i));
}

} // namespace VertexRecords
