#pragma once

#include <set>

namespace vmk {

// The keys held down and where the pointer last was, as the viewer saw them: what commands ask
// instead of querying the window system (key state, cursor position). GUI thread only.
class CInputState
{
public:
    // Whether a key (Windows virtual-key code) is held down now; the codes of the mouse buttons
    // (VK_LBUTTON_KEY, VK_RBUTTON_KEY, VK_MBUTTON_KEY) ask for the buttons held.
    static bool IsKeyDown(int virtualKey);
    static void SetKeyDown(int virtualKey, bool down);
    // The mouse buttons held now, as a mask of EnMouseButton values.
    static int MouseButtons() { return s_mouseButtons; }
    static void SetMouseButtons(int buttons) { s_mouseButtons = buttons; }
    // The last pointer position, in the pixels of the widget that saw it; negative once the
    // pointer left that widget.
    static void GetCursorPos(int &x, int &y);
    static void SetCursorPos(int x, int y);
    // Forgets every held key and button (the window lost the focus, so releases will not
    // arrive).
    static void ReleaseAllKeys();

private:
    static std::set<int> &heldKeys();
    static int s_cursorX;
    static int s_cursorY;
    static int s_mouseButtons;
};

} // namespace vmk
