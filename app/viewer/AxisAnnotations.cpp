/*
 * Builds the vertex pairs and text nodes for axis labels and for distance and angle dimensions.
 * Each builder takes an end point and an outward unit direction, steps out along it by multiples
 * of the leader step, appends ticks, lines or arc pieces to the caller's vertex list and returns
 * the text as a node the caller must add itself. Both dimension builders test for a degenerate
 * case before they append anything, so a null result leaves the list as it was. Guides lie at the
 * given elevation, with x and y in the floor plane.
 */
#include "AxisAnnotations.h"

#include "AxisVisualNode.h"

#include <curves/ArcConstruction.h>
#include <curves/CArc2d.h>
#include <curves/CCurve2dMindist.h>
#include <curves/CLine2d.h>
#include <values/Tolerance.h>

#include <cmath>

namespace {

// A tick is 400 long in all, centred on the dimension's end.
constexpr double kTickHalfLength = 200.0;
constexpr double kTextLift = 50.0;
const vmk::CColor kLabelTextColor(0, 51, 102, 255);

vmk::CVec3f atElevation(const vmk::CVec2 &point, double elevation)
{
    return vmk::CVec3f(float(point.x), float(point.y), float(elevation));
}

// A zero-length vector gives a default vector instead of a division by zero.
vmk::CVec2 unitOf(const vmk::CVec2 &v)
{
    const double length = std::hypot(v.x, v.y);
    return length > 0 ? vmk::CVec2(v.x / length, v.y / length) : vmk::CVec2();
}

// The labelled end of an axis and the direction pointing away from the axis there.
std::pair<vmk::CVec2, vmk::CVec2> axisEnd(const vmk::CCurve2d &curve, bool atEnd)
{
    if (atEnd)
        return {curve.EndPoint(), unitOf(curve.EndVt())};
    // The start tangent points into the curve, so it is negated to point out of it. An axis from
    // (0, 0) to (5000, 0) gives (-1, 0) at its start and (1, 0) at its end.
    const vmk::CVec2 start = curve.StartVt();
    return {curve.StartPoint(), unitOf(vmk::CVec2(-start.x, -start.y))};
}

// Two vertices per call keep the list made of whole pairs; a single stray vertex would shift every
// pair after it.
void appendSegment(std::vector<vmk::CVec3f> &vertices, const vmk::CVec2 &from, const vmk::CVec2 &to,
                   double elevation)
{
    vertices.push_back(atElevation(from, elevation));
    vertices.push_back(atElevation(to, elevation));
}

// A 45-degree tick across a dimension line's end.
void appendTick(std::vector<vmk::CVec3f> &vertices, const vmk::CVec2 &at, const vmk::CVec2 &outward,
                double elevation)
{
    // Turns the outward direction by -45 degrees: (1, 0) becomes about (0.707, -0.707).
    const double c = std::cos(-M_PI / 4), s = std::sin(-M_PI / 4);
    const vmk::CVec2 d(outward.x * c - outward.y * s, outward.x * s + outward.y * c);
    appendSegment(vertices, at - d * kTickHalfLength, at + d * kTickHalfLength, elevation);
}

// Moves atan2's result into 0 to 2 pi, so (0, -1) gives 3 pi / 2 and not -pi / 2. The difference
// of two such angles is above -2 pi, which is why callers need to add 2 pi at most once.
double directionAngle(const vmk::CVec2 &v)
{
    const double angle = std::atan2(v.y, v.x);
    return angle < 0 ? angle + 2 * M_PI : angle;
}

} // namespace

