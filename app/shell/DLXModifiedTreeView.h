// A tree view whose windows react to a left click on an item's icon by overriding iconClicked.
#pragma once

#include <QTreeView>

class DLXModifiedTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit DLXModifiedTreeView(QWidget *parent = nullptr);

    virtual void iconClicked(const QModelIndex &index) { Q_UNUSED(index) }

public slots:
    void slotIconClicked(const QModelIndex &index) { iconClicked(index); }
};
