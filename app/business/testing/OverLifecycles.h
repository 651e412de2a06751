// Parameterised suites over both project lifecycles: each test runs on a new project and on one
// that was saved, closed and opened again.
#pragma once

#include "ProjectLifecycle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace businesstest {

inline std::string lifecycleName(const ::testing::TestParamInfo<ProjectLifecycle> &info)
{
    return info.param == ProjectLifecycle::New ? "New" : "Reopened";
}

inline void PrintTo(ProjectLifecycle lifecycle, std::ostream *out)
{
    *out << (lifecycle == ProjectLifecycle::New ? "new project" : "reopened project");
}

// Fixture over both lifecycles: the fixture asks lifecycle() when it opens its project.
template<class Fixture>
class OverLifecycles : public Fixture, public ::testing::WithParamInterface<ProjectLifecycle>
{
protected:
    ProjectLifecycle lifecycle() const override { return this->GetParam(); }
};

} // namespace businesstest

// Runs every TEST_P of the suite on a new and on a reopened project.
#define INSTANTIATE_OVER_LIFECYCLES(Suite)                                                        \
    INSTANTIATE_TEST_SUITE_P(Lifecycles, Suite,                                                    \
                             ::testing::ValuesIn(::businesstest::kProjectLifecycles),              \
                             ::businesstest::lifecycleName)
