// Time limits and results shared by the thread and lock classes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vtutil {

// A time limit of this many milliseconds waits for ever.
constexpr unsigned vtInfinite = 0xFFFFFFFFu;

enum vtWaitResult : int { vtWaitAcquired = 0, vtWaitTimeout = 258, vtWaitFailed = -1 };

// Waits on condition under lock until ready() holds or the limit passes; answers ready().
template<typename Ready>
bool waitUntilReady(std::condition_variable &condition, std::unique_lock<std::mutex> &lock,
                    unsigned milliseconds, Ready ready)
{
    if (milliseconds == vtInfinite) {
        condition.wait(lock, ready);
        return true;
    }
    return condition.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
}

} // namespace vtutil
