#pragma once

#include <booleans/BspTree.h>

#include <vector>

namespace vmk {

class CPolyhedronBody;
class CPolyhedralFace;

// The fast path for a face that a convex solid B pierces without touching its outline, as an
// opening or a bolt hole pierces a wall or a plate: the section of B by the face's plane is a
// convex polygon inside the face, so A - B keeps the face with that polygon as a new hole,
// and A * B keeps the polygon alone. This spares cutting the face into many slices and
// merging them back. Appends the face's rings (its plane; outline anticlockwise, holes the
// other way) to rings and answers true, or answers false, adding nothing, when the section
// comes within the margin of the face's outline, B touches the face's plane, or B misses it.
bool CutFaceByConvex(const CPolyhedronBody &body, const CPolyhedralFace &face,
                     const std::vector<BspPolygon> &polygonsB,
                     const std::vector<BspPolygon> &planesB, bool intersect, double margin,
                     std::vector<BspPolygon> &rings);

} // namespace vmk
