#pragma once

#include "PlotbaseGlobal.h"

// Whether a and b differ by at most the tolerance. A tolerance of exactly 0 stands for rounding
// relative to a: the larger of |a| * 1e-12 and 1e-12. The drawing's setters, its selection
// rectangle and its transform compare lengths, angles and scales with it.
PLOTBASE_EXPORT bool isNearlyEqual(double a, double b, double tolerance);
