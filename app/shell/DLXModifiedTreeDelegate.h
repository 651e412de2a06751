// An item delegate that reports a left click on an item's icon. The icon area is asked from the
// style of the delegate's parent, which should be the view.
#pragma once

// The base holds a guarded pointer to the view class: code made from this header needs it whole.
#include "CorvaneAbstractItemView.h"
#include "CorvaneDefaultItemDelegate.h"

class DLXModifiedTreeDelegate : public CorvaneDefaultItemDelegate
{
    Q_OBJECT
public:
    explicit DLXModifiedTreeDelegate(QObject *parent = nullptr);

    // Never consumes the event: the base handling (check boxes) runs for every event.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void sigIconClicked(const QModelIndex &index);

private:
    static QStyleOptionViewItem itemOption(const QStyleOptionViewItem &option,
                                           const QModelIndex &index);
};
