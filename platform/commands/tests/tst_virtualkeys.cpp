#include "VirtualKeys.h"

#include <gtest/gtest.h>

#include <Qt>

namespace {

struct KeyCase
{
    int qtKey;
    int virtualKey;
};

class VirtualKeyTest : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(VirtualKeyTest, MapsQtKeyToWindowsCode)
{
    EXPECT_EQ(vmk::VirtualKeyFromQtKey(GetParam().qtKey), GetParam().virtualKey);
}

INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyTest,
                         ::testing::Values(KeyCase{Qt::Key_Control, 17},
                                           KeyCase{Qt::Key_Escape, 27}, KeyCase{Qt::Key_Shift, 16},
                                           KeyCase{Qt::Key_Return, 13}, KeyCase{Qt::Key_Enter, 13},
                                           KeyCase{Qt::Key_Space, 32}, KeyCase{Qt::Key_Left, 37},
                                           KeyCase{Qt::Key_Down, 40}, KeyCase{Qt::Key_Delete, 46},
                                           KeyCase{Qt::Key_A, 'A'}, KeyCase{Qt::Key_W, 'W'},
                                           KeyCase{Qt::Key_0, '0'}, KeyCase{Qt::Key_F1, 0x70},
                                           KeyCase{Qt::Key_F12, 0x7B}, KeyCase{Qt::Key_unknown, 0},
                                           KeyCase{Qt::Key_VolumeUp, 0}));

} // namespace
