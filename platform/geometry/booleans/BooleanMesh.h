#pragma once

#include <booleans/BspTree.h>
#include <values/CBox3.h>

#include <vector>

namespace vmk {

class CPolyhedronBody;
class CPolyhedralFace;

// The surface of a polyhedron as convex polygons (faces cut into triangles), for the
// partition trees of the boolean operations.
std::vector<BspPolygon> PolygonsOf(const CPolyhedronBody &body);
// Appends the polygons of one face.
void AddPolygonsOf(const CPolyhedronBody &body, const CPolyhedralFace &face,
                   std::vector<BspPolygon> &out);
CBox3 BoxOf(const BspPolygon &polygon);

// A polyhedron body of the polygons: corners closer than epsilon joined, and each edge split
// at the corners of neighbouring polygons that lie on it, so that every edge meets its
// partner. With requireClosed, null unless the surface closes (every edge as often one way as
// the other).
CPolyhedronBody *BodyOfPolygons(const std::vector<BspPolygon> &polygons, double epsilon,
                                bool requireClosed = true);

} // namespace vmk
