#include "DLXElementSnap.h"

#include "DLXBodyHelpers.h"
#include "DLXBoxFilterVisitor.h"
#include "DLXEdoData.h"
#include "DLXModelDataManager.h"
#include "DLXSWBatchNode.h"

#include <CScene.h>
#include <CViewer.h>
#include <bodies/CBrepBody.h>
#include <bodies/CPolyhedronBody.h>
#include <booleans/BodyProbes.h>
#include <booleans/CBooleanOperate.h>
#include <curves/CLine3d.h>
#include <objects/GeometryType.h>
#include <values/CPlane.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using vmk::CVec3;
using vmk::CVec3f;

constexpr double kTiny = 2.220446049250313e-16; // 2^-52
constexpr double kFloatTiny = 1.1920928955078125e-07; // 2^-23: a reference point is a float
// Snaps reach this many tolerances: the diagonal of a cube of the tolerance.
constexpr float kReach = 1.733f;

float g_snapTolerance = 1.0f;

using Body = vmk::CRefPtr<vmk::CBody>;
using Polyhedron = vmk::CRefPtr<vmk::CPolyhedronBody>;

vmk::CMatrix4f placementOf(const vmk::CSceneNode &node, bool useEdoTransform)
{
    vmk::CMatrix4f placement = node.GetWorldTransform();
    if (!useEdoTransform)
        return placement;
    const DLXModelDataManager *data = DLXModelDataManager::current();
    const DLXEdoData *edo = data ? data->edo(node.Tag().GetObjID()) : nullptr;
    if (edo) {
        vmk::CMatrix4f transform;
        std::copy(edo->m_transform.begin(), edo->m_transform.end(), transform.m);
        placement = placement * transform;
    }
    return placement;
}

const vmk::CPolyhedronBody *asPolyhedron(const vmk::CBody &body)
{
    return body.Type() == vmk::kPolyhedronBodyType
               ? static_cast<const vmk::CPolyhedronBody *>(&body)
               : nullptr;
}

// The element's body, of its own kind, where it is drawn; null for a node without exactly one
// body geometry.
Body elementBody(const DLXSWBatchNode &node, bool useEdoTransform)
{
    if (node.geometryCount() != 1)
        return {};
    const vmk::CMatrix4f placement = placementOf(node, useEdoTransform);
    const Body body = makeTransformedPolyhedronBody(node.geometryAt(0), &placement);
    if (!body || body->IsEmpty())
        return {};
    if (isIdentityWithin(placement) && asPolyhedron(*body))
        static_cast<vmk::CPolyhedronBody &>(*body).CalFacesPlaneCoef();
    return body;
}

// The picked body as the pick line meets it, with its faces when it has them: a polyhedron is
// both. A boundary body has none, so its hits stand as they are; any other kind is met as a
// polyhedron when it converts to one, else as a boundary body.
struct PickedBody
{
    Body body;
    const vmk::CPolyhedronBody *faces = nullptr;
};

PickedBody pickedBody(const DLXSWBatchNode &node, bool useEdoTransform)
{
    const Body body = elementBody(node, useEdoTransform);
    if (!body)
        return {};
    if (asPolyhedron(*body) || body->Type() == vmk::kBrepBodyType)
        return {body, asPolyhedron(*body)};
    const Polyhedron converted(body->CreatePolyhedronBody());
    if (converted && !converted->IsEmpty()) {
        converted->CalFacesPlaneCoef();
        return {Body(converted.get()), converted.get()};
    }
    return {Body(body->CreateBrepBody())};
}

// The bodies of the solid element nodes next to a point, the picked one left out.
std::vector<Body> neighbourBodies(vmk::CScene &scene, const vmk::CSceneNode &picked,
                                  const CVec3f &at, bool useEdoTransform)
{
    const float t = g_snapTolerance;
    const float box[6] = {at.x - t, at.y - t, at.z - t, at.x + t, at.y + t, at.z + t};
    std::vector<DLXSWBatchNode *> nodes;
    DLXBoxFilterVisitor visitor(box, &nodes, &picked);
    scene.GetRootOcttreeNode()->Accept(visitor);
    std::vector<Body> bodies;
    for (DLXSWBatchNode *node : nodes) {
        if (Body body = elementBody(*node, useEdoTransform))
            bodies.push_back(body);
    }
    return bodies;
}

CVec3 faceNormal(const vmk::CPolyhedronBody &body, int face)
{
    const vmk::CVec4 &c = body.GetFace(face)->PlaneCoef();
    return {c.x, c.y, c.z};
}

