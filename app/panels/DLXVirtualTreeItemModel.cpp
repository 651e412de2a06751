/*
 * Routes Qt's index-based loading calls to the item hooks and loads whole subtrees breadth-first
 * through those same hooks.
 */
#include "DLXVirtualTreeItemModel.h"

#include <deque>

bool DLXVirtualTreeItemModel::hasChildren(const QModelIndex &parent) const
{
    return hasChildren(itemFromIndex(parent));
}

bool DLXVirtualTreeItemModel::canFetchMore(const QModelIndex &parent) const
{
    return canFetchMore(itemFromIndex(parent));
}

void DLXVirtualTreeItemModel::fetchMore(const QModelIndex &parent)
{
    fetchMore(itemFromIndex(parent));
}

void DLXVirtualTreeItemModel::fetchSubtree(TreeItem *start)
{
    if (!start)
        return;
    std::deque<TreeItem *> queue{start};
    while (!queue.empty()) {
        TreeItem *item = queue.front();
        queue.pop_front();
        // The test covers start too; a skipped item's children are neither loaded nor visited.
        if (!isCheckableLevel(item->level()) || isCheckLeafLevel(item->level()))
            continue;
        // Done before the loop below, so that rows the hook adds are queued too.
        if (hasChildren(item) && canFetchMore(item))
            fetchMore(item);
        for (int row = 0; row < item->childCount(); ++row)
            queue.push_back(item->child(row));
    }
}
