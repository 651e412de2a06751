/*
 * Empties a read-only field on Delete or Backspace, keys that QLineEdit alone would ignore there.
 */
#include "XKQComboBoxLineEdit.h"

#include "XKQEditorClipboard.h"

#include <QKeyEvent>

XKQComboBoxLineEdit::XKQComboBoxLineEdit(QWidget *parent)
    : QLineEdit(parent)
{}

// Ignored while the field is editable, so setReadOnly(true) must come first.
void XKQComboBoxLineEdit::setClearOnDelete(bool on)
{
    if (isReadOnly())
        m_clearOnDelete = on;
}

void XKQComboBoxLineEdit::deleteSelectedText()
{
    xkq::deleteSelection(this);
}

void XKQComboBoxLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly() && m_clearOnDelete &&
        (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        clear();
        event->accept();
    }
    QLineEdit::keyPressEvent(event);
}
