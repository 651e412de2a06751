/*
 * Extends QPlainTextEdit with a change signal that carries the text and with a placeholder of its
 * own. The base class's textChanged leads to onTextChanged(), which compares the text with the
 * last one announced and emits the overload with the string only if they differ. The placeholder
 * is drawn over the finished base painting while the document is empty.
 */
#include "XKQPlainTextEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

XKQPlainTextEdit::XKQPlainTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setContentsMargins(0, 0, 0, 0);
    document()->setDocumentMargin(0);
    connect(this, qOverload<>(&QPlainTextEdit::textChanged), this,
            &XKQPlainTextEdit::onTextChanged);
}

void XKQPlainTextEdit::onTextChanged()
{
    const QString text = toPlainText();
    if (text == m_lastText)
        return;
    // Stored before the signal, so a receiver that changes the text again is compared with the
    // newest text and not the old one.
    m_lastText = text;
    emit textChanged(text);
}

void XKQPlainTextEdit::setPlaceholderText(const QString &text)
{
    if (text == m_placeholderText)
        return;
    m_placeholderText = text;
    if (!hasFocus())
        viewport()->update();
}

void XKQPlainTextEdit::deleteSelectedText()
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
        // textCursor() gave a copy, so the changed cursor is handed back to the editor.
        setTextCursor(cursor);
    }
}

void XKQPlainTextEdit::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    event->accept(); // a click in the editor never reaches the cell under it
}

void XKQPlainTextEdit::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (!document()->isEmpty() || m_placeholderText.isEmpty())
        return;
    // A scroll area shows its content on the viewport, so the painter must be opened there and not
    // on the widget.
    QPainter painter(viewport());
    QColor colour = palette().color(QPalette::Text);
    colour.setAlpha(128);
    painter.setPen(colour);
    const QRect cursor = cursorRect();
    const QMargins margins = contentsMargins();
    // Some glyphs reach left of their origin. With a smallest bearing of -2 the text moves 2
    // pixels right, so that it is not cut off.
    const int left = cursor.left() + std::max(0, -fontMetrics().minLeftBearing());
    // The right end is counted from the cursor: with the cursor at 0, a width of 100 and no
    // margins it is 99, and a left edge of 2 leaves 98 pixels for the text.
    const QRect area(
        QPoint(left, cursor.top()),
        QPoint(cursor.left() + width() - margins.left() - margins.right() - 1, cursor.bottom()));
    const QString shown = fontMetrics().elidedText(m_placeholderText, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
}
