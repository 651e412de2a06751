#pragma once

#include "CriticalSection.h"

namespace vtutil {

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
