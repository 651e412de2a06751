#pragma once

#include "CriticalSection.h"
#include "vtWait.h"

namespace vtutil {

// Waits inside a CriticalSection for a signal or a broadcast.
class ConditionVariable
{
public:
    // Call with section held (once); it is left while waiting and held again on return. False
    // only when the wait itself fails; a time-out also answers true.
    bool wait(CriticalSection &section, unsigned milliseconds);
    // Wakes one waiter, when one is waiting and not yet woken.
    void signal();
    // Wakes every current waiter and returns once all of them have woken.
    void broadcast();

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_allWoken;
    int m_waiters = 0;          // waiting and not woken by a broadcast
    int m_signals = 0;          // wake-ups given by signal and not yet taken
    unsigned m_generation = 0;  // counts broadcasts
    int m_broadcastPending = 0; // broadcast waiters not yet awake
};

} // namespace vtutil
