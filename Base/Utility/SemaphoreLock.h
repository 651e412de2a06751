#pragma once

#include "vtWait.h"

#include <atomic>
#include <thread>

namespace vtutil {

// A lock its holder may take again, over a counting semaphore. Counts that no semaphore can
// have (maximum below 1, initial outside 0..maximum) make a lock whose waits fail with -1.
class SemaphoreLock
{
public:
    SemaphoreLock(int initialCount, int maximumCount);
    SemaphoreLock(const SemaphoreLock &) = delete;
    SemaphoreLock &operator=(const SemaphoreLock &) = delete;

    // 0 acquired, 258 time-out, -1 failure.
    int waitRaw(unsigned milliseconds);
    // False, with nothing released, when count is not positive or would pass the maximum.
    bool releaseRaw(int count, int *previousCount = nullptr);

    // 0, 258 or -1 as waitRaw; the holder's further locks only count up.
    int lock(unsigned milliseconds);
    // Releases the semaphore at the holder's last unlock; other threads' calls do nothing.
    void unlock();

private:
    std::mutex m_mutex;
    std::condition_variable m_available;
    int m_count;
    const int m_maximum;
    const bool m_valid;
    // Read by every thread that locks, written only by the holder.
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;
};

} // namespace vtutil
