#pragma once

#include <values/CVec3.h>

#include <gtest/gtest.h>

namespace fixtures {

// Each coordinate of actual lies within tolerance of expected's.
inline void expectNear(const vmk::CVec3 &actual, const vmk::CVec3 &expected,
                       double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace fixtures
