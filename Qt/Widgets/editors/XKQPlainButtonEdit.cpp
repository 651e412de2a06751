/*
 * Wraps a QPlainTextEdit as the multi-line text part of a button edit. Most calls go straight to
 * the editor, which holds text, font and read-only state. The selection state is the exception:
 * the editor reports it through copyAvailable, and onCopyAvailable() keeps it for
 * hasSelectedText() and deleteSelectedText() and passes it on.
 */
#include "XKQPlainButtonEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>

XKQPlainButtonEdit::XKQPlainButtonEdit(QWidget *parent)
    : XKQAbstractButtonEdit(parent)
    , m_editor(new QPlainTextEdit(this))
{
    // Both scroll bars stay off and the document margin is 0, so the text gets the whole area of
    // the editor.
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->document()->setDocumentMargin(0);
    adoptEditor(m_editor, true);
    connect(m_editor, &QPlainTextEdit::copyAvailable, this, &XKQPlainButtonEdit::onCopyAvailable);
}

void XKQPlainButtonEdit::setEditorFont(const QFont &font)
{
    m_editor->setFont(font);
}

bool XKQPlainButtonEdit::isReadOnly() const
{
    return m_editor->isReadOnly();
}

QString XKQPlainButtonEdit::text() const
{
    return m_editor->toPlainText();
}

void XKQPlainButtonEdit::setText(const QString &text)
{
    m_editor->setPlainText(text);
    // New text starts out selected, so the next typed character replaces it.
    m_editor->selectAll();
}

void XKQPlainButtonEdit::setEditable(bool editable)
{
    m_editor->setReadOnly(!editable);
}

bool XKQPlainButtonEdit::selectAllText()
{
    // Does not take the focus, unlike the single-line button edit; without it nothing is selected
    // and the caller gets false.
    if (!m_editor->isEnabled() || !m_editor->hasFocus())
        return false;
    m_editor->selectAll();
    return true;
}

bool XKQPlainButtonEdit::moveToEnd(bool lineBreak)
{
    if (!m_editor->isEnabled() || !m_editor->hasFocus())
        return false;
    if (!lineBreak) {
        m_editor->moveCursor(QTextCursor::End);
        return true;
    }
    // The editor breaks the line itself, without this filter taking the key.
    m_editor->removeEventFilter(this);
    // The break goes in at the cursor, wherever that is, and not at the end of the text. The key
    // carries no modifier and no text, since the editor acts on the key code alone.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(m_editor, &enter);
    // Must follow the send, or the filter would stay off for every later key.
    m_editor->installEventFilter(this);
    return true;
}

QMargins XKQPlainButtonEdit::editorContentsMargins() const
{
    return m_editor->contentsMargins();
}

void XKQPlainButtonEdit::setEditorContentsMargins(const QMargins &margins)
{
    m_editor->setContentsMargins(margins);
}

void XKQPlainButtonEdit::cut()
{
    m_editor->cut();
}

void XKQPlainButtonEdit::copy()
{
    m_editor->copy();
}

void XKQPlainButtonEdit::paste()
{
    m_editor->paste();
}

void XKQPlainButtonEdit::deleteSelectedText()
{
    // textCursor() returns a copy, but removing through it changes the shared document, so the
    // editor shows the result.
    if (m_copyAvailable)
        m_editor->textCursor().removeSelectedText();
}

void XKQPlainButtonEdit::onCopyAvailable(bool yes)
{
    // Stored before the signal goes out, so a receiver that asks hasSelectedText() gets the new
    // state.
    m_copyAvailable = yes;
    emit copyAvailable(yes);
}
