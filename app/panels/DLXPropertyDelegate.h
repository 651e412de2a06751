// The property table's cells, drawn as a plain QItemDelegate draws them. Their size hints are
// kept per text: the table sizes rows and columns to contents on every shown EDO, and property
// names and many values repeat from one EDO to the next.
#pragma once

#include <QFont>
#include <QHash>
#include <QItemDelegate>

class DLXPropertyDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    mutable QHash<QString, QSize> m_textHints;
    mutable QFont m_hintFont;
};
