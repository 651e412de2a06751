/*
 * Draws the rows of a tree in two styles, chosen in paint() by whether the index has a parent:
 * child rows go to Qt's standard drawing, top-level rows to paintHeading(). Headings ask m_view
 * whether they are expanded, so the view given to the constructor must be the one showing them.
 */
#include "DLXTreeWidgetItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTreeView>

DLXTreeWidgetItemDelegate::DLXTreeWidgetItemDelegate(QTreeView *view)
    : QItemDelegate(view)
    , m_view(view)
{}

QSize DLXTreeWidgetItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(2, 2);
}

void DLXTreeWidgetItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    if (index.parent().isValid())
        QItemDelegate::paint(painter, option, index);
    else
        paintHeading(painter, option, index);
}

void DLXTreeWidgetItemDelegate::paintHeading(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    const QBrush button = option.palette.button();
    // The colour of a gradient or textured brush does not describe its look, so a fixed light grey
    // stands in.
    const QColor base =
        button.gradient() || !button.texture().isNull() ? QColor(230, 230, 230) : button.color();
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, base);
    painter->setPen(base.darker(150));
    // The group before this one, when expanded, ends where this heading begins.
    const QModelIndex groupAbove = index.sibling(index.row() - 1, index.column());
    if (groupAbove.isValid() && m_view->isExpanded(groupAbove))
        painter->drawLine(rect.topLeft(), rect.topRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    QStyleOption branch;
    // Centres an 8 by 8 indicator: a row 24 high puts it 8 below the top. It covers 4 to 11 from
    // the left edge, clear of the text, which begins at 18.
    branch.rect = QRect(rect.left() + 4, rect.top() + (rect.height() - 8) / 2, 8, 8);
    branch.palette = option.palette;
    // State_Children makes the style draw the indicator, and State_Open selects its expanded form.
    branch.state = QStyle::State_Children;
    if (m_view->isExpanded(index))
        branch.state |= QStyle::State_Open;
    QStyle *style = m_view->style();
    style->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, m_view);

    const QRect textRect = rect.adjusted(18, 0, -4, 0);
    const QString text =
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideMiddle, textRect.width());
    style->drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, option.palette,
                        m_view->isEnabled(), text, QPalette::Text);
    painter->restore();
}
