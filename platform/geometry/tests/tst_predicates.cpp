#include <mesh/Predicates.h>

#include <cmath>
#include <gtest/gtest.h>

using vmk::CVec2;
using vmk::Orient2d;

TEST(Orient2d, SignsAreExactWhereRoundingWouldLie)
{
    struct Case
    {
        const char *name;
        CVec2 a, b, c;
        int sign;
    };
    // Points on the line y = x a tiny step apart: the naive formula rounds these to zero or
    // to the wrong side.
    const double e = std::ldexp(1.0, -52);
    const Case cases[] = {
        {"plain anticlockwise", {0, 0}, {1, 0}, {0, 1}, 1},
        {"plain clockwise", {0, 0}, {0, 1}, {1, 0}, -1},
        {"exactly collinear", {0.1, 0.1}, {0.3, 0.3}, {12, 12}, 0},
        {"one ulp left of the line", {0.5, 0.5}, {12, 12}, {24, 24 + 24 * e}, 1},
        {"one ulp right of the line", {0.5, 0.5}, {12, 12}, {24, 24 - 24 * e}, -1},
        {"far from the origin", {1e15, 1e15}, {1e15 + 1, 1e15}, {1e15, 1e15 + 1}, 1},
        {"on one axis-aligned line", {2, 7}, {5, 7}, {-3, 7}, 0},
        {"products of opposite signs", {0, 0}, {1, -1}, {-1, -1}, -1},
    };
    for (const Case &c : cases) {
        const double value = Orient2d(c.a, c.b, c.c);
        EXPECT_EQ((value > 0) - (value < 0), c.sign) << c.name;
        // The order of the points decides only the sign.
        const double turned = Orient2d(c.b, c.c, c.a);
        EXPECT_EQ((turned > 0) - (turned < 0), c.sign) << c.name;
        const double swapped = Orient2d(c.b, c.a, c.c);
        EXPECT_EQ((swapped > 0) - (swapped < 0), -c.sign) << c.name;
    }
}
