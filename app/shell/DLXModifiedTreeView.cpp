/*
 * Gives the tree a delegate and routes its icon clicks to iconClicked. The delegate is parented to
 * the view because it asks its parent for the style, and because setItemDelegate takes no
 * ownership.
 */
#include "DLXModifiedTreeView.h"

#include "DLXModifiedTreeDelegate.h"

DLXModifiedTreeView::DLXModifiedTreeView(QWidget *parent)
    : QTreeView(parent)
{
    auto *delegate = new DLXModifiedTreeDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &DLXModifiedTreeDelegate::sigIconClicked, this,
            &DLXModifiedTreeView::slotIconClicked);
}
