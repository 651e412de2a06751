// Check states of standard-item trees: a state pushed into a subtree, and inner items summed up
// from their children (all Checked: Checked; any Checked or partly: PartiallyChecked).
#pragma once

#include <Qt>

class QStandardItem;

namespace itemcheck {

// The item and everything below it take the state.
void setSubtreeState(QStandardItem *item, Qt::CheckState state);
// Each child's subtree takes the state; nothing happens for a null or PartiallyChecked item.
void pushIntoChildren(QStandardItem *item, bool checked);
// Recomputes every inner item below and then the item itself; a leaf keeps its state.
void recomputeFromChildren(QStandardItem *item);
// Recomputes the item from its direct children, then each ancestor.
void recomputeUpwards(QStandardItem *item);

} // namespace itemcheck
