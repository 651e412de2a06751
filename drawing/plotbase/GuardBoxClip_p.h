#pragma once

// Cutting world geometry to a transform's guard box before it is rounded to device units:
// a point beyond the device range would be saturated on each axis apart and bend the line it
// belongs to. Internal to the drawing base library.

#include <values/CBox2.h>
#include <values/CVec2.h>

#include <vector>

namespace plotbase::detail {

// Cuts the segment a-b to the box; false when no part of it is inside.
bool clipSegment(const vmk::CBox2 &box, vmk::CVec2 &a, vmk::CVec2 &b);
// The parts of the open chain inside the box, each a run of two points or more.
std::vector<std::vector<vmk::CVec2>> clipPolyline(const vmk::CBox2 &box,
                                                  const std::vector<vmk::CVec2> &points);
// The closed outline cut to the box, still one closed outline: the stretches outside run
// along the box's sides. A chain wholly inside comes back unchanged.
std::vector<vmk::CVec2> clipPolygon(const vmk::CBox2 &box, const std::vector<vmk::CVec2> &points);

} // namespace plotbase::detail
