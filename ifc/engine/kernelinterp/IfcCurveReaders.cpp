// Bounded curves of IfcGeometryContext as point sequences, arcs as chords of at most 10°.
#include "../interp/EntityAccess.h"
#include "../interp/VectorMath.h"
#include "../schema/NoCase.h"
#include "IfcGeometryContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Stepweave {

namespace {

// Curves nested deeper than this (a composite that contains itself) end.
constexpr int kMaxCurveDepth = 64;
constexpr int kFullConicPoints = 30;
constexpr double kTwoPi = 2.0 * M_PI;

bool isTrue(std::string_view logical)
{
    return equalsNoCase(logical, ".T.");
}

// Appends a segment to a curve without repeating the joint or the curve's first point.
void appendSegmentPoints(PointList &out, const PointList &segment)
{
    size_t first = 0, last = segment.size();
    if (!out.empty() && !segment.empty()) {
        if (pointsCoincide(segment.front(), out.back(), kPointTolerance))
            first = 1;
        if (last > first && pointsCoincide(segment.back(), out.front(), kPointTolerance))
            --last;
    }
    out.insert(out.end(), segment.begin() + long(first), segment.begin() + long(last));
}

// A point in the conic's own coordinates, for an orthonormal placement.
Vector3 toLocal(const Matrix4 &m, const Vector3 &p)
{
    const Vector3 d{p[0] - m[3], p[1] - m[7], p[2] - m[11]};
    return {m[0] * d[0] + m[4] * d[1] + m[8] * d[2], m[1] * d[0] + m[5] * d[1] + m[9] * d[2], 0.0};
}

// The ellipse parameter of a point in the conic's own coordinates; of a conic without extent
// in one direction, the point's polar angle.
double parameterOf(const Vector3 &local, double a, double b)
{
    const bool flat = a == 0.0 || b == 0.0;
    const double t = flat ? std::atan2(local[1], local[0]) : std::atan2(local[1] / b, local[0] / a);
    return t < 0.0 ? t + kTwoPi : t;
}

// A point of the conic placed by `m` with semi-axes a and b at the ellipse parameter t.
Vector3 conicPoint(const Matrix4 &m, double a, double b, double t)
{
    return transformPoint(m, {a * std::cos(t), b * std::sin(t), 0.0});
}

// The whole conic as evenly spaced points.
void fullConicPoints(const Matrix4 &m, double a, double b, PointList &out)
{
    for (int k = 0; k < kFullConicPoints; ++k)
        out.push_back(conicPoint(m, a, b, k * kTwoPi / kFullConicPoints));
}

// Counter-clockwise in the conic's own plane from start to end, both kept as given, in chords
// of at most 10°.
void arcPoints(const Vector3 &start, const Vector3 &end, const Matrix4 &m, double a, double b,
               PointList &out)
{
    const double from = parameterOf(toLocal(m, start), a, b);
    double to = parameterOf(toLocal(m, end), a, b);
    if (to <= from)
        to += kTwoPi;
    // The angles' rounding does not change a whole count.
    const int n = int(std::floor((to - from) * 18.0 / M_PI + 1e-9)) + 1;
    out.push_back(start);
    for (int k = 1; k < n; ++k)
        out.push_back(conicPoint(m, a, b, from + (to - from) * k / n));
    out.push_back(end);
}

// What one trim of a trimmed curve gives: its point, its parameter, or both.
struct TrimSelect
{
    std::optional<Vector3> point;
    std::optional<double> parameter;
};

// Trims closer than the tolerance in both directions of the conic's plane (strictly) make
// the whole conic.
bool trimsCoincide(const Matrix4 &m, const Vector3 &first, const Vector3 &second, double tolerance)
{
    const Vector3 d = subtract(toLocal(m, first), toLocal(m, second));
    return std::fabs(d[0]) < tolerance && std::fabs(d[1]) < tolerance;
}

} // namespace

PointList IfcGeometryContext::curvePointList(IfcEntity *curve) const
{
    PointList points;
    curvePoints(curve, points, true);
    return points;
}

void IfcGeometryContext::curvePoints(IfcEntity *curve, PointList &out, bool forward,
                                     int depth) const
{
    if (!curve || depth > kMaxCurveDepth)
        return;
    PointList points;
    if (isA(curve, "IfcPolyline")) {
        const Value *list = attributeList(curve, Attr::IfcPolyline_Points);
        for (uint32_t i = 0; list && i < list->count(); ++i) {
            const Vector3 p = pointCoordinates(valueEntity(list->items()[i]));
            if (points.empty() || !pointsCoincide(p, points.back(), kPointTolerance))
                points.push_back(p);
        }
        if (!forward)
            std::reverse(points.begin(), points.end());
        out.insert(out.end(), points.begin(), points.end());
    } else if (isA(curve, "IfcCompositeCurve")) {
        const Value *segments = attributeList(curve, Attr::IfcCompositeCurve_Segments);
        for (uint32_t i = 0; segments && i < segments->count(); ++i) {
            IfcEntity *segment = valueEntity(segments->items()[i]);
            points.clear();
            curvePoints(attributeEntity(segment, Attr::IfcCompositeCurveSegment_ParentCurve),
                        points,
                        isTrue(attributeText(segment, Attr::IfcCompositeCurveSegment_SameSense)),
                        depth + 1);
            appendSegmentPoints(out, points);
        }
    } else if (isA(curve, "IfcTrimmedCurve")) {
        readTrimmedCurve(curve, points, forward);
        out.insert(out.end(), points.begin(), points.end());
    }
}

