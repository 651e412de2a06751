#pragma once

#include "CEventArgs.h"

namespace vmk {

enum EnMouseButton { eNoButton = 0, eLeftButton = 1, eRightButton = 2, eMiddleButton = 4 };

// A mouse event in widget pixels (y counted from the top); power is the wheel turn in notches.
// The button of a press, release or double click is the one that changed; that of a move holds
// every button held down during the move (a drag), as a mask. An event made without a button
// (as the 3D view window makes its presses) answers with the buttons held now.
class CMouseEventArgs : public CEventArgs
{
public:
    CMouseEventArgs(int eventType, int button, int x, int y, float power, bool ctrl, bool shift,
                    bool alt)
        : CEventArgs(eventType)
        , m_button(button)
        , m_x(x)
        , m_y(y)
        , m_power(power)
        , m_ctrl(ctrl)
        , m_shift(shift)
        , m_alt(alt)
    {}
    CMouseEventArgs(const CMouseEventArgs &) = default;
    CMouseEventArgs &operator=(const CMouseEventArgs &) = default;

    int Buttons() const;
    bool IsLeftButtonDown() const { return (Buttons() & eLeftButton) != 0; }
    bool IsRightButtonDown() const { return (Buttons() & eRightButton) != 0; }
    bool IsMiddleButtonDown() const { return (Buttons() & eMiddleButton) != 0; }
    int X() const { return m_x; }
    int Y() const { return m_y; }
    float Power() const { return m_power; }
    bool IsCtrlDown() const { return m_ctrl; }
    bool IsShiftDown() const { return m_shift; }
    bool IsAltDown() const { return m_alt; }

private:
    int m_button;
    int m_x;
    int m_y;
    float m_power;
    bool m_ctrl;
    bool m_shift;
    bool m_alt;
};

} // namespace vmk
