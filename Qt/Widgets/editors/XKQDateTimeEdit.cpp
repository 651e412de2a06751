/*
 * Passes clipboard calls to the line edit inside QDateTimeEdit and re-emits its selection and
 * cursor signals without arguments. Both constructors must connect the forwarding themselves,
 * since neither delegates to the other.
 */
#include "XKQDateTimeEdit.h"

#include "XKQEditorClipboard.h"

XKQDateTimeEdit::XKQDateTimeEdit(QWidget *parent)
    : QDateTimeEdit(parent)
{
    xkq::forwardSelectionSignals(lineEdit(), this);
}

XKQDateTimeEdit::XKQDateTimeEdit(const QDateTime &dateTime, QWidget *parent)
    : QDateTimeEdit(dateTime, parent)
{
    xkq::forwardSelectionSignals(lineEdit(), this);
}

bool XKQDateTimeEdit::hasSelectedText() const
{
    return xkq::hasSelection(lineEdit());
}

void XKQDateTimeEdit::cut()
{
    lineEdit()->cut();
}

void XKQDateTimeEdit::copy()
{
    lineEdit()->copy();
}

void XKQDateTimeEdit::paste()
{
    lineEdit()->paste();
}

void XKQDateTimeEdit::deleteSelectedText()
{
    xkq::deleteSelection(lineEdit());
}
