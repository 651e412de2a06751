#pragma once

#include <mutex>

namespace vtutil {

// A lock the holding thread may take again (as many leaves as enters).
class CriticalSection
{
public:
    void enter() { m_mutex.lock(); }
    void leave() { m_mutex.unlock(); }
    bool tryEnter() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

} // namespace vtutil