vmk::CPlane facePlane(const vmk::CPolyhedronBody &body, int face)
{
    const vmk::CVec4 &c = body.GetFace(face)->PlaneCoef();
    vmk::CPlane plane;
    planeFromCoefficients(plane, c.x, c.y, c.z, c.w);
    return plane;
}

bool within(const CVec3f &a, const CVec3f &b, float reach)
{
    return (a - b).Length() < reach;
}

// A foot found: the point takes it when it lies within reach (3), else it is only reported (2).
int footWithinReach(const CVec3 &found, CVec3f &point, CVec3f &foot)
{
    foot = CVec3f(found);
    if (!within(foot, point, kReach * g_snapTolerance))
        return 2;
    point = foot;
    return 3;
}

// What the snap of one pick found beside its kind.
struct Snap
{
    CVec3f &point;
    CVec3f direction;
    int kind = SnapNone;
};

// A face hit refined to where the face meets a neighbour: the line where their planes cross
// (kind 9), an end of it or its crossing with a third element (kind 7). Only neighbours that are
// polyhedra give such a line; the crossing is sought with every neighbour.
bool snapToFaceIntersections(const vmk::CPolyhedronBody &body, int face, vmk::CScene &scene,
                             const vmk::CSceneNode &picked, int flags, const vmk::CLine3d &pickLine,
                             Snap &snap, bool useEdoTransform)
{
    if (!(flags & (SnapCross | SnapFace)))
        return false;
    const CVec3f q = snap.point;
    const CVec3 qd(q);
    const float tolerance = g_snapTolerance;
    const std::vector<Body> neighbours = neighbourBodies(scene, picked, q, useEdoTransform);
    const vmk::CPlane own = facePlane(body, face);
    vmk::CBooleanOperate &engine = snappingBooleanOperate();
    double best = std::numeric_limits<double>::infinity();
    CVec3 foot, a, b;
    std::size_t segmentOwner = neighbours.size();
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
        const vmk::CPolyhedronBody *polyhedron = asPolyhedron(*neighbours[i]);
        if (!polyhedron)
            continue;
        const vmk::CPolyhedronBody &neighbour = *polyhedron;
        engine.SetDistEpsilon(1.414 * tolerance);
        std::vector<vmk::CLineBodyHit> hits;
        engine.Intersect(&pickLine, &neighbour, hits);
        const vmk::CLineBodyHit *nearest = nullptr;
        for (const vmk::CLineBodyHit &hit : hits) {
            if (hit.face >= 0 &&
                (!nearest || hit.point.DistanceTo(qd) < nearest->point.DistanceTo(qd)))
                nearest = &hit;
        }
        if (!nearest)
            continue;
        CVec3 linePoint, lineDirection;
        if (!planesIntersectionLine(own, facePlane(neighbour, nearest->face), linePoint,
                                    lineDirection))
            continue;
        const CVec3 h = linePoint + lineDirection * (qd - linePoint).Dot(lineDirection);
        const double distance = h.DistanceTo(qd);
        if (distance >= best)
            continue;
        best = distance;
        foot = h;
        engine.SetDistEpsilon(0.1);
        const std::vector<vmk::CLineBodyHit> along = vmk::LineBodyHits(
            linePoint, lineDirection, -1e100, 1e100, neighbour, engine.DistEpsilon());
        if (along.empty())
            return false;
        a = along.front().point;
        b = along.back().point;
        segmentOwner = i;
    }
    if (!(best < 1.415 * tolerance))
        return false;
    snap.kind = SnapIntersection;
    if (flags & SnapCross) {
        for (const CVec3 &end : {a, b}) {
            if (within(CVec3f(end), q, kReach * tolerance)) {
                snap.point = CVec3f(end);
                return true;
            }
        }
        CVec3f crossing(0.0f, 0.0f, 10000000.0f);
        const vmk::CLine3d segment(a, b);
        for (std::size_t i = 0; i < neighbours.size(); ++i) {
            if (i != segmentOwner)
                nearestCurveBodyHit(segment, q, *neighbours[i], crossing);
        }
        if (within(crossing, q, kReach * tolerance)) {
            snap.point = crossing;
            return true;
        }
    }
    snap.point = CVec3f(foot);
    snap.direction = CVec3f(b - a);
    snap.kind = SnapIntersectionLine;
    return true;
}

