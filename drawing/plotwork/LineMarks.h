#pragma once

#include <CRefPtr.h>
#include <curves/CArc2d.h>
#include <curves/CLine2d.h>

#include <cstdint>
#include <vector>

// Styles of the mark at an end of a line-like item: a 32-bit value (one byte in the stream), so
// a style outside 1-5 stays what it was set to and draws no mark.
enum EnMarkStyle : std::int32_t {
    msNone = 0,
    msArrow = 1, // filled arrow head, its tip on the end point
    msDot = 2,   // filled dot centred on the end point
    msSlash = 3, // short stroke through the end point at 45 degrees to the curve
    msHook = 4,  // half circle to one side, then a short leg back along the curve
    msBend = 5   // leg from the end point square to the curve
};

// The geometry of the marks at the start (atStart) or end of a curve, for a mark size s in world
// units (its sign picks the side of hooks, bends and slashes).
namespace linemarks {

// The three sides of the arrow head: tip -> W1, W1 -> W2, W2 -> tip.
std::vector<vmk::CLine2d> makeArrowLines(const vmk::CCurve2d &curve, bool atStart, int s,
                                         int lineWidth);
vmk::CLine2d makeSlashLine(const vmk::CCurve2d &curve, bool atStart, int s);
// The half circle from the end point and the leg back along the curve.
struct Hook
{
    vmk::CArc2d arc;
    vmk::CLine2d leg;
};
Hook makeHookCurves(const vmk::CCurve2d &curve, bool atStart, int s);
vmk::CLine2d makeBendLine(const vmk::CCurve2d &curve, bool atStart, int s);

} // namespace linemarks
