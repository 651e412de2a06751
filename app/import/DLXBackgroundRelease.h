// Frees large working sets on a worker thread: millions of small allocations take a second or
// more to free, which would hold up the caller and its progress. The worker runs at idle
// priority, so on a busy core it takes only the time the caller leaves (its waits on the disk).
// What is handed over must hold plain values only (no record handles), as it is destroyed off
// the caller's thread; the caller is left with empty ones. The destructor waits for the worker.
#pragma once

#include <QThread>

#include <memory>
#include <tuple>
#include <utility>

class DLXBackgroundRelease
{
public:
    DLXBackgroundRelease() = default;
    ~DLXBackgroundRelease() { wait(); }
    DLXBackgroundRelease(const DLXBackgroundRelease &) = delete;
    DLXBackgroundRelease &operator=(const DLXBackgroundRelease &) = delete;

    template <typename... Values>
    void release(Values &...values)
    {
        auto held = std::make_unique<std::tuple<Values...>>(std::move(values)...);
        ((values = Values()), ...);
        wait();
        // The worker owns them alone, so the last free is its own.
        m_worker.reset(QThread::create([held = std::move(held)]() mutable { held.reset(); }));
        m_worker->start(QThread::IdlePriority);
    }

    // Blocks until what was handed over is freed.
    void wait()
    {
        if (m_worker)
            m_worker->wait();
        m_worker.reset();
    }

private:
    std::unique_ptr<QThread> m_worker;
};
