#pragma once

#include <values/CVec2.h>

#include <vector>

namespace vmk {

class CCurve2d;

// Appends points along the curve to points: its start point when withStart (a curve drawn on
// its own), then the points after it up to its end point (what a chain that already ends at
// the start adds). The chord error stays within chordTolerance and the turn per chord within
// angleTolerance.
void Curve2dDiscrete(const CCurve2d &curve, std::vector<CVec2> &points, double chordTolerance,
                     double angleTolerance, bool withStart);

} // namespace vmk
