/*
 * Checks the locks and the condition variable of the utility library, plus tokenizing on two
 * threads at once. Ownership is probed from a second thread: onOtherThread runs a lambda there and
 * joins it, so a failed try-lock shows that the main thread still holds the lock. Tests with
 * longer-lived threads line them up through counters and yield loops instead of sleeps, and join
 * them before the objects they capture go out of scope.
 */
#include "Utility/ConditionVariable.h"
#include "Utility/CriticalSection.h"
#include "Utility/SemaphoreLock.h"
#include "Utility/UnlockGuard.h"
#include "Utility/vtStringList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

using namespace vtutil;
using Clock = std::chrono::steady_clock;

namespace {

// Runs f on another thread and gives its result.
template<typename F>
auto onOtherThread(F f)
{
    // The result is value-initialized and assigned later, so f must not return void; that is why a
    // lambda that only unlocks still returns 0.
    decltype(f()) result{};
    std::thread([&] { result = f(); }).join();
    return result;
}

void waitUntil(const std::atomic<int> &value, int wanted)
{
    while (value.load() < wanted)
        std::this_thread::yield();
}

} // namespace

TEST(SemaphoreLockTest, HolderLocksAgainAndReleasesAtTheLastUnlock)
{
    SemaphoreLock lock(1, 1);
    EXPECT_EQ(lock.lock(vtInfinite), vtWaitAcquired);
    // The only count is taken, yet the holder gets in with no waiting time: a second lock deepens
    // its hold, and two unlocks are then needed.
    EXPECT_EQ(lock.lock(0), vtWaitAcquired);
    EXPECT_EQ(onOtherThread([&] { return lock.lock(0); }), vtWaitTimeout);
    onOtherThread([&] {
        lock.unlock();
        return 0;
    }); // not the holder: nothing happens
    lock.unlock();
    EXPECT_EQ(onOtherThread([&] { return lock.lock(0); }), vtWaitTimeout);
    lock.unlock();
    EXPECT_EQ(onOtherThread([&] {
                  const int result = lock.lock(0);
                  lock.unlock();
                  return result;
              }),
              vtWaitAcquired);
}

