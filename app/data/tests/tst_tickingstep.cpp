// A long step without progress of its own runs on a worker thread while the caller's ticks keep
// coming: its result and its exception reach the caller, and no tick runs off the caller's
// thread.
#include "DLXTickingStep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

// The step ends only once it has seen that many ticks: the ticks come while it runs.
struct TickingCase
{
    const char *name;
    int ticksToWaitFor;
    bool result;
};

class TickingStepTest : public ::testing::TestWithParam<TickingCase>
{};

TEST_P(TickingStepTest, TicksOnTheCallersThreadWhileTheStepRunsAndAnswersItsResult)
{
    const TickingCase &which = GetParam();
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> ticks{0};
    std::thread::id stepThread;
    bool tickedElsewhere = false;
    const bool result = DLXTickingStep::run(
        [&] {
            stepThread = std::this_thread::get_id();
            while (ticks.load() < which.ticksToWaitFor)
                std::this_thread::yield();
            return which.result;
        },
        [&] {
            tickedElsewhere = tickedElsewhere || std::this_thread::get_id() != caller;
            ++ticks;
        },
        1);
    EXPECT_EQ(result, which.result);
    EXPECT_NE(stepThread, caller);
    EXPECT_GE(ticks.load(), which.ticksToWaitFor);
    EXPECT_FALSE(tickedElsewhere);
}

INSTANTIATE_TEST_SUITE_P(Steps, TickingStepTest,
                         ::testing::Values(TickingCase{"QuickSuccess", 0, true},
                                           TickingCase{"QuickFailure", 0, false},
                                           TickingCase{"LongSuccess", 3, true},
                                           TickingCase{"LongFailure", 3, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TickingStep, TheStepsExceptionReachesTheCaller)
{
    std::atomic<int> ticks{0};
    EXPECT_THROW(DLXTickingStep::run(
                     [&]() -> bool {
                         while (ticks.load() < 2)
                             std::this_thread::yield();
                         throw std::runtime_error("disk full");
                     },
                     [&] { ++ticks; }, 1),
                 std::runtime_error);
}

TEST(TickingStep, ATickThatThrowsLeavesNoStepRunning)
{
    std::atomic<bool> stepEnded{false};
    std::atomic<bool> tickThrew{false};
    EXPECT_THROW(DLXTickingStep::run(
                     [&] {
                         while (!tickThrew.load())
                             std::this_thread::yield();
                         stepEnded = true;
                         return true;
                     },
                     [&] {
                         tickThrew = true;
                         throw std::runtime_error("the bar went away");
                     },
                     1),
                 std::runtime_error);
    // The step had ended by the time the exception came out.
    EXPECT_TRUE(stepEnded.load());
}

} // namespace
