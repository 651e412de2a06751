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

} // namespace vmk
