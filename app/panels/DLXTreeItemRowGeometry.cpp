/*
 * Lays out a tree row's parts in pixels; a narrow or uncheckable row keeps its full width as
 * content.
 */
#include "DLXTreeItemRowGeometry.h"

DLXTreeItemRowGeometry::DLXTreeItemRowGeometry(const QRect &row, bool checkable)
    : content(row)
{
    // A row spanning 0 to 199 puts toggle at 169 and ends content at 168.
    if (checkable && row.width() >= kSmallestWidthWithEye) {
        toggle = QRect(row.right() - kEyeArea, row.top(), kEyeArea, kEyeArea);
        content.setRight(row.right() - kEyeArea - 1);
        eye = QRect(toggle.left() + 5, toggle.top() + 5, 20, 20);
    }
    icon = QRect(content.left() + 5, content.top() + 5, 20, 20);
    text = content.adjusted(5, 5, -5, -5);
    text.setLeft(text.left() + 25);
}
