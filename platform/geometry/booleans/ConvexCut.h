#pragma once

#include <booleans/BspTree.h>

#include <vector>

namespace vmk {

class CPolyhedronBody;

// The planes of a body's faces when the body is convex (every vertex behind or on every face
// plane within epsilon), else nothing.
std::vector<BspPolygon> ConvexFacePlanes(const CPolyhedronBody &body,
                                         const std::vector<BspPolygon> &faces, double epsilon);

// The fast path for a convex second operand, the common case of openings and half-space
// boxes: the first operand's faces near it are clipped by its planes alone, and its faces are
// cut only by the first operand's planes near them and sorted by a ray test, so no partition
// tree of the first operand is built. intersect chooses A * B, otherwise A - B. The
// polygons are those of the result's surface, but for polygons marked whole, which the
// caller answers face by face.
std::vector<BspPolygon> CutByConvex(const std::vector<BspPolygon> &polygonsA,
                                    const std::vector<BspPolygon> &polygonsB,
                                    const std::vector<BspPolygon> &planesB, bool intersect,
                                    double epsilon);

} // namespace vmk
