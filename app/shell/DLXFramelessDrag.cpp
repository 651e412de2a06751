/*
 * Filters the window's mouse events: a press stores how far the cursor is from the window's
 * corner, and later moves subtract that offset to place the window.
 */
#include "DLXFramelessDrag.h"

#include <QMouseEvent>
#include <QWidget>

DLXFramelessDrag::DLXFramelessDrag(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool DLXFramelessDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        move(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    default:
        return false;
    }
}

void DLXFramelessDrag::press(const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = true;
    // Window at (100, 100), press at (130, 110): the offset is (30, 10), so a move to (200, 150)
    // places the window at (170, 140).
    m_offset = event->globalPos() - m_window->pos();
}

void DLXFramelessDrag::move(const QMouseEvent *event)
{
    if (m_dragging)
        m_window->move(event->globalPos() - m_offset);
}
