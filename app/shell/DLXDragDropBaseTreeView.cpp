/*
 * Signals a drop before the base view handles it, so directly connected slots run while both
 * indexes are still current.
 */
#include "DLXDragDropBaseTreeView.h"

#include <QDropEvent>

void DLXDragDropBaseTreeView::dropEvent(QDropEvent *event)
{
    const QModelIndex source = currentIndex();
    const QModelIndex target = indexAt(event->pos());
    if (!source.isValid() || !target.isValid()) {
        event->ignore();
        return;
    }
    emit sigDropEvent(source, target);
    QAbstractItemView::dropEvent(event);
}
