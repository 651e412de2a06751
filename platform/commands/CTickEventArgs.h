#pragma once

#include "CEventArgs.h"

namespace vmk {

// One tick of the active command; elapsed is the time since the previous tick in milliseconds.
class CTickEventArgs : public CEventArgs
{
public:
    explicit CTickEventArgs(int elapsed)
        : CEventArgs(eTick)
        , m_elapsed(elapsed)
    {}

    int Elapsed() const { return m_elapsed; }

private:
    int m_elapsed;
};

} // namespace vmk
