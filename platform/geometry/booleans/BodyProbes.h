#pragma once

#include <curves/CPositionJudge.h>
#include <values/CVec3.h>

#include <vector>

namespace vmk {

class CBrepBody;
class CCoedgeList;
class CCurve3d;
class CPlane;
class CPolyhedronBody;

// Where a curve passes through a body's surface.
struct CCurveBodyIntersection
{
    CVec3 point;
    // How far along the curve, from 0 at its start to 1 at its end.
    double fraction = 0.0;
    // The face passed through (the first one when it passes through an edge).
    int face = -1;
};

// Where a straight line meets a body's surface, with the parts of the surface it meets: the
// face, and the loop and edge or the vertex of that face when the hit lies within the epsilon
// of them (-1 otherwise). The parameter counts along the line as its caller gave it.
struct CLineBodyHit
{
    double parameter = 0.0;
    int face = -1;
    int loop = -1;
    int edge = -1;
    int vertex = -1;
    CVec3 point;
};

// The hits of the line origin + t * direction, tMin <= t <= tMax, with the body's faces: where
// it passes through a face or within epsilon of its boundary. A line lying in a face's plane
// meets nothing of that face. Ordered by the parameter; every face met counts once.
std::vector<CLineBodyHit> LineBodyHits(const CVec3 &origin, const CVec3 &direction, double tMin,
                                       double tMax, const CPolyhedronBody &body, double epsilon);

// The points where the curve crosses the body's faces, ordered along the curve; points closer
// than epsilon count once. Arcs are followed in short chords.
std::vector<CCurveBodyIntersection> CurveBodyHits(const CCurve3d &curve,
                                                  const CPolyhedronBody &body, double epsilon);

// The body's section by the plane as closed chains of lines in the plane's coordinates,
// anticlockwise about its normal around solid material. A face lying in the plane gives its
// own loops. False when the cut edges do not close.
bool PlaneSection(const CPolyhedronBody &body, const CPlane &plane, double epsilon,
                  std::vector<CCoedgeList *> &loops);

// Where a point lies against the body: on its boundary within tolerance of a face (its edges
// and corners included), otherwise inside or outside by the winding of the faces about the
// point. An open surface encloses nothing: off its faces every point is outside.
ValuePosition PointBodyPosition(const CVec3 &point, const CPolyhedronBody &body, double tolerance);
// The same for a boundary body, over its faces that have an area.
ValuePosition PointBodyPosition(const CVec3 &point, const CBrepBody &body, double tolerance);

} // namespace vmk