// The trims as two points in the curve's plane. A trim given by a point uses it unless the
// curve prefers parameters and the trim has one; once a trim uses its parameter, both trims
// are read as parameters wherever they have one. Parameters are angles in the file's
// plane-angle unit for conics, lengths along the direction in the curve's plane for lines.
bool IfcGeometryContext::readTrimPoints(IfcEntity *curve, PointList &out) const
{
    IfcEntity *basis = attributeEntity(curve, Attr::IfcTrimmedCurve_BasisCurve);
    const bool cartesian = equalsNoCase(
        attributeText(curve, Attr::IfcTrimmedCurve_MasterRepresentation), ".CARTESIAN.");
    std::array<TrimSelect, 2> trims;
    for (size_t end = 0; end < trims.size(); ++end) {
        const Value *list = attributeList(curve, end == 0 ? Attr::IfcTrimmedCurve_Trim1
                                                          : Attr::IfcTrimmedCurve_Trim2);
        for (uint32_t i = 0; list && i < list->count(); ++i) {
            if (IfcEntity *entity = valueEntity(list->items()[i]))
                trims[end].point = pointCoordinates(entity);
            else
                trims[end].parameter = list->items()[i].asDouble();
        }
    }
    const bool byParameters =
        std::any_of(trims.begin(), trims.end(), [cartesian](const TrimSelect &trim) {
            return trim.parameter && (!cartesian || !trim.point);
        });
    for (const TrimSelect &trim : trims) {
        if (trim.point && !(byParameters && trim.parameter)) {
            out.push_back(*trim.point);
            continue;
        }
        if (!trim.parameter)
            return false;
        const double t = *trim.parameter;
        if (isA(basis, "IfcLine")) {
            IfcEntity *vector = attributeEntity(basis, Attr::IfcLine_Dir);
            const Vector3 d = directionRatios(attributeEntity(vector, Attr::IfcVector_Orientation));
            const double m = scaledAttribute(vector, Attr::IfcVector_Magnitude, 0.0);
            Vector3 q =
                add(pointCoordinates(attributeEntity(basis, Attr::IfcLine_Pnt)), scaled(d, m * t));
            q[2] = 0.0;
            out.push_back(q);
            continue;
        }
        const double a = isA(basis, "IfcCircle")
                             ? scaledAttribute(basis, Attr::IfcCircle_Radius, 0.0)
                             : scaledAttribute(basis, Attr::IfcEllipse_SemiAxis1, 0.0);
        const double b =
            isA(basis, "IfcCircle") ? a : scaledAttribute(basis, Attr::IfcEllipse_SemiAxis2, 0.0);
        if (!isA(basis, "IfcConic"))
            return false;
        const double angle = t * angleScale();
        const Matrix4 m = axisPlacementMatrix(attributeEntity(basis, Attr::IfcConic_Position));
        out.push_back(transformPoint(m, {a * std::cos(angle), b * std::sin(angle), 0.0}));
    }
    return true;
}

// From the first trim to the second, along the basis curve's own direction when the sense
// agrees and against it otherwise; the whole run reversed when the caller's sense is against.
void IfcGeometryContext::readTrimmedCurve(IfcEntity *curve, PointList &out, bool forward) const
{
    PointList trims;
    if (!readTrimPoints(curve, trims) || trims.size() != 2)
        return;
    IfcEntity *basis = attributeEntity(curve, Attr::IfcTrimmedCurve_BasisCurve);
    const bool agrees = isTrue(attributeText(curve, Attr::IfcTrimmedCurve_SenseAgreement));
    if (isA(basis, "IfcLine")) {
        out = trims;
    } else if (isA(basis, "IfcCircle") || isA(basis, "IfcEllipse")) {
        const bool circle = isA(basis, "IfcCircle");
        const double a =
            std::fabs(circle ? scaledAttribute(basis, Attr::IfcCircle_Radius, 0.0)
                             : scaledAttribute(basis, Attr::IfcEllipse_SemiAxis1, 0.0));
        const double b =
            circle ? a : std::fabs(scaledAttribute(basis, Attr::IfcEllipse_SemiAxis2, 0.0));
        const Matrix4 m = axisPlacementMatrix(attributeEntity(basis, Attr::IfcConic_Position));
        if (trimsCoincide(m, trims[0], trims[1], m_lengthScale * 0.001))
            fullConicPoints(m, a, b, out);
        else if (agrees)
            arcPoints(trims[0], trims[1], m, a, b, out);
        else
            arcPoints(trims[1], trims[0], m, a, b, out);
        if (!agrees)
            std::reverse(out.begin(), out.end());
    }
    if (!forward)
        std::reverse(out.begin(), out.end());
}

} // namespace Stepweave
