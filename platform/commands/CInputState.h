#pragma once

#include <set>

namespace vmk {

// The keys held down and where the pointer last was, as the viewer saw them: what commands ask
// instead of querying the window system (key state, cursor position). GUI thread only.
class CInputState
{
public:
    // Whether a key (Windows virtual-key code) is held down now.
    static bool IsKeyDown(int virtualKey);
    static void SetKeyDown(int virtualKey, bool down);
    // The last pointer position, in the pixels of the widget that saw it; negative once the
    // pointer left that widget.
    static void GetCursorPos(int &x, int &y);
    static void SetCursorPos(int x, int y);
    // Forgets every held key (the window lost the focus, so releases will not arrive).
    static void ReleaseAllKeys();

private:
    static std::set<int> &heldKeys();
    static int s_cursorX;
    static int s_cursorY;
};

} // namespace vmk
