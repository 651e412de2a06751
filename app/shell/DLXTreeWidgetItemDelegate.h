// Paints the navigation tree: group rows as headings with a branch indicator, module rows as
// usual.
#pragma once

#include <QItemDelegate>

class QTreeView;

class DLXTreeWidgetItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit DLXTreeWidgetItemDelegate(QTreeView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintHeading(QPainter *painter, const QStyleOptionViewItem &option,
                      const QModelIndex &index) const;

    QTreeView *m_view;
};