vmk::CRefPtr<vmk::CAxisLabel> makeAxisLabel(std::vector<vmk::CVec3f> &vertices,
                                            const vmk::CCurve2d &curve, bool atEnd,
                                            const QString &name, double scale, double elevation)
{
    const auto [end, outward] = axisEnd(curve, atEnd);
    // With scale 2 the leader is 4500 long, one step beyond a dimension line drawn at level 2.
    const vmk::CVec2 leaderEnd = end + outward * ((scale + 1.0) * kAxisLeaderStep);
    appendSegment(vertices, end, leaderEnd, elevation);
    vmk::CRefPtr<vmk::CAxisLabel> label(new vmk::CAxisLabel(
        atElevation(leaderEnd, elevation), vmk::CVec3f(float(outward.x), float(outward.y), 0.0f),
        12.0f, kLabelTextColor, vmk::CColor::Green, name.toStdWString(), 12.0f));
    label->SetPriority(-1);
    const vmk::CVec2 other = atEnd ? curve.StartPoint() : curve.EndPoint();
    float bulge = 0.0f;
    // A closed arc has no bulge to slide along (its quarter-turn tangent is unbounded).
    const auto *arc = dynamic_cast<const vmk::CArc2d *>(&curve);
    // The slide path runs from the labelled end to the other one. From the curve's end that is
    // against the arc's own direction, so the bulge changes sign; a straight axis keeps 0.
    if (arc && !arc->StartPoint().IsEqual(arc->EndPoint(), vmk::g_DistEpsilon))
        bulge = float(atEnd ? -arc->GetBulge() : arc->GetBulge());
    // The middle vertex carries the bulge of the stretch to the other end in its third component,
    // not a height; the outer two have height 0 whatever the elevation.
    label->SetSlidePath({atElevation(leaderEnd, 0.0),
                         vmk::CVec3f(float(end.x), float(end.y), bulge), atElevation(other, 0.0)});
    return label;
}

vmk::CRefPtr<vmk::CVectorText2D> makeDimension(std::vector<vmk::CVec3f> &vertices,
                                               const vmk::CCurve2d &a, const vmk::CCurve2d &b,
                                               bool atEnd, int arcSense, double scale,
                                               double elevation, int mode)
{
    auto [pointB, outwardB] = axisEnd(b, atEnd);
    auto [pointA, outwardA] = axisEnd(a, atEnd);
    // Measures a distance from b's end to the nearest point of a, so ends that do not line up do
    // not lengthen it. Mode 1 keeps a's own end point, as do angles.
    if (arcSense == 0 && mode != 1) {
        vmk::CCurve2dMindist nearest(&a);
        nearest.SetQueryPoint(pointB);
        pointA = nearest.GetPoint();
    }
    pointA = pointA + outwardA * (scale * kAxisLeaderStep);
    pointB = pointB + outwardB * (scale * kAxisLeaderStep);
    const vmk::CVec2 span = pointA - pointB;
    if (span.x * span.x + span.y * span.y <= 4.930380657631324e-32)
        return {};
    appendTick(vertices, pointA, outwardA, elevation);
    appendTick(vertices, pointB, outwardB, elevation);
    QString text;
    vmk::CVec2 at;
    // The text lies on the floor along its dimension: from B towards A, or along the chord.
    vmk::CVec2 along = span;
    if (arcSense == 0) {
        // Rounded to a whole number: a span of 2999.6 reads 3000.
        text = QString::number(std::llround(std::hypot(span.x, span.y)));
        appendSegment(vertices, pointB, pointA, elevation);
        at = (pointA + pointB) * 0.5 + unitOf(outwardA + outwardB) * kTextLift;
    } else {
        // Measured from b to a in the sense of arcSense. With a at 30 degrees, b at 90 and
        // arcSense -1, (30 - 90) * -1 gives 60.
        double angle = (directionAngle(outwardA) - directionAngle(outwardB)) * arcSense;
        if (angle < 0)
            angle += 2 * M_PI;
        // A bulge is the tangent of a quarter of the arc's angle, signed by its sense: 60 degrees
        // with arcSense -1 gives about -0.268. If no arc results, the ticks and text remain and
        // the text goes by the chord's midpoint.
        const std::optional<vmk::CArc2d> arc =
            vmk::ArcFromBulge(pointB, pointA, std::tan(angle / 4) * arcSense);
        if (arc) {
            const std::vector<vmk::CVec3f> lines = axisCurveLines(*arc, elevation);
            vertices.insert(vertices.end(), lines.begin(), lines.end());
        }
        text = QString::number(angle * 180.0 / M_PI, 'g', 4);
        const vmk::CVec2 chord = unitOf(pointB - pointA);
        const vmk::CVec2 middle = arc ? arc->MiddlePoint() : (pointA + pointB) * 0.5;
        // The chord runs from A to B, and its left normal times arcSense pushes the text off the
        // arc's outer side. With B at 0 degrees, A at 90 and arcSense 1, the push is along (0.707,
        // 0.707).
        at = middle + vmk::CVec2(-chord.y, chord.x) * (kTextLift * arcSense);
        along = chord;
    }
    vmk::CRefPtr<vmk::CVectorText2D> dimension(new vmk::CVectorText2D(
        atElevation(at, elevation), vmk::CVec3f(), text.toStdWString(), std::string(), 12.0f,
        vmk::CColor::White, vmk::CVectorText2D::eAlignCenterMiddle));
    dimension->SetTextDirection(vmk::CVec2f(float(along.x), float(along.y)));
    dimension->SetPriority(-1);
    return dimension;
}

