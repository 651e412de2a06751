// The tree-item model filled on demand: subclasses load an item's children through three hooks,
// and fetchSubtree loads what a check-state push is about to reach.
#pragma once

#include "DLXTreeItemModel.h"

class DLXVirtualTreeItemModel : public DLXTreeItemModel
{
    Q_OBJECT
public:
    using DLXTreeItemModel::DLXTreeItemModel;

    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    virtual bool hasChildren(TreeItem *item) const = 0;
    virtual bool canFetchMore(TreeItem *item) const = 0;
    virtual void fetchMore(TreeItem *item) = 0;

    // Loads start's subtree down to the levels at which check propagation stops.
    void fetchSubtree(TreeItem *start);
};
