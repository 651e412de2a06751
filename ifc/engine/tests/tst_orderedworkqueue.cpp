/*
 * Checks a queue that takes work in two parts: a work callable that may run on another thread, and
 * a finish callable that runs in submission order once its work is done. Submitting fills batches,
 * a window limits how many may be unfinished, and draining completes what is left. The finish
 * callables change plain counters and vectors that the submitting thread also reads without a
 * lock, so these tests depend on the two never overlapping. The parameterised cases repeat the
 * same checks with and without workers, and the Linux cases look at which threads are used.
 */
#include "enumeration/OrderedWorkQueue.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <dirent.h>
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using Stepweave::OrderedWorkQueue;

namespace {

struct QueueShape
{
    // Zero workers means that the work runs on the submitting thread.
    unsigned workers;
    size_t batchSize;
    // Counted in batches, not pieces: a window of 4 with batches of 16 allows 64 unfinished
    // pieces.
    size_t window;
};

class OrderedWorkQueueTest : public ::testing::TestWithParam<QueueShape>
{};

// Later pieces are made cheaper than earlier ones, so that workers finish them first.
void workFor(int piece, int pieces)
{
    // The delay falls in steps of 50 microseconds and starts again every seven pieces: of 200,
    // piece 0 sleeps 200, piece 4 not at all and piece 5 sleeps 300.
    std::this_thread::sleep_for(std::chrono::microseconds((pieces - piece) % 7 * 50));
}

} // namespace

TEST_P(OrderedWorkQueueTest, FinishesInSubmissionOrderAfterEachWork)
{
    constexpr int kPieces = 200;
    // Sized in advance so that each work writes an element of its own; growing the vector from
    // several threads would be a data race.
    std::vector<int> results(kPieces, -1);
    std::vector<int> finished;
    {
        OrderedWorkQueue queue(GetParam().workers, GetParam().batchSize, GetParam().window);
        for (int i = 0; i < kPieces; ++i) {
            queue.submit(
                [&results, i] {
                    workFor(i, kPieces);
                    results[static_cast<size_t>(i)] = i * i;
                },
                [&results, &finished, i] {
                    // A failed assertion leaves only this callable, so the piece is missing from
                    // the list and the size check after the block fails too.
                    ASSERT_EQ(results[static_cast<size_t>(i)], i * i);
                    finished.push_back(i);
                });
        }
        queue.drain();
    }
    ASSERT_EQ(finished.size(), static_cast<size_t>(kPieces));
    for (int i = 0; i < kPieces; ++i)
        EXPECT_EQ(finished[static_cast<size_t>(i)], i);
}

TEST_P(OrderedWorkQueueTest, ThrowsAWorkFailureInItsTurnAfterTheEarlierFinishes)
{
    // With batches of 16 this piece sits in the middle of the batch 32 to 47, so the pieces 32 to
    // 36 must still finish although their batch contains a failure.
    constexpr int kFailing = 37;
    std::vector<int> finished;
    OrderedWorkQueue queue(GetParam().workers, GetParam().batchSize, GetParam().window);
    // The exception may surface from a later submit or only from drain, depending on the shape, so
    // both are covered by one callable.
    auto submitAll = [&] {
        for (int i = 0; i < 100; ++i) {
            queue.submit(
                [i] {
                    if (i == kFailing)
                        throw std::runtime_error("bad body");
                },
                [&finished, i] { finished.push_back(i); });
        }
        queue.drain();
    };
    EXPECT_THROW(submitAll(), std::runtime_error);
    ASSERT_EQ(finished.size(), static_cast<size_t>(kFailing));
    for (int i = 0; i < kFailing; ++i)
        EXPECT_EQ(finished[static_cast<size_t>(i)], i);
}

TEST_P(OrderedWorkQueueTest, KeepsAtMostTheWindowOfBatchesUnfinished)
{
    const QueueShape shape = GetParam();
    std::atomic<int> worked{0};
    int finished = 0;
    int mostUnfinished = 0;
    OrderedWorkQueue queue(shape.workers, shape.batchSize, shape.window);
    for (int i = 0; i < 300; ++i) {
        queue.submit([&worked] { ++worked; }, [&finished] { ++finished; });
        // After piece i has been submitted, i + 1 are in, and those not yet finished are the
        // backlog. It is sampled after each submit, when it is at its largest.
        mostUnfinished = std::max(mostUnfinished, i + 1 - finished);
    }
    queue.drain();
    EXPECT_EQ(finished, 300);
    EXPECT_EQ(worked.load(), 300);
    EXPECT_LE(static_cast<size_t>(mostUnfinished), shape.window * shape.batchSize);
}

