// A tree view that reports a drop as the dragged (current) item and the item dropped on; the
// owning window moves its records on the signal and sets up dragging and dropping itself.
#pragma once

#include <QTreeView>

class DLXDragDropBaseTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit DLXDragDropBaseTreeView(QWidget *parent = nullptr)
        : QTreeView(parent)
    {}

signals:
    void sigDropEvent(QModelIndex source, QModelIndex target);

protected:
    // A drop without a current item or onto no item is ignored altogether.
    void dropEvent(QDropEvent *event) override;
};
