/*
 * Announces Delete only while something is selected; the base view then handles the key as usual,
 * Delete included.
 */
#include "DLXTreeView.h"

#include <QKeyEvent>

DLXTreeView::DLXTreeView(QWidget *parent)
    : QTreeView(parent)
{}

void DLXTreeView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && selectionModel() && selectionModel()->hasSelection())
        emit signalKeyDeletePressed(selectionModel()->currentIndex(), this);
    QTreeView::keyPressEvent(event);
}
