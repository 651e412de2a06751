#include "ConditionVariable.h"

namespace vtutil {

// A waiter counted by a broadcast always wakes for it, even when its time runs out at the same
// moment, so the broadcaster never waits for a waiter that has gone.
bool ConditionVariable::wait(CriticalSection &section, unsigned milliseconds)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const unsigned generation = m_generation;
        ++m_waiters;
        section.leave();
        waitUntilReady(m_wake, lock, milliseconds,
                       [&] { return m_generation != generation || m_signals > 0; });
        if (m_generation != generation) {
            if (--m_broadcastPending == 0)
                m_allWoken.notify_all();
        } else {
            --m_waiters;
            if (m_signals > 0)
                --m_signals;
        }
    }
    section.enter();
    return true;
}

void ConditionVariable::signal()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waiters <= m_signals)
            return;
        ++m_signals;
    }
    m_wake.notify_one();
}

void ConditionVariable::broadcast()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_waiters == 0)
        return;
    ++m_generation;
    m_broadcastPending += m_waiters;
    m_waiters = 0;
    m_signals = 0;
    m_wake.notify_all();
    m_allWoken.wait(lock, [this] { return m_broadcastPending == 0; });
}

} // namespace vtutil
