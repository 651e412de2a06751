#include "CInputState.h"

namespace vmk {

// No pointer seen yet: outside.
int CInputState::s_cursorX = -1;
int CInputState::s_cursorY = -1;

std::set<int> &CInputState::heldKeys()
{
    static std::set<int> keys;
    return keys;
}

bool CInputState::IsKeyDown(int virtualKey)
{
    return heldKeys().count(virtualKey) != 0;
}

void CInputState::SetKeyDown(int virtualKey, bool down)
{
    if (virtualKey == 0)
        return;
    if (down)
        heldKeys().insert(virtualKey);
    else
        heldKeys().erase(virtualKey);
}

void CInputState::GetCursorPos(int &x, int &y)
{
    x = s_cursorX;
    y = s_cursorY;
}

void CInputState::SetCursorPos(int x, int y)
{
    s_cursorX = x;
    s_cursorY = y;
}

void CInputState::ReleaseAllKeys()
{
    heldKeys().clear();
}

} // namespace vmk
