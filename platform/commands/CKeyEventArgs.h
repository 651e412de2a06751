#pragma once

#include "CEventArgs.h"

namespace vmk {

// A key event; the key is a Windows virtual-key code (see VirtualKeys.h), whatever the platform.
class CKeyEventArgs : public CEventArgs
{
public:
    CKeyEventArgs(int eventType, int key, int repeat = 0)
        : CEventArgs(eventType)
        , m_key(key)
        , m_repeat(repeat)
    {}

    int Key() const { return m_key; }
    int Repeat() const { return m_repeat; }

private:
    int m_key;
    int m_repeat;
};

} // namespace vmk
