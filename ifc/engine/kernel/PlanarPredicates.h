// Planar measures and predicates the kernel shares between face splitting, point
// classification and triangulation. Faces are looked at in 2D by dropping the axis of their
// normal's largest component; tolerances are the kernel's 1e-4.
#pragma once

#include "EdgesByVertex.h"
#include "Polyhedron.h"

namespace Stepweave {

// 2D box: minimum u, minimum v, maximum u, maximum v.
using Box2d = std::array<double, 4>;

enum PolygonPosition : int {
    kOutsidePolygon = 0,
    kInsidePolygon = 1,
    kOnPolygonEdge = 2,
    kOnPolygonVertex = 3 // at a corner or the end of a horizontal span
};

// The axis dropped for a face with this normal: z when its component is the largest, else y
// when larger than x, else x.
int projectionAxis(const Vector3 &normal);
// Whether the dropped component is negative (the projection sees the face from behind).
bool projectionReversed(const Vector3 &normal);
// Axis 0 gives (y, z), 1 gives (z, x), 2 gives (x, y); these keep the orientation seen from the
// positive side of the dropped axis. Any other axis gives (0, 0).
Point2d projectPoint(const Vector3 &p, int axis);

PolygonPosition pointInPolygon2d(const Polygon2d &polygon, const Point2d &p);
// Where p lies against the box for a ray cast towards +u: 0 the ray cannot meet the box, 1 the
// point lies before it, 2 inside (all within tolerance).
int boxRelation2d(const Box2d &box, const Point2d &p, double tolerance);
// Positive when the polygon runs counter-clockwise.
double signedArea2d(const Polygon2d &polygon);

// Newell's normal of the loop, unit length unless no longer than 1e-12.
Vector3 newellNormal(const PolyhedronLoop &loop);
// Twice the area the projected loop encloses.
double loopArea2d(const PolyhedronLoop &loop, int axis);

// ((p2 - p1) x (p3 - p2)) . normal > 5e-7: turning left seen from the normal's side.
bool isLeftTurn(const Vector3 &p1, const Vector3 &p2, const Vector3 &p3, const Vector3 &normal);
// Two consecutive pieces p1-p2, p2-p3 of a line that run back over each other.
bool turnsBack(const Vector3 &p1, const Vector3 &p2, const Vector3 &p3);

// Of the edges leaving incoming's end, the sharpest left turn seen from the side the face
// normal points to (projected by axis, mirrored when seen from behind). Traced edges and the
// edge straight back are passed over; when all are, the last one looked at.
PolyhedronEdge *chooseNextEdge(const EdgeRange &candidates, const PolyhedronEdge &incoming,
                               int axis, bool mirrored);
// The loops visit the same corners (within 1e-4), q forwards or backwards from where p starts.
bool loopsCoincide(const PolyhedronLoop &p, const PolyhedronLoop &q, bool inSameDirection);
// Whether the loop lies in the polygon, judged by the first edge midpoint off its boundary.
bool loopInsidePolygon(const PolyhedronLoop &loop, const Polygon2d &polygon, int axis);
// A point strictly inside the face, from its first convex corner whose triangle holds no other
// vertex of the face (else between that vertex and the corner); a corner when none qualifies.
Vector3 faceInteriorPoint(const PolyhedronFace &face);
// The face's vertex nearest to p2 inside the triangle p1 p2 p3, or nullptr.
const PolyhedronVertex *nearestVertexInTriangle(const PolyhedronFace &face,
                                                const PolyhedronVertex *p1,
                                                const PolyhedronVertex *p2,
                                                const PolyhedronVertex *p3);

} // namespace Stepweave
