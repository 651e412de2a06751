// Paints the rows of a DLXTreeItemModel: icon, text and, for checkable items, an eye at the
// right end that toggles the item's check state. The row pressed last gets a tree of cell
// elements from the subclass, which is then painted and clicked through those elements.
#pragma once

#include "DLXTreeItemModel.h"

#include <QPointer>
#include <QStyledItemDelegate>

class DLXTreeItemElement;

class DLXTreeItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using TreeItem = DLXTreeItemModel::TreeItem;

    explicit DLXTreeItemDelegate(QObject *parent = nullptr);
    ~DLXTreeItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The row whose element tree is live; subclasses read it while its buttons fire.
    TreeItem *currentItem() const { return m_currentItem; }

protected:
    // A new root element without a QObject parent, laid out in the option's rectangle; null
    // leaves the row without elements.
    virtual DLXTreeItemElement *createElements(const QStyleOptionViewItem &option, TreeItem *item);
    // Refreshes the live elements from the item before they are painted.
    virtual void updateElements(DLXTreeItemElement *root, TreeItem *item);

private:
    void watchModel(const QAbstractItemModel *model) const;
    // Items may be deleted and their addresses reused once the model's rows change.
    void forgetItems();

    TreeItem *m_pressedItem = nullptr;
    TreeItem *m_currentItem = nullptr;
    DLXTreeItemElement *m_elementRoot = nullptr;
    mutable QPointer<const QAbstractItemModel> m_watchedModel;
};
