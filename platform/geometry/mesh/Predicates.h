#pragma once

#include <values/CVec2.h>

#include <vector>

namespace vmk {

// Twice the signed area of triangle abc: positive when a, b, c turn anticlockwise, negative
// when clockwise, zero exactly when they lie on one line. The sign is always right: a fast
// estimate is used when it is clearly far from zero, otherwise the determinant is summed
// without rounding (floating-point expansions).
double Orient2d(const CVec2 &a, const CVec2 &b, const CVec2 &c);

// Whether p lies inside the ring by the even-odd rule (points on the outline may go either way).
bool InsideRing(const std::vector<CVec2> &ring, const CVec2 &p);

} // namespace vmk
