/*
 * Walks the tree by recursion downwards and by parent links upwards; one helper turns the direct
 * children's states into their parent's state. Pushing a state down does not update the ancestors,
 * so recomputeUpwards has to follow where they should agree.
 */
#include "DLXItemCheckStates.h"

#include <QStandardItem>

namespace itemcheck {

namespace {

Qt::CheckState summedChildStates(const QStandardItem &item)
{
    int checked = 0, partly = 0;
    for (int row = 0; row < item.rowCount(); ++row) {
        const Qt::CheckState state = item.child(row)->checkState();
        checked += state == Qt::Checked;
        partly += state == Qt::PartiallyChecked;
    }
    // With 3 children, 2 checked gives PartiallyChecked and 3 gives Checked. No children would
    // count as Checked (0 == 0), so callers test hasChildren first.
    return checked == item.rowCount()   ? Qt::Checked
           : checked == 0 && partly == 0 ? Qt::Unchecked
                                         : Qt::PartiallyChecked;
}

} // namespace

void setSubtreeState(QStandardItem *item, Qt::CheckState state)
{
    if (!item)
        return;
    item->setCheckState(state);
    for (int row = 0; row < item->rowCount(); ++row)
        setSubtreeState(item->child(row), state);
}

void pushIntoChildren(QStandardItem *item, bool checked)
{
    if (!item || item->checkState() == Qt::PartiallyChecked)
        return;
    for (int row = 0; row < item->rowCount(); ++row)
        setSubtreeState(item->child(row), checked ? Qt::Checked : Qt::Unchecked);
}

void recomputeFromChildren(QStandardItem *item)
{
    if (!item || !item->hasChildren())
        return;
    // Deepest items first: each sum then reads states that are already final.
    for (int row = 0; row < item->rowCount(); ++row)
        recomputeFromChildren(item->child(row));
    item->setCheckState(summedChildStates(*item));
}

void recomputeUpwards(QStandardItem *item)
{
    for (; item; item = item->parent()) {
        // A leaf keeps its state, but the walk still goes on to its parent.
        if (item->hasChildren())
            item->setCheckState(summedChildStates(*item));
    }
}

} // namespace itemcheck
