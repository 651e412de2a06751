#pragma once

#include <cstdint>

namespace vtutil {

// A thread of the utility library: made suspended, started by resume, released by wait.
class vtThread
{
public:
    virtual ~vtThread() = default;
    // The previous suspend count (1 the first time, then 0), or -1 when there is no thread.
    virtual int resume() = 0;
    // True once the thread has ended (its handle is then let go); false on time-out, when it
    // never started, or when it was already waited for.
    virtual bool wait(unsigned milliseconds) = 0;
    virtual void setPriority(int priority) = 0;
    virtual int priority() const = 0;
    // 0 when there is no thread.
    virtual std::uintptr_t nativeHandle() const = 0;
};

} // namespace vtutil