// The shapes run from one piece at a time on the caller to a window of 64 batches of 5, which
// holds 320 pieces and so never fills with the 300 submitted above.
INSTANTIATE_TEST_SUITE_P(Shapes, OrderedWorkQueueTest,
                         ::testing::Values(QueueShape{0, 1, 1}, QueueShape{0, 16, 4},
                                           QueueShape{1, 1, 2}, QueueShape{3, 1, 8},
                                           QueueShape{4, 16, 4}, QueueShape{7, 5, 64}));

TEST(OrderedWorkQueue, DroppingTheQueueWaitsForRunningWorkAndFinishesNothingOutOfTurn)
{
    // Declared ahead of the queue because running work still touches them while the queue is being
    // destroyed.
    std::atomic<int> started{0};
    std::atomic<int> completed{0};
    std::vector<int> finished;
    {
        // A window of 1000 never holds up the 50 submits, and drain is left out, so the queue is
        // destroyed with work probably outstanding.
        OrderedWorkQueue queue(2, 1, 1000);
        for (int i = 0; i < 50; ++i) {
            queue.submit(
                [&started, &completed] {
                    ++started;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    ++completed;
                },
                [&finished, i] { finished.push_back(i); });
        }
    }
    // Equal counts show that no work was cut off halfway; they need not reach 50.
    EXPECT_EQ(started.load(), completed.load());
    // Any number may have finished, but they must be the first ones without a gap.
    for (size_t i = 0; i < finished.size(); ++i)
        EXPECT_EQ(finished[i], static_cast<int>(i));
}

#ifdef __linux__
namespace {

// The threads of this process.
int threadCount()
{
    int count = 0;
    if (DIR *tasks = opendir("/proc/self/task")) {
        // Each thread has an entry named by its number; the test on the first character skips "."
        // and "..".
        while (const dirent *entry = readdir(tasks))
            count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

} // namespace

// Threads start only for work that waits for them: a walk with nothing or little to do (a file
// that is refused, a small one) runs on the caller alone.
TEST(OrderedWorkQueue, StartsWorkersOnlyForWorkThatWaits)
{
    const int before = threadCount();
    const std::thread::id caller = std::this_thread::get_id();
    {
        OrderedWorkQueue idle(7, 16, 64);
        idle.drain();
        EXPECT_EQ(threadCount(), before);
    }
    std::vector<std::thread::id> ranOn;
    {
        OrderedWorkQueue small(7, 16, 64);
        // Five pieces never fill a batch of 16, so they wait for drain, which runs them on the
        // caller. The unlocked push_back relies on that.
        for (int i = 0; i < 5; ++i)
            small.submit([&ranOn] { ranOn.push_back(std::this_thread::get_id()); }, [] {});
        small.drain();
        EXPECT_EQ(threadCount(), before);
    }
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(5, caller));

    std::atomic<int> offCaller{0};
    OrderedWorkQueue busy(3, 1, 64);
    // With batches of one, every piece is a full batch at once and goes to a worker. The
    // comparison adds 1 for each piece run off the caller.
    for (int i = 0; i < 64; ++i)
        busy.submit([&offCaller, caller] { offCaller += std::this_thread::get_id() != caller; },
                    [] {});
    busy.drain();
    EXPECT_EQ(offCaller.load(), 64) << "work that waits goes to workers";
    EXPECT_LE(threadCount(), before + 3);
}

// A process held to fewer processors than the machine has gets workers for those only; held to
// one, the work runs inline instead of switching between threads that cannot run side by side.
TEST(OrderedWorkQueue, DefaultWorkersFollowTheProcessorsTheThreadMayRunOn)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    // The mask is narrowed only long enough to take the count and restored before any expectation
    // on it, so the tests that follow do not stay confined to one processor.
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned heldToOne = OrderedWorkQueue::defaultWorkerCount();
    ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(heldToOne, 0u);
    // The caller counts as one of at most 16 threads: 8 allowed processors give 7 workers, 32 give
    // 15 and a single one gives none.
    EXPECT_EQ(OrderedWorkQueue::defaultWorkerCount(),
              std::min(unsigned(CPU_COUNT(&allowed)), 16u) - 1);
}
#endif
