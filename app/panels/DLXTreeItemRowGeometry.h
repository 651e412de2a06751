// Where the parts of a tree row lie, from the row's rectangle.
#pragma once

#include <QRect>

struct DLXTreeItemRowGeometry
{
    static constexpr int kRowHeight = 30;
    static constexpr int kEyeArea = 30;
    static constexpr int kSmallestWidthWithEye = 60;

    DLXTreeItemRowGeometry(const QRect &row, bool checkable);

    QRect toggle;  // the eye's square at the right end; null without an eye
    QRect content; // the row less the eye's square
    QRect icon;
    QRect text;
    QRect eye;
};
