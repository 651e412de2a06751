// Where a point lies on a drawn part of an axis: the axis within its row, the drawn segment,
// and the curve parameter there.
#pragma once

#include <CRefPtr.h>
#include <curves/CCurve2d.h>
#include <values/Tolerance.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

struct AxisIntersection
{
    int axisIndex = 0;
    int segmentIndex = 0;
    vmk::CRefPtr<vmk::CCurve2d> curve;
    double parameter = 0.0;
};

// One slot per grid row (0 upper, 1 lower, 2 left, 3 right).
using AxisHits = std::array<std::optional<AxisIntersection>, 4>;

// A point this close to a drawn segment lies on it.
constexpr double kPointOnAxis = 0.01;

// Two curve parameters (or positions) that name the same point of an axis.
inline bool sameAxisParameter(double a, double b)
{
    const double tolerance =
        vmk::g_DistEpsilon > 0 ? vmk::g_DistEpsilon : std::max(1e-12, 1e-12 * std::fabs(a));
    return std::fabs(a - b) <= tolerance;
}
