#pragma once

#include "PlotbaseGlobal.h"

#include <CRefPtr.h>
#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <curves/CLoop.h>

#include <optional>
#include <vector>

// Curve construction, shortening, extension and comparison the drawing shares. Returned curves
// and loops are new; the holder frees them when it lets go.
namespace plotbase {

// The segment of the given length leaving p at the given angle (radians).
PLOTBASE_EXPORT vmk::CLine2d getPolarLine(const vmk::CVec2 &p, double angle, double length);
// The closed outline at half the width on each side of a line or an arc; null for other kinds.
PLOTBASE_EXPORT vmk::CRefPtr<vmk::CLoop> getLoopByCurveWithWidth(const vmk::CCurve2d &curve,
                                                                 double width);
PLOTBASE_EXPORT vmk::CRefPtr<vmk::CLoop> getLoopByBox(const vmk::CBox2 &box);
// Shortens a line or an arc by the lengths at its start and end, in place; nothing when the
// curve is not longer than both together.
PLOTBASE_EXPORT void xLinePortShrink(vmk::CCurve2d &curve, double startLen, double endLen);
// Kind 0: the line p1 -> p2; 1 to 4: the arc p1 -> p2 of radius value and that arc type; 5: the
// arc from p1 through p3 to p2; other kinds, or points that make no such curve: null.
PLOTBASE_EXPORT vmk::CRefPtr<vmk::CCurve2d> CreateCurve(const vmk::CVec2 &p1, const vmk::CVec2 &p2,
                                                        const vmk::CVec2 &p3, double value,
                                                        int kind);
// The arc from start to end of the radius (its magnitude) and arc type (1 to 4). Coincident
// ends give the full circle for the types of more than half a circle and an arc without sweep
// for the others, about the centre a chord running along +x would give: below the ends for
// types 2 and 3, above them for 1 and 4. No arc for an unknown arc type, a radius of 0, a value
// that is not finite, or a radius so large that the arc misses its ends in doubles.
PLOTBASE_EXPORT std::optional<vmk::CArc2d>
arcFromEnds(const vmk::CVec2 &start, const vmk::CVec2 &end, double radius, int arcType);
// The arc type arcFromEnds makes the arc again from: that of its bulge, and for an arc without
// sweep the one whose centre lies on the same side of its ends (1 above, 2 below).
PLOTBASE_EXPORT int arcTypeOf(const vmk::CArc2d &arc);
// A copy of a line or an arc moved sideways by the offset, to the left of its direction for a
// positive offset (an arc keeps its centre and changes its radius); null for other kinds and
// for an arc the offset would turn inside out.
PLOTBASE_EXPORT vmk::CRefPtr<vmk::CCurve2d> offsetCurve(const vmk::CCurve2d &curve, double offset);
// A line grows at both ends by the larger side of the box; an arc becomes its full circle.
PLOTBASE_EXPORT void ExtentCurve(vmk::CCurve2d &curve, const vmk::CBox2 &box);
// Two lines pointing the same way within angleTol, or two arcs whose centres are within distTol.
PLOTBASE_EXPORT bool IsParallel(const vmk::CCurve2d &a, const vmk::CCurve2d &b, double angleTol,
                                double distTol);
// Where the two curves meet; a curve whose flag is set takes part extended across both curves'
// box (a line at both ends, an arc to its full circle).
PLOTBASE_EXPORT std::vector<vmk::CVec2> Intersect(const vmk::CCurve2d &a, bool extendA,
                                                  const vmk::CCurve2d &b, bool extendB);
PLOTBASE_EXPORT vmk::CVec2 ClosestPointTo(const vmk::CCurve2d &curve, const vmk::CVec2 &p);
// The turn by angle (radians, anticlockwise) about the axis (0, 0, 1) through centre, for the
// row-vector convention of the geometry's matrices.
PLOTBASE_EXPORT vmk::CMatrix4 rotationAbout(const vmk::CVec2 &centre, double angle);

} // namespace plotbase
