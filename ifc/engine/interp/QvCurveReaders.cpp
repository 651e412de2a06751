// Curve interpretation of QvGeometryContext: IFC curves into 2D curve objects.
#include "../schema/NoCase.h"
#include "EntityAccess.h"
#include "QvGeometryContext.h"

#include <algorithm>
#include <cmath>

namespace Stepweave {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Composite curves nested deeper than this (or containing themselves) are refused.
constexpr int kMaxCurveDepth = 32;

bool isTrue(std::string_view flag)
{
    return equalsNoCase(flag, ".T.");
}

Point2 xy(const Vector3 &v)
{
    return {v[0], v[1]};
}

} // namespace

// A later item of the same kind overrides an earlier one.
QvTrimEnd QvGeometryContext::readTrim(const Value *trim) const
{
    QvTrimEnd end;
    for (uint32_t i = 0; trim && i < trim->count(); ++i) {
        // An entity in the trim list is taken as a point and any other value as a parameter, so
        // one end may carry both.
        if (IfcEntity *point = valueEntity(trim->items()[i])) {
            end.point = xy(readPoint(point));
            end.hasPoint = true;
        } else {
            end.parameter = trim->items()[i].asDouble();
            end.hasParameter = true;
        }
    }
    return end;
}

// Passes no trims, so a circle or line given directly, without a trimmed curve around it, is
// rejected.
bool QvGeometryContext::interpretCurve(IfcEntity *curve, CurveList &out, bool reverse,
                                       int depth) const
{
    return appendCurve(curve, out, nullptr, nullptr, false, true, reverse, depth);
}

// Chooses the reader by type and appends to out, returning false if the curve gives nothing.
// Trimmed and composite curves come back here for their basis or segments with the depth raised by
// one, which is what ends a curve that contains itself.
bool QvGeometryContext::appendCurve(IfcEntity *curve, CurveList &out, const Value *trim1,
                                    const Value *trim2, bool preferCartesian, bool senseAgreement,
                                    bool reverse, int depth) const
{
    if (!curve || depth > kMaxCurveDepth)
        return false;
    if (isA(curve, "IfcBoundedCurve")) {
        if (isA(curve, "IfcPolyline"))
            return appendPolyline(curve, out, reverse);
        if (isA(curve, "IfcTrimmedCurve"))
            return appendTrimmedCurve(curve, out, reverse, depth + 1);
        if (isA(curve, "IfcCompositeCurve"))
            return appendCompositeCurve(curve, out, reverse, depth + 1);
        return false;
    }
    // Circles and lines have no ends of their own, so both trims are needed from here on.
    if (!trim1 || !trim2)
        return false;
    if (isA(curve, "IfcCircle"))
        return appendTrimmedCircle(curve, out, trim1, trim2, preferCartesian, senseAgreement,
                                   reverse);
    if (!isA(curve, "IfcLine"))
        return false;
    const QvTrimEnd ends[2] = {readTrim(trim1), readTrim(trim2)};
    const Vector3 p = readPoint(attributeEntity(curve, Attr::IfcLine_Pnt));
    const Vector3 v = readVector(attributeEntity(curve, Attr::IfcLine_Dir));
    Point2 at[2];
    for (int k = 0; k < 2; ++k) {
        const QvTrimEnd &e = ends[k];
        if (!e.hasParameter && !e.hasPoint)
            return false;
        // A parameter counts in multiples of the direction vector: from (1, 0) with the vector (2,
        // 0), parameter 3 gives (7, 0). A point is used as given and not projected onto the line.
        at[k] = e.usesParameter(preferCartesian)
                    ? Point2{p[0] + e.parameter * v[0], p[1] + e.parameter * v[1]}
                    : e.point;
    }
    // Reversal swaps the finished ends, leaving the trims tied to the ends they were read for.
    out.push_back(reverse ? makeSegment(at[1], at[0]) : makeSegment(at[0], at[1]));
    return true;
}

