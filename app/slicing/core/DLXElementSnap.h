// Snapping of a point picked on an element to the element's geometry: a vertex, an edge, a
// face, an edge's midpoint, the foot of a perpendicular from a reference point, or where the
// element meets a neighbouring element. The main view and the slice viewer call it after their
// own snapping; their commands decide what a snap kind means to them.
#pragma once

#include <values/CVec3.h>

namespace vmk {
class CBooleanOperate;
class CLine3d;
class CPlane;
class CPolyhedronBody;
class CSceneNode;
class CViewer;
} // namespace vmk

// Bits of the snap flags. A vertex hit always snaps.
enum DLXSnapFlag : int {
    SnapCross = 2,         // where the element meets a neighbour
    SnapMiddle = 4,        // an edge's midpoint
    SnapFace = 16,         // a face hit alone snaps; intersection lines with neighbours too
    SnapPerpendicular = 32 // the foot of the perpendicular from the reference point
};

// What a snapped point is. The views use 4 to 6 for their axis-grid snaps.
enum DLXSnapKind : int {
    SnapNone = 0,
    SnapFacePoint = 1,
    SnapEdgePoint = 2,
    SnapVertex = 3,
    SnapIntersection = 7,
    SnapEdgeMidpoint = 8,
    SnapIntersectionLine = 9,
    SnapPerpendicularFoot = 10
};

// The world size of 5 pixels at the picked point. Setting it gives the snapping engine the
// same distance epsilon; the engine serves snapping alone.
float snapTolerance();
void setSnapTolerance(float tolerance);
vmk::CBooleanOperate &snappingBooleanOperate();

// Snaps `point` (in/out) picked on `node`, which must be an element's solid node with one body.
// pickLine runs along the pick ray from its near point to its far point; rayOrigin is the
// camera position, rayDirection the unit pick direction. With useEdoTransform the transform
// the open project's model data keeps for the node's EDO is applied after the node's. Answers
// the snap kind (SnapNone: point unchanged); `direction` receives the face normal, edge or
// intersection line direction of the snap, (0, 0, 0) otherwise.
// An element stored as a boundary body snaps to the face, edge or vertex hit with the hit point
// and no refinement.
int snapPointOnElement(vmk::CSceneNode *node, vmk::CViewer *viewer, int flags,
                       const vmk::CLine3d &pickLine, const vmk::CVec3f &rayOrigin,
                       const vmk::CVec3f &rayDirection, vmk::CVec3f &point, bool useEdoTransform,
                       const vmk::CVec3f *reference, vmk::CVec3f *direction);

// The foot of the perpendicular from `reference` on a face (or on the line of an edge) of the
// body: 0 when there is none (the reference lies on the plane or the line, or the foot is off
// the body), 3 when it lies within 1.733 tolerances of `point` (which then becomes the foot),
// else 2. `foot` receives it in both latter cases.
int perpendicularFootOnFace(const vmk::CPolyhedronBody &body, int face,
                            const vmk::CVec3f &reference, vmk::CVec3f &point, vmk::CVec3f &foot);
int perpendicularFootOnEdge(const vmk::CPolyhedronBody &body, const vmk::CVec3 &start,
                            const vmk::CVec3 &end, const vmk::CVec3f &reference, vmk::CVec3f &point,
                            vmk::CVec3f &foot);

// The plane a x + b y + c z + d = 0; a zero normal leaves the plane as it was.
void planeFromCoefficients(vmk::CPlane &plane, double a, double b, double c, double d);
// The line where two planes meet: false for parallel planes.
bool planesIntersectionLine(const vmk::CPlane &plane, const vmk::CPlane &other,
                            vmk::CVec3 &linePoint, vmk::CVec3 &lineDirection);
float planeValue(const vmk::CVec3f &point, float a, float b, float c, float d);
