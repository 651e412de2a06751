#pragma once

#include <values/CMatrix4.h>
#include <values/CVec2.h>

#include <vector>

namespace vmk {

class CPolyhedronBody;
struct PackedPolyhedron;

// Builds the polyhedron of profile loops (outer first, then holes, in 2D) carried through a
// sequence of placements: a ring of vertices per placement, side faces between successive
// rings and, unless the sequence closes on itself, cap faces at both ends. Faces come out
// facing outward.
CPolyhedronBody *BuildPrism(const std::vector<std::vector<CVec2>> &loops,
                            const std::vector<CMatrix4> &placements, bool closedRing);
// The same polyhedron as flat lists; no vertices where BuildPrism answers null.
PackedPolyhedron PackPrism(const std::vector<std::vector<CVec2>> &loops,
                           const std::vector<CMatrix4> &placements, bool closedRing);

} // namespace vmk
