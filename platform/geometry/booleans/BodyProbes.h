#pragma once

#include <curves/CurvePosition.h>
#include <values/CVec3.h>

#include <vector>

namespace vmk {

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
PointPosition PointBodyPosition(const CVec3 &point, const CPolyhedronBody &body, double tolerance);

} // namespace vmk
