// A thread made idle runs under the system's idle policy; the thread that started it keeps its
// own.
#include "ThreadPriority.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <thread>

namespace {

int currentPolicy()
{
    int policy = -1;
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    return policy;
}

TEST(ThreadPriority, OnlyTheCallingThreadBecomesIdle)
{
    const int before = currentPolicy();
    bool made = false;
    int policy = -1;
    std::thread worker([&] {
        made = vmk::makeCurrentThreadIdle();
        policy = currentPolicy();
    });
    worker.join();
    ASSERT_TRUE(made);
    EXPECT_EQ(policy, SCHED_IDLE);
    EXPECT_EQ(currentPolicy(), before);
    EXPECT_NE(before, SCHED_IDLE);
}

} // namespace
