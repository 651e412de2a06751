// Runs pieces of work on worker threads and finishes each on the caller's thread in the order
// they were handed in: the caller sees its results in a fixed order and never has to lock
// anything, while the heavy part runs side by side. Without workers the work runs inline.
// Workers start as batches wait for them, so a walk with little or nothing to do (a file that
// is refused) starts no thread at all.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Stepweave {

class OrderedWorkQueue
{
public:
    using Task = std::function<void()>;

    // Up to `workers` threads (none: everything runs inline on the caller). Pieces travel to
    // the workers in batches of `batchSize`, since waking a thread costs more than many small
    // pieces; at most `window` batches wait for their finish, which bounds the memory their
    // results hold. A last batch that no worker has started for runs on the caller.
    OrderedWorkQueue(unsigned workers, size_t batchSize, size_t window);
    OrderedWorkQueue(const OrderedWorkQueue &) = delete;
    OrderedWorkQueue &operator=(const OrderedWorkQueue &) = delete;
    // Waits for the batches being worked on and drops the rest unfinished.
    ~OrderedWorkQueue();

    // Queues `work` for a worker and `finish` for the caller. Finishes every batch at the head
    // whose work is done, waiting for the head while the window is full. An exception thrown by
    // a piece's work is thrown here or in drain(), in the piece's turn, instead of its finish.
    void submit(Task work, Task finish);
    // Finishes every queued piece, waiting for their work.
    void drain();

    // One worker per processor beside the caller's.
    static unsigned defaultWorkerCount();

private:
    struct Batch
    {
        std::vector<Task> works;
        std::vector<Task> finishes;
        // Pieces whose work ran to its end; the next one, if any, threw `error`.
        size_t worked = 0;
        std::exception_ptr error;
        bool done = false;
    };

    void workLoop();
    static void runWork(Batch &batch);
    void queueBatch(bool last);
    // Finishes batches at the head while their work is done, or until `keep` remain.
    void finishHead(size_t keep);

    std::mutex m_mutex;
    std::condition_variable m_workQueued;
    std::condition_variable m_workDone;
    std::unique_ptr<Batch> m_filling;
    std::deque<std::shared_ptr<Batch>> m_order;
    std::deque<std::shared_ptr<Batch>> m_waiting;
    std::vector<std::thread> m_workers;
    unsigned m_maxWorkers;
    size_t m_batchSize;
    size_t m_window;
    unsigned m_idleWorkers = 0;
    bool m_callerWaiting = false;
    bool m_stopping = false;
};

} // namespace Stepweave
