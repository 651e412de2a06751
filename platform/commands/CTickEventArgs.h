#pragma once

#include "CEventArgs.h"

namespace vmk {

// One tick of the active command; elapsed is the time since the previous tick in milliseconds.
// The pointer position is in the view's pixels, with a negative coordinate once the pointer has
// left the view.
class CTickEventArgs : public CEventArgs
{
public:
    explicit CTickEventArgs(int elapsed, int x = -1, int y = -1)
        : CEventArgs(eTick)
        , m_elapsed(elapsed)
        , m_x(x)
        , m_y(y)
    {}

    int Elapsed() const { return m_elapsed; }
    int X() const { return m_x; }
    int Y() const { return m_y; }
    bool IsPointerOutside() const { return m_x < 0 || m_y < 0; }

private:
    int m_elapsed;
    int m_x;
    int m_y;
};

} // namespace vmk