// Trim parameters are angles in the file's plane-angle unit. The angles decide when both ends
// use their parameters; otherwise an end's point decides, and only an end given by a parameter
// alone takes its angle.
bool QvGeometryContext::appendTrimmedCircle(IfcEntity *circle, CurveList &out, const Value *trim1,
                                            const Value *trim2, bool preferCartesian,
                                            bool senseAgreement, bool reverse) const
{
    const QvPlacement2d position =
        readAxis2Placement2D(attributeEntity(circle, Attr::IfcConic_Position));
    const Point2 centre{position.origin[0], position.origin[1]};
    // Trim angles count from the position's x axis, so its direction is added to them. With that
    // axis at 90 degrees, a trim of 30 degrees lies at 120.
    const double base = std::atan2(position.xAxis[1], position.xAxis[0]);
    const double radius = attributeReal(circle, Attr::IfcCircle_Radius, 0.0) * m_lengthScale;
    Point2 at[2];
    const QvTrimEnd ends[2] = {readTrim(trim1), readTrim(trim2)};
    if (!ends[0].hasPoint && !ends[0].hasParameter)
        return false;
    if (!ends[1].hasPoint && !ends[1].hasParameter)
        return false;
    // Decided for both ends together: if one end has to use its point, the other uses its point
    // too where it has one.
    const bool byAngles =
        ends[0].usesParameter(preferCartesian) && ends[1].usesParameter(preferCartesian);
    for (int k = 0; k < 2; ++k) {
        const QvTrimEnd &e = ends[k];
        at[k] = e.point;
        if (byAngles || !e.hasPoint) {
            const double angle = e.parameter * angleScale() + base;
            at[k] = {centre[0] + radius * std::cos(angle), centre[1] + radius * std::sin(angle)};
        }
    }
    // Both ends go back to angles about the centre, however they were given. A trim point off the
    // circle therefore counts by its direction alone, and the arc keeps the circle's radius.
    double a1 = std::atan2(at[0][1] - centre[1], at[0][0] - centre[0]);
    double a2 = std::atan2(at[1][1] - centre[1], at[1][0] - centre[0]);
    // atan2 gives angles from -180 to 180 degrees, so a2 is moved by full turns until it lies on
    // the side the sense asks for. Agreeing, 170 to -170 becomes 170 to 190, a sweep of 20.
    // Opposed, 10 to 90 becomes 10 to -270, a sweep of -280.
    if (senseAgreement) {
        while (a1 > a2)
            a2 += kTwoPi;
    } else {
        while (a2 > a1)
            a2 -= kTwoPi;
    }
    // Swapped after the turns are settled, so the same arc is run backwards. Swapping earlier
    // would select the rest of the circle instead.
    if (reverse)
        std::swap(a1, a2);
    out.push_back(makeArc(centre, radius, a1, a2));
    return true;
}

// A polyline without a point has no ends for a profile to join: it is no curve at all.
bool QvGeometryContext::appendPolyline(IfcEntity *curve, CurveList &out, bool reverse) const
{
    const Value *points = attributeList(curve, Attr::IfcPolyline_Points);
    PointList2 kept;
    for (uint32_t i = 0; points && i < points->count(); ++i) {
        IfcEntity *point = valueEntity(points->items()[i]);
        if (!point)
            continue;
        const Point2 p = xy(readPoint(point));
        // Compared with the last kept point alone, so repeats in a row collapse while a closing
        // point equal to the first survives. A polyline may end up with a single point.
        if (kept.empty() || !samePoint(p, kept.back()))
            kept.push_back(p);
    }
    if (kept.empty()) {
        refuse(curve, "has no point that resolves");
        return false;
    }
    if (reverse)
        std::reverse(kept.begin(), kept.end());
    out.push_back(makePolyline(kept));
    return true;
}

bool QvGeometryContext::appendTrimmedCurve(IfcEntity *curve, CurveList &out, bool reverse,
                                           int depth) const
{
    IfcEntity *basis = attributeEntity(curve, Attr::IfcTrimmedCurve_BasisCurve);
    // Checked here so that the refusal names the trimmed curve; appendCurve would return false for
    // a null basis without a report.
    if (!basis) {
        refuse(curve, "has no basis curve that resolves");
        return false;
    }
    const bool sense = isTrue(attributeText(curve, Attr::IfcTrimmedCurve_SenseAgreement));
    const bool cartesian = equalsNoCase(
        attributeText(curve, Attr::IfcTrimmedCurve_MasterRepresentation), ".CARTESIAN.");
    return appendCurve(basis, out, attributeList(curve, Attr::IfcTrimmedCurve_Trim1),
                       attributeList(curve, Attr::IfcTrimmedCurve_Trim2), cartesian, sense, reverse,
                       depth);
}

bool QvGeometryContext::appendCompositeCurve(IfcEntity *curve, CurveList &out, bool reverse,
                                             int depth) const
{
    const Value *segments = attributeList(curve, Attr::IfcCompositeCurve_Segments);
    // out may already hold curves from the caller, so success is judged by growth and not by
    // whether it is empty.
    const size_t before = out.size();
    for (uint32_t i = 0; segments && i < segments->count(); ++i) {
        IfcEntity *segment = valueEntity(segments->items()[i]);
        const bool sameSense =
            isTrue(attributeText(segment, Attr::IfcCompositeCurveSegment_SameSense));
        // The result is ignored on purpose of the count below: a segment that gives nothing is
        // skipped, and the composite fails when none gives a curve.
        interpretCurve(attributeEntity(segment, Attr::IfcCompositeCurveSegment_ParentCurve), out,
                       sameSense ? reverse : !reverse, depth);
    }
    if (out.size() == before) {
        refuse(curve, "has no segment that gives a curve");
        return false;
    }
    return true;
}

} // namespace Stepweave
