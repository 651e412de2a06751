// Exact values instead of a drag: the building transform and walk-path commands ask for an
// offset (horizontal and vertical, in millimetres) or a rotation angle (degrees). The dialog
// lives above the commands; the program installs the function that runs it, tests install
// their answers.
#pragma once

#include <functional>
#include <optional>

class QWidget;

struct DLXOffsetValues
{
    double first = 0.0;  // the horizontal offset, or the angle
    double second = 0.0; // the vertical offset
};

enum class DLXOffsetKind { Offset = 0, Rotate = 1 };

// Answers nothing when the user cancels.
using DLXOffsetAsker =
    std::function<std::optional<DLXOffsetValues>(QWidget *parent, DLXOffsetKind kind)>;

// Answers the asker it replaces.
DLXOffsetAsker setOffsetAsker(DLXOffsetAsker asker);
// Asks through the installed asker, the active window as the dialog's parent; nothing when no
// asker is installed.
std::optional<DLXOffsetValues> askOffset(DLXOffsetKind kind);