vmk::CRefPtr<vmk::CVectorText2D> makeAngleDimension(std::vector<vmk::CVec3f> &vertices,
                                                    const vmk::CVec2 &vertex,
                                                    const vmk::CVec2 &first,
                                                    const vmk::CVec2 &second, bool withBaseLine,
                                                    double elevation, double radiusOffset)
{
    // Derivatives of curves need not be unit vectors; the arc's radius must not depend on them.
    const vmk::CVec2 from = unitOf(first), to = unitOf(second);
    // Compared as unit vectors, so parallel directions of different lengths also count as the
    // same.
    const vmk::CVec2 difference = from - to;
    if (difference.x * difference.x + difference.y * difference.y <= 1.4210855e-14)
        return {};
    if (withBaseLine)
        appendSegment(vertices, vertex, vertex + from * kAxisLeaderStep, elevation);
    const double radius = radiusOffset + 1000.0;
    const vmk::CVec2 pointA = vertex + from * radius, pointB = vertex + to * radius;
    appendTick(vertices, pointA, from, elevation);
    appendTick(vertices, pointB, to, elevation);
    // From 350 to 10 degrees the difference is -340, which becomes 20. The arc then runs from 350
    // to 370, past a full turn, so that its end stays above its start.
    double angle = directionAngle(to) - directionAngle(from);
    if (angle < 0)
        angle += 2 * M_PI;
    const vmk::CArc2d arc(vertex, radius, directionAngle(from), directionAngle(from) + angle);
    const std::vector<vmk::CVec3f> lines = axisCurveLines(arc, elevation);
    vertices.insert(vertices.end(), lines.begin(), lines.end());
    const vmk::CVec2 chord = unitOf(pointB - pointA);
    // Here the chord runs from the first direction to the second, so its left normal points back
    // towards the vertex and the text sits 50 inside the arc.
    const vmk::CVec2 at =
        arc.GetPoint(directionAngle(from) + angle / 2) + vmk::CVec2(-chord.y, chord.x) * kTextLift;
    vmk::CRefPtr<vmk::CVectorText2D> text(new vmk::CVectorText2D(
        atElevation(at, elevation), vmk::CVec3f(),
        QStringLiteral("%1").arg(angle * 180.0 / M_PI, 0, 'g', -1).toStdWString(), std::string(),
        12.0f, vmk::CColor::Black, vmk::CVectorText2D::eAlignCenterMiddle));
    // The degrees lie on the floor across the arc's chord.
    text->SetTextDirection(vmk::CVec2f(float(-chord.y), float(chord.x)));
    text->SetPriority(-1);
    return text;
}
