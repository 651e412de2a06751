/*
 * Passes mouse departures to the delegate through a signal and switches the cursor when the
 * delegate reports back.
 */
#include "DLXHistoryView.h"

#include <QEvent>

void DLXHistoryView::slotMouseHoverItem()
{
    setCursor(Qt::PointingHandCursor);
}

void DLXHistoryView::slotMouseLeaveItem()
{
    setCursor(Qt::ArrowCursor);
}

bool DLXHistoryView::event(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        emit signalMouseLeaveHistoryView();
    return QListView::event(event);
}

void DLXHistoryView::mouseMoveEvent(QMouseEvent *event)
{
    // Sent first, so the base class's handling of the move can set a new hover.
    emit signalMouseLeaveHistoryView();
    QListView::mouseMoveEvent(event);
}
