/*
 * Sets up a QSpinBox for cell values of the full int range and passes the clipboard calls to its
 * inner line edit.
 */
#include "XKQSpinBox.h"

#include "XKQEditorClipboard.h"

#include <climits>

namespace xkq {

XKQSpinBox::XKQSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    // QSpinBox starts with a range of 0 to 99 and clamps to it, so without this a cell value of
    // 1000 would be loaded as 99.
    setRange(INT_MIN, INT_MAX);
    setButtonSymbols(NoButtons);
    xkq::forwardSelectionSignals(lineEdit(), this);
}

bool XKQSpinBox::hasSelectedText() const
{
    return hasSelection(lineEdit());
}

void XKQSpinBox::cut()
{
    lineEdit()->cut();
}

void XKQSpinBox::copy()
{
    lineEdit()->copy();
}

void XKQSpinBox::paste()
{
    lineEdit()->paste();
}

void XKQSpinBox::deleteSelectedText()
{
    deleteSelection(lineEdit());
}

} // namespace xkq
