// Frees large working sets on a worker thread: millions of small allocations take a second or
// more to free, which would hold up the caller and its progress. The worker runs at idle
// priority, so on a busy core it takes only the time the caller leaves (its waits on the disk).
// What is handed over must hold plain values only (no record handles), as it is destroyed off
// the caller's thread; the caller is left with empty ones. The destructor waits for the worker.
#pragma once

#include <memory>
#include <thread>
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
        auto held = std::make_unique<Held<Values...>>(std::move(values)...);
        ((values = Values()), ...);
        wait();
        startFreeing(std::move(held));
    }

    // Blocks until what was handed over is freed and its thread has ended.
    void wait();

private:
    struct Releasable
    {
        virtual ~Releasable() = default;
    };
    template <typename... Values>
    struct Held : Releasable
    {
        explicit Held(Values &&...taken)
            : values(std::move(taken)...)
        {}
        std::tuple<Values...> values;
    };

    void startFreeing(std::unique_ptr<Releasable> held);

    // Joined, not just waited for: nothing of the thread may still run once the owner goes on.
    std::thread m_worker;
};
