/*
 * Copies and transforms bodies, finds their highest and lowest points, and finds where a curve
 * meets them nearest to a reference point. Sections and intersections share one boolean engine.
 * The nearest-hit functions start from the point the caller passes in and replace it only with a
 * closer one, so it has to be set beforehand and can be carried from body to body.
 */
#include "DLXBodyHelpers.h"

#include <bodies/CPolyhedronBody.h>
#include <bodies/CTinyPolyhedronBody.h>
#include <booleans/CBooleanOperate.h>
#include <curves/CCoedgeList.h>
#include <curves/CCurve3d.h>
#include <objects/GeometryType.h>
#include <values/CPlane.h>

#include <cmath>
#include <memory>

namespace {

// Kinds of body that are copied whole.
bool isCopiedBodyType(int type)
{
    return type == vmk::kBrepBodyType || type == vmk::kCuboidBodyType ||
           type == vmk::kExtrudedBodyType || type == vmk::kPolyhedronBodyType;
}

// Compares with the values passed in, so they need a sensible start: a highest point given at z 0
// stays if every vertex lies below 0. Of vertices at equal height the first one is kept.
void raiseAndLower(const vmk::CPolyhedronBody &body, vmk::CVec3f &highest, vmk::CVec3f &lowest)
{
    for (int i = 0; i < body.VertexCount(); ++i) {
        const vmk::CVec3f v(body.GetVertex(i));
        if (v.z > highest.z)
            highest = v;
        if (v.z < lowest.z)
            lowest = v;
    }
}

// The start of the first curve of a section of the body by the plane, in world coordinates.
bool sectionStart(const vmk::CBody &body, const vmk::CPlane &plane, vmk::CVec3 &point)
{
    std::vector<vmk::CCoedgeList *> loops;
    const bool closed = bodyBooleanOperate().SplitBody(&body, plane, loops);
    bool found = false;
    if (closed && !loops.empty() && loops.front()->CoedgeCount() > 0) {
        // Section loops are in the plane's own coordinates, which a downward normal mirrors.
        point = plane.PointAt(loops.front()->GetCurve(0)->StartPoint());
        found = true;
    }
    // The loops are raw pointers and are freed on success and failure alike, after the start point
    // has been copied out.
    for (vmk::CCoedgeList *loop : loops)
        loop->Free();
    return found;
}

} // namespace

bool isIdentityWithin(const vmk::CMatrix4f &matrix, double tolerance)
{
    return matrix.IsEqual(vmk::CMatrix4f(), tolerance);
}

// Built at the first call and shared by all callers, so a setting changed through the reference
// affects them all.
vmk::CBooleanOperate &bodyBooleanOperate()
{
    static vmk::CBooleanOperate engine(true);
    return engine;
}

vmk::CRefPtr<vmk::CBody> makeTransformedPolyhedronBody(const vmk::CGeometry *geometry,
                                                       const vmk::CMatrix4f *matrix)
{
    // Null geometry and kinds of body not handled below both give an empty pointer, which callers
    // must test for.
    if (!geometry)
        return {};
    vmk::CRefPtr<vmk::CBody> body;
    const int type = geometry->Type();
    if (type == vmk::kTinyPolyhedronBodyType)
        body = static_cast<const vmk::CTinyPolyhedronBody *>(geometry)->CreatePolyhedronBody();
    else if (isCopiedBodyType(type))
        body = static_cast<const vmk::CBody *>(geometry)->Clone();
    // The matrix is applied to the new body, not to the source geometry. Skipping a near-identity
    // avoids needless work and keeps a cuboid a cuboid.
    if (body && matrix && !isIdentityWithin(*matrix))
        transformBody(body, *matrix);
    return body;
}

void transformBody(vmk::CRefPtr<vmk::CBody> &body, const vmk::CMatrix4f &matrix)
{
    // The entries that mix the axes (the same in either storage order).
    const bool turns = matrix.m[1] != 0 || matrix.m[2] != 0 || matrix.m[4] != 0 ||
                       matrix.m[6] != 0 || matrix.m[8] != 0 || matrix.m[9] != 0;
    // A quarter turn about z fills m[1] and m[4], so a cuboid becomes a polyhedron first; a plain
    // move or scaling along the axes leaves it a cuboid. The caller's pointer may therefore refer
    // to a new body afterwards. If the conversion fails, the cuboid itself is transformed.
    if (turns && body->Type() == vmk::kCuboidBodyType) {
        if (vmk::CRefPtr<vmk::CBody> polyhedron = body->CreatePolyhedronBody())
            body = polyhedron;
    }
    body->Transform(vmk::CMatrix4(matrix));
}

void bodyExtremePoints(const vmk::CBody &body, vmk::CVec3f &highest, vmk::CVec3f &lowest)
{
    if (body.Type() == vmk::kPolyhedronBodyType) {
        raiseAndLower(static_cast<const vmk::CPolyhedronBody &>(body), highest, lowest);
        return;
    }
    if (const vmk::CRefPtr<vmk::CPolyhedronBody> polyhedron = body.CreatePolyhedronBody()) {
        raiseAndLower(*polyhedron, highest, lowest);
        return;
    }
    // Reached only when no polyhedron can be made. The box gives the heights, and sections at its
    // top and bottom give a place on the body there; for a box from z 0 to 300 the planes lie at
    // 300 and 0. Where a section yields nothing, the caller's point stays.
    const vmk::CBox3 box = body.Box();
    if (box.IsEmpty())
        return;
    vmk::CPlane top, bottom;
    vmk::CVec3 point;
    if (top.Create({0, 0, box.max.z}, {0, 0, 1}) && sectionStart(body, top, point))
        highest = {float(point.x), float(point.y), float(box.max.z)};
    if (bottom.Create({0, 0, box.min.z}, {0, 0, -1}) && sectionStart(body, bottom, point))
        lowest = {float(point.x), float(point.y), float(box.min.z)};
}

int nearestCurveBodyHit(const vmk::CCurve3d &curve, const vmk::CVec3f &reference,
                        const vmk::CBody &body, vmk::CVec3f &nearest)
{
    std::vector<vmk::CCurveBodyIntersection> hits;
    const int count = bodyBooleanOperate().Intersect(&curve, &body, hits);
    // The caller's point sets the distance to beat: if it is 50 away and the hits are 80, 30 and
    // 40 away, the one at 30 is taken. A hit at the same distance changes nothing.
    double distance = (nearest - reference).Length();
    for (const vmk::CCurveBodyIntersection &hit : hits) {
        const vmk::CVec3f point(hit.point);
        const double d = (point - reference).Length();
        if (d < distance) {
            distance = d;
            nearest = point;
        }
    }
    // The count that Intersect gave, which says nothing about whether the nearest point changed.
    return count;
}

int nearestCurveBodiesHit(const vmk::CCurve3d &curve, const vmk::CVec3f &reference,
                          const std::vector<vmk::CRefPtr<vmk::CBody>> &bodies, vmk::CVec3f &nearest)
{
    // The nearest point is carried from one body to the next, so the result is the closest over
    // all of them. The entries must not be null, as each is dereferenced.
    for (const vmk::CRefPtr<vmk::CBody> &body : bodies)
        nearestCurveBodyHit(curve, reference, *body, nearest);
    // Counts the bodies gone through, not the hits, so a caller must compare the point itself to
    // learn whether one was found.
    return int(bodies.size());
}
