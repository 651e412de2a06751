#include "GCurve2dBuilder.h"

#include <curves/ArcConstruction.h>

#include <algorithm>
#include <cmath>

namespace vmk {

std::optional<CArc2d> GCurve2dBuilder::CreateCurve(const CVec2 &start, const CVec2 &end,
                                                   double radius, int arcType)
{
    const CVec2 chord = end - start;
    const double chordLength = chord.Length();
    if (!IsValidArcType(arcType) || !std::isfinite(radius) || !std::isfinite(chordLength) ||
        chordLength <= 0.0)
        return std::nullopt;
    const double r = std::max(std::abs(radius), chordLength / 2);
    const double half = chordLength / 2;
    // sqrt(r - half) * sqrt(r + half): r * r would overflow for the largest radii.
    const double h = std::sqrt(std::max(0.0, r - half)) * std::sqrt(r + half);
    const CVec2 leftNormal{-chord.y / chordLength, chord.x / chordLength};
    // The centre lies left of the chord for a short anticlockwise or a long clockwise arc.
    const bool centreLeft = arcType == 1 || arcType == 4;
    const CVec2 centre = (start + end) * 0.5 + leftNormal * (centreLeft ? h : -h);
    const double a1 = std::atan2(start.y - centre.y, start.x - centre.x);
    double a2 = std::atan2(end.y - centre.y, end.x - centre.x);
    if (IsClockwiseArcType(arcType)) {
        while (a2 >= a1)
            a2 -= 2 * M_PI;
    } else {
        while (a2 <= a1)
            a2 += 2 * M_PI;
    }
    const CArc2d arc(centre, r, a1, a2);
    // A radius far beyond the chord puts the centre so far away that the arc no longer passes
    // through its ends in doubles: no arc.
    const double tolerance = 1e-9 * std::max({1.0, chordLength, start.Length(), end.Length()});
    if (!(arc.StartPoint().DistanceTo(start) <= tolerance) ||
        !(arc.EndPoint().DistanceTo(end) <= tolerance))
        return std::nullopt;
    return arc;
}

std::optional<CArc2d> GCurve2dBuilder::CreateCurve(const CVec2 &start, const CVec2 &end,
                                                   const CVec2 &middle)
{
    const CVec2 a = middle - start, b = end - start;
    const double d = 2.0 * a.Cross(b);
    if (!(std::abs(d) >= 1e-300))
        return std::nullopt;
    const CVec2 offset((b.y * a.LengthSq() - a.y * b.LengthSq()) / d,
                       (a.x * b.LengthSq() - b.x * a.LengthSq()) / d);
    const CVec2 center = start + offset;
    const double radius = offset.Length();
    const double startAngle = std::atan2(start.y - center.y, start.x - center.x);
    double sweep = std::atan2(end.y - center.y, end.x - center.x) - startAngle;
    // Anticlockwise when the middle point lies left of start->end.
    if (d > 0)
        sweep = sweep <= 0 ? sweep + 2 * M_PI : sweep;
    else
        sweep = sweep >= 0 ? sweep - 2 * M_PI : sweep;
    return CArc2d(center, radius, startAngle, startAngle + sweep);
}

} // namespace vmk