// An edge hit refined to the edge's crossing with a neighbour (kind 7) or its midpoint (8).
bool snapOnEdge(const CVec3 &start, const CVec3 &end, vmk::CScene &scene,
                const vmk::CSceneNode &picked, int flags, Snap &snap, bool useEdoTransform)
{
    const CVec3f q = snap.point;
    const float tolerance = g_snapTolerance;
    if (flags & SnapCross) {
        const std::vector<Body> neighbours = neighbourBodies(scene, picked, q, useEdoTransform);
        CVec3f crossing(0.0f, 0.0f, 1000000.0f);
        nearestCurveBodiesHit(vmk::CLine3d(start, end), q, neighbours, crossing);
        if (within(crossing, q, kReach * tolerance)) {
            snap.point = crossing;
            snap.kind = SnapIntersection;
            return true;
        }
    }
    const CVec3f middle((start + end) * 0.5);
    if ((flags & SnapMiddle) && within(middle, q, tolerance)) {
        snap.point = middle;
        snap.kind = SnapEdgeMidpoint;
        return true;
    }
    return false;
}

int snapOnFaceHit(const vmk::CPolyhedronBody &body, const vmk::CLineBodyHit &hit,
                  vmk::CScene &scene, const vmk::CSceneNode &picked, int flags,
                  const vmk::CLine3d &pickLine, const CVec3f *reference, Snap &snap,
                  bool useEdoTransform)
{
    snap.point = CVec3f(hit.point);
    CVec3f foot;
    if ((flags & SnapPerpendicular) && reference &&
        perpendicularFootOnFace(body, hit.face, *reference, snap.point, foot) == SnapVertex)
        return SnapPerpendicularFoot;
    if (snapToFaceIntersections(body, hit.face, scene, picked, flags, pickLine, snap,
                                useEdoTransform))
        return snap.kind;
    snap.direction = CVec3f(faceNormal(body, hit.face));
    return SnapFacePoint;
}

int snapOnEdgeHit(const vmk::CPolyhedronBody &body, const vmk::CLineBodyHit &hit,
                  vmk::CScene &scene, const vmk::CSceneNode &picked, int flags,
                  const CVec3f *reference, Snap &snap, bool useEdoTransform)
{
    const vmk::CPolyhedralEdge *edge = body.GetFace(hit.face)->GetLoop(hit.loop)->GetEdge(hit.edge);
    const CVec3 &start = body.GetVertex(edge->From());
    const CVec3 &end = body.GetVertex(edge->To());
    // The hit point stands as the engine gives it (within its epsilon of the edge).
    snap.point = CVec3f(hit.point);
    CVec3f foot;
    if ((flags & SnapPerpendicular) && reference &&
        perpendicularFootOnEdge(body, start, end, *reference, snap.point, foot) == SnapVertex)
        return SnapPerpendicularFoot;
    if (snapOnEdge(start, end, scene, picked, flags, snap, useEdoTransform))
        return snap.kind;
    snap.direction = CVec3f(end - start);
    return SnapEdgePoint;
}

} // namespace

float snapTolerance()
{
    return g_snapTolerance;
}

void setSnapTolerance(float tolerance)
{
    g_snapTolerance = tolerance;
    snappingBooleanOperate().SetDistEpsilon(tolerance);
}

vmk::CBooleanOperate &snappingBooleanOperate()
{
    static vmk::CBooleanOperate engine(true);
    return engine;
}

