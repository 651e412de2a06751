#include "DLXWheelFocusGuard.h"

#include <QFocusEvent>
#include <QWidget>

DLXWheelFocusGuard::DLXWheelFocusGuard(QObject *parent)
    : QObject(parent)
{}

void DLXWheelFocusGuard::guard(QWidget *control)
{
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new DLXWheelFocusGuard(control));
}

bool DLXWheelFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            m_focusedByUser = true;
            break;
        // Back from the control's own list or from another window: focused as before.
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
            break;
        default:
            m_focusedByUser = false;
            break;
        }
        return false;
    }
    if (event->type() != QEvent::Wheel ||
        (m_focusedByUser && static_cast<QWidget *>(watched)->hasFocus()))
        return false;
    // Ignored, the event goes on to the parents: the list around the control scrolls.
    event->ignore();
    return true;
}
