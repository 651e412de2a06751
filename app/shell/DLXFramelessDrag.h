// Moves a frameless window while the left button drags anywhere on it. The window forwards its
// mouse press, move and release events here.
#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

class DLXFramelessDrag
{
public:
    explicit DLXFramelessDrag(QWidget *window)
        : m_window(window)
    {}

    void press(QMouseEvent *event);
    void move(QMouseEvent *event);
    void release() { m_dragging = false; }

private:
    QWidget *m_window;
    bool m_dragging = false;
    QPoint m_offset;
};
