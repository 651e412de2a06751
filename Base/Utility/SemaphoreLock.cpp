/*
 * Keeps a count of free permits under a mutex and builds a re-enterable lock on it. waitRaw takes
 * one permit, and releaseRaw gives some back and wakes the waiters. lock and unlock add an owner
 * and a depth, so only the holder's first lock and last unlock reach the count.
 */
#include "SemaphoreLock.h"

namespace vtutil {

SemaphoreLock::SemaphoreLock(int initialCount, int maximumCount)
    : m_count(initialCount)
    , m_maximum(maximumCount)
    , m_valid(maximumCount >= 1 && initialCount >= 0 && initialCount <= maximumCount)
{}

int SemaphoreLock::waitRaw(unsigned milliseconds)
{
    if (!m_valid)
        return vtWaitFailed;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!waitUntilReady(m_available, lock, milliseconds, [this] { return m_count > 0; }))
        return vtWaitTimeout;
    --m_count;
    return vtWaitAcquired;
}

bool SemaphoreLock::releaseRaw(int count, int *previousCount)
{
    if (!m_valid || count <= 0)
        return false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Subtracting avoids an overflow in the sum: with maximum 5 and count 3, releasing 3 fails
        // because 3 > 2.
        if (count > m_maximum - m_count)
            return false;
        if (previousCount)
            *previousCount = m_count;
        m_count += count;
    }
    m_available.notify_all();
    return true;
}

int SemaphoreLock::lock(unsigned milliseconds)
{
    const std::thread::id self = std::this_thread::get_id();
    if (m_owner.load(std::memory_order_relaxed) == self) {
        ++m_depth;
        return vtWaitAcquired;
    }
    const int result = waitRaw(milliseconds);
    if (result == vtWaitAcquired) {
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }
    return result;
}

void SemaphoreLock::unlock()
{
    if (m_owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        return;
    if (--m_depth > 0)
        return;
    // The owner is cleared before the permit goes back; done afterwards, it could erase the next
    // holder's id.
    m_owner.store(std::thread::id(), std::memory_order_relaxed);
    releaseRaw(1);
}

} // namespace vtutil