int snapPointOnElement(vmk::CSceneNode *node, vmk::CViewer *viewer, int flags,
                       const vmk::CLine3d &pickLine, const CVec3f &rayOrigin,
                       const CVec3f &rayDirection, CVec3f &point, bool useEdoTransform,
                       const CVec3f *reference, CVec3f *direction)
{
    if (direction)
        *direction = CVec3f();
    auto *element = dynamic_cast<DLXSWBatchNode *>(node);
    vmk::CScene *scene = viewer ? viewer->Scene() : nullptr;
    const PickedBody picked = element && scene ? pickedBody(*element, useEdoTransform) : PickedBody();
    if (!picked.body)
        return SnapNone;
    const vmk::CPolyhedronBody *body = picked.faces;
    std::vector<vmk::CLineBodyHit> hits;
    snappingBooleanOperate().Intersect(&pickLine, picked.body.get(), hits);
    // The hit nearest to the eye along the ray decides the kind; a later one only when strictly
    // nearer. A face-only hit counts as a snap with the face flag alone.
    const vmk::CLineBodyHit *winner = nullptr;
    float nearest = 0.0f;
    int kind = SnapNone;
    for (const vmk::CLineBodyHit &hit : hits) {
        const float depth = std::abs(rayDirection.Dot(CVec3f(hit.point) - rayOrigin));
        if (hit.face < 0 || (winner && !(depth < nearest)))
            continue;
        winner = &hit;
        nearest = depth;
        if (hit.vertex >= 0)
            kind = SnapVertex;
        else if (hit.edge >= 0)
            kind = SnapEdgePoint;
        else if (flags & SnapFace)
            kind = SnapFacePoint;
    }
    Snap snap{point, {}};
    int result = SnapNone;
    if (winner && body && kind == SnapFacePoint)
        result = snapOnFaceHit(*body, *winner, *scene, *node, flags, pickLine, reference, snap,
                               useEdoTransform);
    else if (winner && body && kind == SnapEdgePoint && winner->edge >= 0)
        result =
            snapOnEdgeHit(*body, *winner, *scene, *node, flags, reference, snap, useEdoTransform);
    else if (winner && kind != SnapNone) {
        // A vertex, a hit on a body without faces to refine on, or an earlier kind that the
        // winning hit does not carry: the hit stands.
        point = body && winner->vertex >= 0 ? CVec3f(body->GetVertex(winner->vertex))
                                            : CVec3f(winner->point);
        result = kind;
    }
    if (result == SnapPerpendicularFoot)
        return result;
    scene->SetTempDirty(true);
    if (direction)
        *direction = snap.direction;
    return result;
}

int perpendicularFootOnFace(const vmk::CPolyhedronBody &body, int face, const CVec3f &reference,
                            CVec3f &point, CVec3f &foot)
{
    const vmk::CVec4 &c = body.GetFace(face)->PlaneCoef();
    const CVec3 r(reference);
    const CVec3 normal(c.x, c.y, c.z);
    const double f = normal.Dot(r) + c.w;
    if (std::abs(f) <= 0.001)
        return 0;
    const CVec3 onPlane = r - normal * (f / normal.LengthSq());
    if (vmk::PointBodyPosition(onPlane, body, g_snapTolerance) != vmk::kPointOnBoundary)
        return 0;
    return footWithinReach(onPlane, point, foot);
}

int perpendicularFootOnEdge(const vmk::CPolyhedronBody &body, const CVec3 &start, const CVec3 &end,
                            const CVec3f &reference, CVec3f &point, CVec3f &foot)
{
    const CVec3 r(reference);
    const CVec3 along = end - start;
    // A reference on the edge's line (to float precision) has no foot; a degenerate edge none
    // either. A reference just beside the line still has one.
    if (along.Cross(r - start).Length() <= kFloatTiny * along.Length() * (r - start).Length())
        return 0;
    const CVec3 u = along / along.Length();
    const CVec3 onLine = end + u * u.Dot(r - end);
    const vmk::ValuePosition position = vmk::PointBodyPosition(onLine, body, g_snapTolerance);
    if (position != vmk::kPointInside && position != vmk::kPointOnBoundary)
        return 0;
    return footWithinReach(onLine, point, foot);
}

void planeFromCoefficients(vmk::CPlane &plane, double a, double b, double c, double d)
{
    CVec3 point;
    if (std::abs(a) >= kTiny)
        point = {-d / a, 0, 0};
    else if (std::abs(b) >= kTiny)
        point = {0, -d / b, 0};
    else if (std::abs(c) >= kTiny)
        point = {0, 0, -d / c};
    plane.Create(point, {a, b, c});
}

bool planesIntersectionLine(const vmk::CPlane &plane, const vmk::CPlane &other, CVec3 &linePoint,
                            CVec3 &lineDirection)
{
    const CVec3 &n1 = plane.Normal();
    const CVec3 &n2 = other.Normal();
    const CVec3 cross = n1.Cross(n2);
    if (cross.Length() < kTiny)
        return false;
    lineDirection = cross / cross.Length();
    // The point a n1 + b n2 that lies in both planes.
    const double s1 = n1.Dot(plane.Origin()), s2 = n2.Dot(other.Origin());
    const double n11 = n1.Dot(n1), n12 = n1.Dot(n2), n22 = n2.Dot(n2);
    const double det = n11 * n22 - n12 * n12;
    const double a = (s1 * n22 - s2 * n12) / det;
    const double b = (s2 * n11 - s1 * n12) / det;
    linePoint = n1 * a + n2 * b;
    return true;
}

float planeValue(const CVec3f &point, float a, float b, float c, float d)
{
    return a * point.x + b * point.y + c * point.z + d;
}
