#pragma once

#include <curves/CArc2d.h>

#include <optional>

namespace vmk {

// Arc types: 1 anticlockwise up to half a circle, 2 clockwise up to half, 3 anticlockwise
// more than half, 4 clockwise more than half.
bool IsValidArcType(int arcType);
bool IsClockwiseArcType(int arcType);

// The arc from start to end of the given bulge (tan(sweep / 4)); no arc for a bulge of 0, a
// non-finite bulge or coincident ends.
std::optional<CArc2d> ArcFromBulge(const CVec2 &start, const CVec2 &end, double bulge);
// tan(sweep / 4): positive anticlockwise, magnitude above 1 for more than half a circle.
double ArcBulge(const CArc2d &arc);
int ArcTypeOf(const CArc2d &arc);

// Turns point about centre by angle (radians, anticlockwise).
CVec2 RotatePoint(const CVec2 &point, const CVec2 &centre, double angle);

} // namespace vmk
