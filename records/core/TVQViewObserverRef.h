// A view observer of the system, passed to a view's observer list. Observers are not counted:
// the value holds the pointer without a reference, and whoever adds one removes it.
#pragma once

#include "TVQEngineInterfaces.h"

class TVQViewObserverRef
{
public:
    TVQViewObserverRef() = default;
    explicit TVQViewObserverRef(ITVQViewObserver *observer)
        : m_intf(observer)
    {}
    ITVQViewObserver *intf() const { return m_intf; }
    bool isEmpty() const { return m_intf == nullptr; }
    bool operator==(const TVQViewObserverRef &other) const { return m_intf == other.m_intf; }

private:
    ITVQViewObserver *m_intf = nullptr;
};
