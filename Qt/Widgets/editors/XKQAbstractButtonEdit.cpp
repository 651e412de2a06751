/*
 * Wraps an inner editor supplied by a derived class and lays a button over its right edge. Once
 * the derived class has passed its editor to adoptEditor, eventFilter sees the editor's events
 * first and lets them through, turns them into a chooser request or sends a copy to the button
 * edit itself. Returning true from the filter keeps an event from the inner editor.
 */
#include "XKQAbstractButtonEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

XKQAbstractButtonEdit::XKQAbstractButtonEdit(QWidget *parent)
    : QWidget(parent)
    , m_button(new QPushButton(QStringLiteral(" ..."), this))
{
    layoutEditor();
    connect(m_button, &QPushButton::clicked, this, &XKQAbstractButtonEdit::onEllipsisButtonClicked);
}

QString XKQAbstractButtonEdit::buttonText() const
{
    return m_button->text();
}

void XKQAbstractButtonEdit::setButtonText(const QString &text)
{
    m_button->setText(text);
}

void XKQAbstractButtonEdit::onEllipsisButtonClicked()
{
    // Both overloads fire for each request. The index is read after the first signal's direct
    // receivers have run, so a setIndex call in one of them changes what the second carries.
    emit ellipsisButtonClicked();
    emit ellipsisButtonClicked(m_index);
}

void XKQAbstractButtonEdit::adoptEditor(QWidget *editor, bool multiLine)
{
    m_editor = editor;
    m_multiLine = multiLine;
    editor->installEventFilter(this);
    setFocusProxy(editor);
    layoutEditor();
}

void XKQAbstractButtonEdit::layoutEditor()
{
    // The button overhangs the widget by one pixel and covers the editor's last two columns.
    const int a = std::max(m_button->fontMetrics().horizontalAdvance(QStringLiteral(" ...")), 18);
    // With width() 100 and a = 18 the editor spans columns 0 to 83 and the button 82 to 100.
    // Before adoptEditor runs there is only the button to place.
    if (m_editor)
        m_editor->setGeometry(QRect(QPoint(0, 0), QPoint(width() - a + 1, height() - 1)));
    m_button->resize(a + 1, height() + 2);
    m_button->move(width() - a, -1);
}

void XKQAbstractButtonEdit::paintEvent(QPaintEvent *)
{
    layoutEditor();
}

void XKQAbstractButtonEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutEditor();
}

bool XKQAbstractButtonEdit::passToSelf(QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        // sendEvent returns only after delivery, so a copy on the stack is enough.
        QCoreApplication::sendEvent(this, &copy);
    } else if (event->type() == QEvent::FocusOut) {
        QFocusEvent copy(QEvent::FocusOut, static_cast<QFocusEvent *>(event)->reason());
        QCoreApplication::sendEvent(this, &copy);
    } else {
        QEvent copy(event->type());
        QCoreApplication::sendEvent(this, &copy);
    }
    return true;
}

bool XKQAbstractButtonEdit::filterKey(QKeyEvent *event)
{
    // Exact sets: the keypad's Enter carries the keypad modifier, so Control with it is not
    // "Control only" and reaches the button edit like any other Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::ControlModifier) {
            onEllipsisButtonClicked();
            return true;
        }
        if (modifiers == Qt::AltModifier && m_multiLine) {
            moveToEnd(true);
            return true;
        }
        return passToSelf(event);
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modifiers == Qt::AltModifier) {
            onEllipsisButtonClicked();
            return true;
        }
        return m_multiLine ? passToSelf(event) : false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return passToSelf(event);
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // False leaves caret movement to the inner editor.
        return false;
    default:
        event->ignore();
        return false;
    }
}

bool XKQAbstractButtonEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return filterKey(static_cast<QKeyEvent *>(event));
    // A Hide counts only when the inner editor is a window of its own. While the hold flag is set,
    // which is the default, the event goes on to the inner editor alone.
    const bool focusLoss = event->type() == QEvent::FocusOut ||
                           (event->type() == QEvent::Hide && m_editor->isWindow());
    if (focusLoss && !m_holdEditorFocusEvents)
        return passToSelf(event);
    return false;
}
