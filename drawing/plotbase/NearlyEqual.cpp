/*
 * Compares two doubles by absolute difference; a NaN operand gives false.
 */
#include "NearlyEqual.h"

#include <algorithm>
#include <cmath>

bool isNearlyEqual(double a, double b, double tolerance)
{
    if (tolerance == 0.0)
        tolerance = std::max(std::abs(a * 1e-12), 1e-12);
    return std::abs(a - b) <= tolerance;
}
