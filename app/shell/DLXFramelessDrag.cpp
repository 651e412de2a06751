#include "DLXFramelessDrag.h"

#include <QMouseEvent>
#include <QWidget>

void DLXFramelessDrag::press(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = true;
    m_offset = event->globalPos() - m_window->pos();
}

void DLXFramelessDrag::move(QMouseEvent *event)
{
    if (m_dragging)
        m_window->move(event->globalPos() - m_offset);
}
