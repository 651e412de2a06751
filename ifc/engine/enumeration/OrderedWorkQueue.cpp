/*
 * Batches pass through two queues at once: m_waiting, from which workers take them, and m_order,
 * which keeps the order they were handed in. A batch belongs to one thread at a time, so its works
 * run without the lock; setting done under m_mutex hands it back to the caller. submit and drain
 * touch m_filling and m_workers unlocked, so both must be called from one thread.
 */
#include "OrderedWorkQueue.h"

#include <UsableProcessors.h>

#include <algorithm>

namespace Stepweave {

OrderedWorkQueue::OrderedWorkQueue(unsigned workers, size_t batchSize, size_t window)
    : m_maxWorkers(workers)
    , m_batchSize(std::max<size_t>(batchSize, 1))
    , m_window(std::max<size_t>(window, 1))
{}

OrderedWorkQueue::~OrderedWorkQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // A worker leaves its loop only when it finds this queue empty, so clearing it lets join
        // return after the batches in hand.
        m_waiting.clear();
    }
    m_workQueued.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

unsigned OrderedWorkQueue::defaultWorkerCount()
{
    const unsigned processors = usableProcessorCount();
    // 8 processors give 7 workers, 32 give 15, and one gives 0, which means inline work.
    return processors > 1 ? std::min(processors, 16u) - 1 : 0;
}

void OrderedWorkQueue::runWork(Batch &batch)
{
    try {
        // The batch's own counter is the loop index, so a throw in the third of five works leaves
        // it at 2: finishHead then runs finishes 0 and 1 and rethrows.
        for (; batch.worked < batch.works.size(); ++batch.worked)
            batch.works[batch.worked]();
    } catch (...) {
        batch.error = std::current_exception();
    }
    batch.works.clear();
}

void OrderedWorkQueue::workLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idleWorkers;
        m_workQueued.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        --m_idleWorkers;
        if (m_waiting.empty())
            return;
        const std::shared_ptr<Batch> batch = std::move(m_waiting.front());
        m_waiting.pop_front();
        lock.unlock();
        runWork(*batch);
        lock.lock();
        batch->done = true;
        // The caller sets the flag under this same mutex before it waits, so no wake-up is lost.
        if (m_callerWaiting)
            m_workDone.notify_one();
    }
}

void OrderedWorkQueue::submit(Task work, Task finish)
{
    if (!m_filling)
        m_filling = std::make_unique<Batch>();
    m_filling->works.push_back(std::move(work));
    m_filling->finishes.push_back(std::move(finish));
    if (m_filling->works.size() < m_batchSize)
        return;
    queueBatch(false);
    // With a window of 4, queueing the fourth batch waits for the head and leaves at most 3.
    finishHead(m_window - 1);
}

void OrderedWorkQueue::drain()
{
    if (m_filling)
        queueBatch(true);
    finishHead(0);
}

void OrderedWorkQueue::queueBatch(bool last)
{
    std::shared_ptr<Batch> batch = std::move(m_filling);
    // No worker thread exists in either case, so m_order needs no lock here.
    if (m_maxWorkers == 0 || (last && m_workers.empty())) {
        runWork(*batch);
        batch->done = true;
        m_order.push_back(std::move(batch));
        return;
    }
    bool wake = false;
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_order.push_back(batch);
        m_waiting.push_back(std::move(batch));
        wake = m_idleWorkers > 0;
        start = !wake && m_workers.size() < m_maxWorkers;
    }
    // Only the caller's thread starts workers; a started one takes the batch at once.
    if (start)
        m_workers.emplace_back([this] { workLoop(); });
    else if (wake)
        m_workQueued.notify_one();
}

void OrderedWorkQueue::finishHead(size_t keep)
{
    for (;;) {
        std::shared_ptr<Batch> head;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_order.empty())
                return;
            if (m_order.size() > keep) {
                m_callerWaiting = true;
                m_workDone.wait(lock, [this] { return m_order.front()->done; });
                m_callerWaiting = false;
            } else if (!m_order.front()->done) {
                return;
            }
            head = std::move(m_order.front());
            m_order.pop_front();
        }
        // Finishes run outside the lock, so workers can go on taking batches meanwhile.
        for (size_t i = 0; i < head->worked; ++i)
            head->finishes[i]();
        if (head->error)
            std::rethrow_exception(head->error);
    }
}

} // namespace Stepweave
