/*
 * Wraps a QLineEdit as the text part of a button edit and passes text, font, margins, read-only
 * state and clipboard calls straight to it. The line edit holds all of that state, so no second
 * copy has to be kept in step. The constructor settles ownership and hands the editor to the base
 * class before any other method can use it.
 */
#include "XKQLineButtonEdit.h"

#include "XKQEditorClipboard.h"

#include <QLineEdit>

XKQLineButtonEdit::XKQLineButtonEdit(QWidget *parent, QLineEdit *editor)
    : XKQAbstractButtonEdit(parent)
    , m_editor(editor ? editor : new QLineEdit(this))
{
    // A line edit passed in may have another parent; from here on this widget owns it and deletes
    // it as a child.
    m_editor->setParent(this);
    adoptEditor(m_editor, false);
    xkq::forwardSelectionSignals(m_editor, this);
}

XKQLineButtonEdit::~XKQLineButtonEdit()
{
    m_editor->disconnect(this);
}

void XKQLineButtonEdit::setEditorFont(const QFont &font)
{
    m_editor->setFont(font);
}

bool XKQLineButtonEdit::isReadOnly() const
{
    return m_editor->isReadOnly();
}

bool XKQLineButtonEdit::hasSelectedText() const
{
    return m_editor->hasSelectedText();
}

QString XKQLineButtonEdit::text() const
{
    return m_editor->text();
}

void XKQLineButtonEdit::setText(const QString &text)
{
    m_editor->setText(text);
}

void XKQLineButtonEdit::setEditable(bool editable)
{
    m_editor->setReadOnly(!editable);
}

bool XKQLineButtonEdit::selectAllText()
{
    // Takes the focus itself, so an enabled editor is enough; moveToEnd() fails without the focus.
    if (!m_editor->isEnabled())
        return false;
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
    return true;
}

bool XKQLineButtonEdit::moveToEnd(bool)
{
    if (!m_editor->isEnabled() || !m_editor->hasFocus())
        return false;
    // A single line has no use for a line break, so the argument is ignored. Passing false drops
    // the selection instead of extending it to the end.
    m_editor->end(false);
    return true;
}

QMargins XKQLineButtonEdit::editorContentsMargins() const
{
    return m_editor->contentsMargins();
}

void XKQLineButtonEdit::setEditorContentsMargins(const QMargins &margins)
{
    m_editor->setContentsMargins(margins);
}

void XKQLineButtonEdit::cut()
{
    m_editor->cut();
}

void XKQLineButtonEdit::copy()
{
    m_editor->copy();
}

void XKQLineButtonEdit::paste()
{
    m_editor->paste();
}

void XKQLineButtonEdit::deleteSelectedText()
{
    xkq::deleteSelection(m_editor);
}
