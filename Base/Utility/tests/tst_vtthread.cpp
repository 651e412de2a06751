/*
 * Takes the thread class through its life: created held at a gate, let go by resume, waited for
 * and destroyed. Each test hands a Work to the thread; its release flag keeps doWork running for
 * as long as a test needs, and its runs count tells whether the function got to its end. The Work
 * is declared before the thread so that it outlives it.
 */
#include "Utility/vtThreadWin32.h"
#include "Utility/vtWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>

using namespace vtutil;

namespace {

struct Work
{
    std::atomic<int> runs{0};
    std::atomic<bool> release{true}; // the function returns once this holds
};

unsigned doWork(void *data)
{
    auto *work = static_cast<Work *>(data);
    while (!work->release.load())
        std::this_thread::yield();
    ++work->runs;
    return 7;
}

std::unique_ptr<vtThreadWin32> makeThread(Work &work, std::size_t stackSize = 0)
{
    return std::make_unique<vtThreadWin32>(stackSize, doWork, &work);
}

} // namespace

TEST(vtThreadTest, CreatedSuspendedWaitsUntilResume)
{
    Work work;
    auto thread = makeThread(work);
    EXPECT_NE(thread->nativeHandle(), 0u);
    EXPECT_FALSE(thread->wait(0));
    EXPECT_FALSE(thread->wait(30)); // still held at its gate however long it is given
    EXPECT_EQ(work.runs.load(), 0);

    // The answer is the number of holds before the call: 1 the first time, 0 when the thread is
    // already let go, and -1 once the handle is gone.
    EXPECT_EQ(thread->resume(), 1);
    EXPECT_EQ(thread->resume(), 0);
    EXPECT_TRUE(thread->wait(vtInfinite));
    EXPECT_EQ(work.runs.load(), 1);

    // Waited for: the handle is gone.
    EXPECT_FALSE(thread->wait(0));
    EXPECT_EQ(thread->resume(), -1);
    EXPECT_EQ(thread->nativeHandle(), 0u);
}

TEST(vtThreadTest, WaitTimesOutWhileTheFunctionRuns)
{
    Work work;
    work.release = false;
    auto thread = makeThread(work);
    thread->resume();
    EXPECT_FALSE(thread->wait(10));
    work.release = true;
    EXPECT_TRUE(thread->wait(vtInfinite));
    EXPECT_EQ(work.runs.load(), 1);
}

TEST(vtThreadTest, DestructorWaitsForARunningThread)
{
    Work work;
    work.release = false;
    auto thread = makeThread(work, 256 * 1024);
    thread->resume();
    // The flag may be set before or after reset begins to wait. Without this thread reset would
    // block for good, since the destructor waits until doWork returns.
    std::thread releaser([&] { work.release = true; });
    thread.reset();
    EXPECT_EQ(work.runs.load(), 1);
    releaser.join();
}

TEST(vtThreadTest, DestroyingANeverResumedThreadDoesNotRunIt)
{
    Work work;
    vtThread *thread = createThread(0, doWork, &work);
    // Destroying has to end a thread still held at its gate without calling doWork, so runs stays
    // 0.
    destroyThread(thread);
    destroyThread(nullptr);
    EXPECT_EQ(work.runs.load(), 0);
}

// A stack size the system would refuse as too small gets the smallest it allows: the thread runs.
TEST(vtThreadTest, AnyStackSizeASystemCanGiveRuns)
{
    for (const std::size_t stackSize : {std::size_t(1), std::size_t(4096), std::size_t(8192),
                                        std::size_t(16385), std::size_t(1) << 20}) {
        Work work;
        auto thread = makeThread(work, stackSize);
        EXPECT_EQ(thread->resume(), 1) << stackSize;
        EXPECT_TRUE(thread->wait(vtInfinite)) << stackSize;
        EXPECT_EQ(work.runs.load(), 1) << stackSize;
    }
}

TEST(vtThreadTest, FailedCreation)
{
    Work work;
    // No system gives a thread a stack this large.
    auto thread = makeThread(work, std::numeric_limits<std::size_t>::max() / 2);
    EXPECT_EQ(thread->nativeHandle(), 0u);
    EXPECT_EQ(thread->resume(), -1);
    EXPECT_FALSE(thread->wait(0));
    // With no thread behind the object, even an unlimited wait comes back with false instead of
    // blocking.
    EXPECT_FALSE(thread->wait(vtInfinite));
    EXPECT_EQ(thread->priority(), 1);
    thread.reset();
    EXPECT_EQ(work.runs.load(), 0);
}

TEST(vtThreadTest, PriorityIsStored)
{
    Work work;
    auto thread = makeThread(work);
    EXPECT_EQ(thread->priority(), 1);
    for (int priority : {0, 2, 5}) {
        // Set while the thread is still held at its gate; the value is read back as given, and
        // before the first call it is 1.
        thread->setPriority(priority);
        EXPECT_EQ(thread->priority(), priority);
    }
    thread->resume();
    EXPECT_TRUE(thread->wait(vtInfinite));
}
