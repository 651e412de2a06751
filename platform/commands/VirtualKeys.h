#pragma once

namespace vmk {

// The Windows virtual-key code of a Qt key (Qt::Key value), or 0 when it has none. Letters and
// digits map to their upper-case ASCII code, as on Windows.
int VirtualKeyFromQtKey(int qtKey);

enum EnVirtualKey {
    // The mouse buttons, as the key state reports them.
    VK_LBUTTON_KEY = 0x01,
    VK_RBUTTON_KEY = 0x02,
    VK_MBUTTON_KEY = 0x04,
    VK_BACK_KEY = 0x08,
    VK_TAB_KEY = 0x09,
    VK_RETURN_KEY = 0x0D,
    VK_SHIFT_KEY = 0x10,
    VK_CONTROL_KEY = 0x11,
    VK_MENU_KEY = 0x12,
    VK_ESCAPE_KEY = 0x1B,
    VK_SPACE_KEY = 0x20,
    VK_LEFT_KEY = 0x25,
    VK_UP_KEY = 0x26,
    VK_RIGHT_KEY = 0x27,
    VK_DOWN_KEY = 0x28,
    VK_DELETE_KEY = 0x2E,
    VK_F1_KEY = 0x70
};

} // namespace vmk
