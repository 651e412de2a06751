#pragma once

#include <values/CBox2.h>

namespace vmk {

class CCurve2d;
class CLoop;

// Makes closed loops from curves and boxes.
class GLoopBuilder
{
public:
    // The closed outline at halfWidth on each side of a line or an arc, ends cut square; a new
    // loop the caller frees, or null for other curve kinds, a negative or non-finite half width,
    // or a zero-length curve without width. A zero-length line with width gives the square
    // around its point; an arc whose inner side would pass its centre ends its inner side at the
    // centre.
    static CLoop *CreateLoop(const CCurve2d &curve, double halfWidth);
    // The closed anticlockwise rectangle of the box; a new loop the caller frees.
    static CLoop *CreateRect(const CBox2 &box);
};

} // namespace vmk
