/*
 * Lays a model's cells out by arithmetic: a cell's place is its column and row times the fixed
 * cell size, less the scroll shift. visualRect, indexAt and cellCentre share that mapping, so a
 * point from cellCentre leads indexAt back to the same cell if the model has it. moveCursor and
 * setSelection answer in the same terms, and paintEvent draws through the base's delegates and
 * options. No geometry is kept, so a changed scroll value counts from the next call.
 */
#include "TestGridView.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QScrollBar>

TestGridView::TestGridView(QWidget *parent)
    : CorvaneAbstractItemView(parent)
{
    resize(6 * CellWidth, 8 * CellHeight);
}

QRect TestGridView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid())
        return QRect();
    // With the horizontal bar at 80, column 1 starts at 80 - 80 = 0; right to left the shift is
    // -80 and it starts at 160.
    return QRect(index.column() * CellWidth - leftShift(),
                 index.row() * CellHeight - verticalOffset(), CellWidth, CellHeight);
}

QModelIndex TestGridView::indexAt(const QPoint &point) const
{
    const QPoint contents = point + QPoint(leftShift(), verticalOffset());
    // Negative coordinates are turned away before the division, which truncates towards zero: x =
    // -5 would otherwise fall in column 0.
    if (!model() || contents.x() < 0 || contents.y() < 0)
        return QModelIndex();
    return model()->index(contents.y() / CellHeight, contents.x() / CellWidth, rootIndex());
}

QPoint TestGridView::cellCentre(int row, int column) const
{
    return QPoint(column * CellWidth + CellWidth / 2 - leftShift(),
                  row * CellHeight + CellHeight / 2 - verticalOffset());
}

int TestGridView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int TestGridView::leftShift() const
{
    return isRightToLeft() ? -horizontalOffset() : horizontalOffset();
}

int TestGridView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QModelIndex TestGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    if (!model())
        return QModelIndex();
    const QModelIndex current = currentIndex();
    const int rows = model()->rowCount(rootIndex());
    const int columns = model()->columnCount(rootIndex());
    int row = current.isValid() ? current.row() : 0;
    int column = current.isValid() ? current.column() : 0;
    switch (action) {
    case MoveUp:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MoveLeft:
    case MovePrevious:
        --column;
        break;
    case MoveRight:
        ++column;
        break;
    case MoveHome:
        column = 0;
        break;
    case MoveEnd:
        column = columns - 1;
        break;
    case MovePageUp:
        row = 0;
        break;
    case MovePageDown:
        row = rows - 1;
        break;
    }
    // A step off the grid gives an invalid index instead of stopping at the edge. Without rows or
    // columns this turns Home away too, as 0 is not below the count.
    if (row < 0 || column < 0 || row >= rows || column >= columns)
        return QModelIndex();
    return model()->index(row, column, rootIndex());
}

void TestGridView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    // The rectangle is not clipped to the cells: with either corner outside them the selection
    // stays as it was.
    const QModelIndex topLeft = indexAt(rect.topLeft());
    const QModelIndex bottomRight = indexAt(rect.bottomRight());
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    selectionModel()->select(QItemSelection(topLeft, bottomRight), command);
}

QRegion TestGridView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    for (const QModelIndex &index : selection.indexes())
        region += visualRect(index);
    return region;
}

void TestGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    if (!model())
        return;
    QStyleOptionViewItem option = viewOptions();
    for (int r = 0; r < model()->rowCount(rootIndex()); ++r) {
        for (int c = 0; c < model()->columnCount(rootIndex()); ++c) {
            const QModelIndex index = model()->index(r, c, rootIndex());
            option.rect = visualRect(index);
            // One option serves the whole loop, so the state is set anew here; otherwise a
            // selected cell would mark those after it.
            option.state = QStyle::State_Enabled;
            if (selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            itemDelegate(index)->paint(&painter, option, index);
        }
    }
}
