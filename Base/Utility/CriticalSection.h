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

// Leaves a section the caller holds for its lifetime, to run code outside it.
class UnlockGuard
{
public:
    explicit UnlockGuard(CriticalSection &section)
        : m_section(section)
    {
        m_section.leave();
    }
    ~UnlockGuard() { m_section.enter(); }
    UnlockGuard(const UnlockGuard &) = delete;
    UnlockGuard &operator=(const UnlockGuard &) = delete;

private:
    CriticalSection &m_section;
};

} // namespace vtutil
