#pragma once

#include <curves/CArc2d.h>

#include <optional>

namespace vmk {

// Makes 2D curves from their defining points and values.
class GCurve2dBuilder
{
public:
    // The arc from start to end with the given radius and arc type (1 to 4, ArcConstruction.h).
    // A radius shorter than half the chord becomes half the chord; an invalid arc type, a
    // non-finite value or coincident ends give no arc, nor does a radius so large that the arc
    // misses its ends in doubles.
    static std::optional<CArc2d> CreateCurve(const CVec2 &start, const CVec2 &end, double radius,
                                             int arcType);
    // The arc from start to end through middle, anticlockwise when middle lies left of the
    // chord; no arc when the three points lie on one line or coincide.
    static std::optional<CArc2d> CreateCurve(const CVec2 &start, const CVec2 &end,
                                             const CVec2 &middle);
};

} // namespace vmk
