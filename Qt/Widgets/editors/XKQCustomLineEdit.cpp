/*
 * Deletes through the shared helper, which does nothing without a selection.
 */
#include "XKQCustomLineEdit.h"

#include "XKQEditorClipboard.h"

XKQCustomLineEdit::XKQCustomLineEdit(QWidget *parent)
    : QLineEdit(parent)
{}

void XKQCustomLineEdit::deleteSelectedText()
{
    xkq::deleteSelection(this);
}
