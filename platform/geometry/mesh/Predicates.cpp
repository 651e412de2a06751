#include "Predicates.h"

#include <cmath>

namespace vmk {
namespace {

// The rounded sum and its exact rounding error.
void twoSum(double a, double b, double &sum, double &error)
{
    sum = a + b;
    const double bVirtual = sum - a;
    const double aVirtual = sum - bVirtual;
    error = (a - aVirtual) + (b - bVirtual);
}

// The rounded product and its exact rounding error.
void twoProduct(double a, double b, double &product, double &error)
{
    product = a * b;
    error = std::fma(a, b, -product);
}

// Adds b to the expansion without rounding; the components stay ordered by magnitude and
// free of overlap, so the last non-zero one carries the sign of the whole.
void grow(double *expansion, int &size, double b)
{
    double q = b;
    for (int i = 0; i < size; ++i) {
        double sum, error;
        twoSum(q, expansion[i], sum, error);
        expansion[i] = error;
        q = sum;
    }
    expansion[size++] = q;
}

double exactOrient2d(const CVec2 &a, const CVec2 &b, const CVec2 &c)
{
    // ax by - ax cy - cx by - ay bx + ay cx + cy bx, each product split into two exact parts.
    const double terms[6][3] = {{a.x, b.y, 1},  {a.x, c.y, -1}, {c.x, b.y, -1},
                                {a.y, b.x, -1}, {a.y, c.x, 1},  {c.y, b.x, 1}};
    double expansion[12];
    int size = 0;
    for (const auto &term : terms) {
        double product, error;
        twoProduct(term[0], term[1], product, error);
        grow(expansion, size, term[2] * product);
        grow(expansion, size, term[2] * error);
    }
    for (int i = size - 1; i >= 0; --i)
        if (expansion[i] != 0.0)
            return expansion[i];
    return 0.0;
}

} // namespace

double Orient2d(const CVec2 &a, const CVec2 &b, const CVec2 &c)
{
    const double left = (a.x - c.x) * (b.y - c.y);
    const double right = (a.y - c.y) * (b.x - c.x);
    const double det = left - right;
    // Products of opposite signs (or a zero one) cannot cancel: the rounded difference has
    // the right sign. Axis-aligned outlines meet this case all the time.
    if ((left > 0 && right <= 0) || (left < 0 && right >= 0) || left == 0)
        return det;
    // The bound on the estimate's error for doubles (three roundings and a little).
    constexpr double kErrorBound = 3.3306690738754716e-16;
    if (std::abs(det) > kErrorBound * (std::abs(left) + std::abs(right)))
        return det;
    return exactOrient2d(a, b, c);
}

bool InsideRing(const std::vector<CVec2> &ring, const CVec2 &p)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const CVec2 &a = ring[i], &b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

} // namespace vmk
