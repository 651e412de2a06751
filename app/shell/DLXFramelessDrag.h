// Moves a frameless window while the left button drags anywhere on it: presses, moves and
// releases that reach the window itself (on it, or passed on by a child that takes no clicks)
// are watched and taken.
#pragma once

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

class DLXFramelessDrag : public QObject
{
public:
    explicit DLXFramelessDrag(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void press(const QMouseEvent *event);
    void move(const QMouseEvent *event);

    QWidget *m_window;
    bool m_dragging = false;
    QPoint m_offset;
};