TEST(SemaphoreLockTest, RawWaitAndRelease)
{
    SemaphoreLock semaphore(0, 2);
    const auto start = Clock::now();
    EXPECT_EQ(semaphore.waitRaw(20), vtWaitTimeout);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(20)); // waited its time
    int previous = -1;
    // Raises the count from 0 to 2 and reports the count before the release. One more would make
    // 3, past the maximum of 2, and is refused whole: two waits then succeed and the third times
    // out.
    EXPECT_TRUE(semaphore.releaseRaw(2, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(semaphore.releaseRaw(1, &previous)); // past the maximum
    EXPECT_FALSE(semaphore.releaseRaw(0));
    EXPECT_EQ(semaphore.waitRaw(0), vtWaitAcquired);
    EXPECT_EQ(semaphore.waitRaw(0), vtWaitAcquired);
    EXPECT_EQ(semaphore.waitRaw(0), vtWaitTimeout);

    // A thread waiting without limit gets what another releases.
    std::atomic<int> result{-2};
    // The release may come before or after this wait begins. Both orders pass, since the count
    // keeps a release until a wait takes it.
    std::thread waiter([&] { result = semaphore.waitRaw(vtInfinite); });
    EXPECT_TRUE(semaphore.releaseRaw(1));
    waiter.join();
    EXPECT_EQ(result.load(), vtWaitAcquired);
}

TEST(SemaphoreLockTest, ImpossibleCountsFail)
{
    const struct
    {
        int initial;
        int maximum;
    } cases[] = {{0, 0}, {2, 1}, {-1, 3}};
    for (const auto &c : cases) {
        SemaphoreLock lock(c.initial, c.maximum);
        EXPECT_EQ(lock.waitRaw(0), vtWaitFailed);
        // Even an unlimited wait has to come back with the failure here, or the test would hang.
        EXPECT_EQ(lock.lock(vtInfinite), vtWaitFailed);
        EXPECT_FALSE(lock.releaseRaw(1));
        lock.unlock(); // never held: nothing to do
    }
}

TEST(CriticalSectionTest, RecursiveEnterAndUnlockGuard)
{
    CriticalSection section;
    section.enter();
    EXPECT_TRUE(section.tryEnter());
    section.leave();
    EXPECT_FALSE(onOtherThread([&] { return section.tryEnter(); }));
    {
        // The guard works the other way round from a lock: it leaves the section when built and
        // enters it again at the closing brace, so the other thread gets in only within this
        // block.
        const UnlockGuard outside(section);
        EXPECT_TRUE(onOtherThread([&] {
            const bool entered = section.tryEnter();
            if (entered)
                section.leave();
            return entered;
        }));
    }
    EXPECT_FALSE(onOtherThread([&] { return section.tryEnter(); }));
    section.leave();
}

TEST(ConditionVariableTest, BroadcastWithoutWaitersReturnsAtOnce)
{
    ConditionVariable condition;
    condition.broadcast();
    condition.signal();
}

TEST(ConditionVariableTest, BroadcastWakesEveryWaiter)
{
    CriticalSection section;
    ConditionVariable condition;
    std::atomic<int> waiting{0};
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            section.enter();
            ++waiting; // counted in the section: it waits before the section is free again
            EXPECT_TRUE(condition.wait(section, vtInfinite));
            ++woken;
            section.leave();
        });
    }
    // Seeing 3 with the section held proves that each thread has given the section up inside wait.
    // A broadcast sent earlier could miss a thread not yet waiting and leave it blocked without
    // limit.
    for (;;) {
        section.enter();
        const bool allWaiting = waiting.load() == 3;
        section.leave();
        if (allWaiting)
            break;
        std::this_thread::yield();
    }
    condition.broadcast();
    for (std::thread &waiter : waiters)
        waiter.join();
    EXPECT_EQ(woken.load(), 3);
}

TEST(ConditionVariableTest, TimedWaitReturnsWithTheSectionHeld)
{
    CriticalSection section;
    ConditionVariable condition;
    section.enter();
    condition.signal(); // nobody waits: not kept for a later waiter
    const auto start = Clock::now();
    EXPECT_TRUE(condition.wait(section, 20)); // a time-out answers true
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_FALSE(onOtherThread([&] { return section.tryEnter(); }));
    section.leave();
}

TEST(ConditionVariableTest, ProducerAndConsumer)
{
    CriticalSection section;
    ConditionVariable condition;
    std::deque<int> queue;
    constexpr int count = 2000;
    long long sum = 0;
    std::thread consumer([&] {
        section.enter();
        for (int taken = 0; taken < count; ++taken) {
            // The queue is checked again after each wake-up, and items already queued are taken
            // without waiting. Pushing and signalling with the section held keeps an item from
            // slipping in between this check and the wait.
            while (queue.empty())
                condition.wait(section, vtInfinite);
            sum += queue.front();
            queue.pop_front();
        }
        section.leave();
    });
    for (int i = 1; i <= count; ++i) {
        section.enter();
        queue.push_back(i);
        condition.signal();
        section.leave();
    }
    consumer.join();
    EXPECT_EQ(sum, static_cast<long long>(count) * (count + 1) / 2);
}

TEST(TokenizeTest, ThreadsTokenizeAtTheSameTime)
{
    // strtok's hidden state would mix the two threads' texts.
    std::atomic<int> started{0};
    auto run = [&](const char *text, const char *expected) {
        // Each thread counts itself and spins until both are here, so that the 500 rounds overlap.
        ++started;
        waitUntil(started, 2);
        for (int i = 0; i < 500; ++i) {
            vtStringList tokens;
            std::string fields(text); // tokenize writes into its text
            tokenize(fields.data(), ",; ", tokens);
            EXPECT_STREQ(join(tokens, '|').text(), expected);
        }
    };
    std::thread first(run, "a,b;;c", "a|b|c");
    std::thread second(run, " x y  z ", "x|y|z");
    first.join();
    second.join();
}
