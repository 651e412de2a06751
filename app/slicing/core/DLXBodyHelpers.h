// Helpers on the bodies of the geometry kernel that the scene's element nodes carry: a
// transformed copy of a body, a body's highest and lowest points, and where a curve first meets
// one or several bodies.
#pragma once

#include <CRefPtr.h>
#include <bodies/CBody.h>
#include <values/CMatrix4.h>
#include <values/CVec3.h>

#include <vector>

namespace vmk {
class CBooleanOperate;
class CCurve3d;
class CGeometry;
} // namespace vmk

// Whether no element of the matrix differs from the identity's by more than 1e-12.
bool isIdentityWithin(const vmk::CMatrix4f &matrix, double tolerance = 1e-12);

// The program's one boolean-operation object for sections and curve hits of element bodies
// (slicing cuts with it). The snapping of picked points has an engine of its own.
vmk::CBooleanOperate &bodyBooleanOperate();

// Moves a body by a matrix. A box body stays axis-aligned, so a matrix that turns it makes it the
// polyhedron it is first (a box moved as a box would become its bounding box).
void transformBody(vmk::CRefPtr<vmk::CBody> &body, const vmk::CMatrix4f &matrix);

// A copy of a body geometry (a tiny polyhedron body becomes a polyhedron body), moved by the
// matrix unless it is null or the identity (`transformBody`); null for geometry that is no body.
vmk::CRefPtr<vmk::CBody> makeTransformedPolyhedronBody(const vmk::CGeometry *geometry,
                                                       const vmk::CMatrix4f *matrix);

// Raises `highest` and lowers `lowest` to the body's top and bottom points: a point is replaced
// only by one strictly higher (lower).
void bodyExtremePoints(const vmk::CBody &body, vmk::CVec3f &highest, vmk::CVec3f &lowest);

// Where the curve meets the body nearest to `reference`, when nearer than `nearest` already is:
// `nearest` becomes that point. Answers how many intersections were found.
int nearestCurveBodyHit(const vmk::CCurve3d &curve, const vmk::CVec3f &reference,
                        const vmk::CBody &body, vmk::CVec3f &nearest);
// The same over several bodies; answers how many bodies there were.
int nearestCurveBodiesHit(const vmk::CCurve3d &curve, const vmk::CVec3f &reference,
                          const std::vector<vmk::CRefPtr<vmk::CBody>> &bodies,
                          vmk::CVec3f &nearest);
