// The property table's cells, drawn as a plain QItemDelegate draws them. Their size hints are
// kept per text (and width, for a wrapping cell): the table sizes rows and columns to contents
// on every shown EDO, and property names and many values repeat from one EDO to the next.
#pragma once

#include <QFont>
#include <QHash>
#include <QItemDelegate>
#include <QPair>

class DLXPropertyDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    using HintKey = QPair<QString, int>; // text, wrapping width or -1
    mutable QHash<HintKey, QSize> m_textHints;
    mutable QFont m_hintFont;
};
