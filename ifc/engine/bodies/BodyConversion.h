// Turns the interpreter's objects into bodies of the Geometry library: curves into lines and
// arcs, profiles into polygons, extrusions and revolutions through the body builder, polyhedral
// boundary representations into polyhedron bodies, boolean combinations through the boolean
// operator. Matrices are row-major; an absent matrix means no transformation.
#pragma once

#include "../interp/Objects3d.h"
#include "BodyList.h"

#include <vector>

namespace vmk {
class CCurve2d;
class CPolygon;
} // namespace vmk

namespace Stepweave {

// Appends the object's bodies to `out`.
void convertToBodies(const IGeomObject3d &object, const Matrix4 *m, BodyList &out);
// One new body of an extrusion, revolution or boundary representation, or null.
vmk::CBody *makeBody(const IGeomObject3d &object, const Matrix4 *m);
// A new polygon of the profile's closed curves: the outer loop anticlockwise, holes clockwise.
// Without a closed outer curve the polygon has no loop.
vmk::CPolygon *makePolygon(const QvProfile2d &profile);
// Appends new lines and arcs of the curve; the caller frees them.
void appendCurves(const IBoundedCurve2d &curve, std::vector<vmk::CCurve2d *> &out);
// Combines every body of `a` with every body of `b` (0 intersection, 1 difference, 2 union);
// the operands' bodies may be moved to `out` or left to be freed with their lists.
void applyBoolean(int operation, BodyList &a, BodyList &b, BodyList &out);

} // namespace Stepweave
