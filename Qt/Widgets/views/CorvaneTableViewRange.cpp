/*
 * Lets the user drag a selected block by its lower right corner to repeat its values over
 * neighbouring cells, or by its border to move it. startRangeDrag fixes the source block and sets
 * the view state, trackRangeDrag follows the cursor and repaints, and finishRangeDrag writes to
 * the model and selects the result. The view state tells fill from move, for tracking, finishing
 * and painting alike. Blocks are rectangles of visual sections, with x as column and y as row;
 * indexAtVisual turns them into model indexes, so they stay correct when header sections are
 * reordered.
 */
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The visual section under a pixel, or the first or last one when the pixel lies before or
// after all sections.
int visualSectionAt(const CorvaneHeaderView *header, int position)
{
    const int visual = header->visualIndexAt(position);
    // With the clamping below, -1 comes back only for a header without sections; trackRangeDrag
    // relies on that to detect an empty table.
    if (visual != -1 || header->count() == 0)
        return visual;
    return position < 0 ? 0 : header->count() - 1;
}

// A null rectangle: width and height are 0, so isNull() is true and a loop from top to bottom runs
// zero times.
QRect noRange()
{
    return QRect(QPoint(0, 0), QPoint(-1, -1));
}

} // namespace

// ---- settings ------------------------------------------------------------------------------

bool CorvaneTableView::fillWithEditData() const
{
    return tableData()->fillWithEditData;
}

// When on, fillDefault copies the edit values of the source cells, otherwise their display values.
// The target is written under Qt::EditRole either way.
void CorvaneTableView::setFillWithEditData(bool on)
{
    tableData()->fillWithEditData = on;
}

int CorvaneTableView::fillDirection() const
{
    return tableData()->fillDirection;
}

// 0 holds the target column, so a drag extends the block up or down; 1 holds the target row, so it
// extends left or right. With other values both may change, and fillTargetRange decides.
void CorvaneTableView::setFillDirection(int direction)
{
    tableData()->fillDirection = direction;
}

// Set when a drag starts. A fill resets it to a null rectangle at its end and a move does not, so
// the view state, not this value, tells whether a drag is running.
QRect CorvaneTableView::rangeSource() const
{
    return tableData()->rangeSource;
}

// Computed only when the drag is finished, not while it is tracked. After a refused move it equals
// the source block.
QRect CorvaneTableView::rangeTarget() const
{
    return tableData()->rangeTarget;
}

// ---- cells ---------------------------------------------------------------------------------

QModelIndex CorvaneTableView::indexAtVisual(int visualRow, int visualColumn) const
{
    // Headers count in visual order and the model in logical order, so both numbers must be
    // mapped. The model must not be null here; callers check that first.
    return model()->index(verticalHeader()->logicalIndex(visualRow),
                          horizontalHeader()->logicalIndex(visualColumn), rootIndex());
}

QModelIndexList CorvaneTableView::indexesInRect(const QRect &cells) const
{
    QModelIndexList indexes;
    if (!model())
        return indexes;
    // The list runs row by row, so with the number of rows a receiver can find the cell positions
    // again. A null rectangle gives an empty list.
    for (int r = cells.top(); r <= cells.bottom(); ++r)
        for (int c = cells.left(); c <= cells.right(); ++c)
            indexes.append(indexAtVisual(r, c));
    return indexes;
}

// A fill or move writes only cells that the user could edit.
bool CorvaneTableView::isCellWritable(const QModelIndex &index) const
{
    if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsEditable))
        return false;
    // With this delegate the editable flag is not enough: the data type and canEdit must agree as
    // well. With another delegate the flag alone decides.
    if (auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index))) {
        bool readOnly = false;
        // dataType also reports through readOnly, so it has to run before readOnly is tested.
        const auto type =
            delegate->dataType(CorvaneDefaultItemDelegate::dataIndex(index), readOnly);
        return !readOnly && type != CorvaneDefaultItemDelegate::gdtNone &&
               delegate->canEdit(CorvaneDefaultItemDelegate::dataIndex(index));
    }
    return true;
}

// ---- hot zones -----------------------------------------------------------------------------

QRect CorvaneTableView::selectionCellsRect() const
{
    const QRect range = selectionVisualRange();
    if (range.isNull() || !model())
        return QRect();
    // Joins the first and last cell in viewport coordinates and drops the last pixel column and
    // row. The border test measures its distances from this smaller rectangle.
    return visualRect(indexAtVisual(range.top(), range.left()))
        .united(visualRect(indexAtVisual(range.bottom(), range.right())))
        .adjusted(0, 0, -1, -1);
}

bool CorvaneTableView::isOnFillHandle(const QPoint &point) const
{
    if (ctrlMultiSelecting() || !selectionModel() || !selectionModel()->hasSelection())
        return false;
    const QRect bounds = visualRegionForSelection(selectionModel()->selection()).boundingRect();
    // A square of 5 by 5 pixels just inside the corner: with bounds.right() at 200 it covers x
    // from 195 to 199.
    return QRect(QPoint(bounds.right() - 5, bounds.bottom() - 5),
                 QPoint(bounds.right() - 1, bounds.bottom() - 1))
        .contains(point);
}

bool CorvaneTableView::isOnSelectionBorder(const QPoint &point) const
{
    if (ctrlMultiSelecting())
        return false;
    const QRect cells = selectionCellsRect();
    if (cells.isNull())
        return false;
    // The border is a band 4 pixels wide, one outside the cells and three inside. For cells from x
    // 0 to 99 it covers -1 to 2 and 97 to 100.
    const QRect outer(QPoint(cells.left() - 1, cells.top() - 1),
                      QPoint(cells.right() + 1, cells.bottom() + 1));
    const QRect inner(QPoint(cells.left() + 3, cells.top() + 3),
                      QPoint(cells.right() - 3, cells.bottom() - 3));
    // Leaves out the corner square that belongs to the fill handle, so one point cannot mean both
    // fill and move.
    const QRect handle(QPoint(cells.right() - 4, cells.bottom() - 4), cells.bottomRight());
    return outer.contains(point) && !inner.contains(point) && !handle.contains(point);
}

// ---- drags ---------------------------------------------------------------------------------

bool CorvaneTableView::startRangeDrag(const QPoint &point)
{
    auto *d = tableData();
    // A drag starts only from the idle state, so it cannot interrupt editing or another drag.
    if (state() != NoState)
        return false;
    int drag = NoState;
    if (canFillRange(selectionVisualRange()) && isOnFillHandle(point))
        drag = RangeFillingState;
    else if (d->rangeMoveEnabled && isOnSelectionBorder(point))
        drag = RangeMovingState;
    if (drag == NoState)
        return false;
    // The target starts at the block's own last cell, so a press and release without movement
    // extends and shifts nothing.
    d->rangeSource = selectionVisualRange();
    d->targetRow = d->rangeSource.bottom();
    d->targetColumn = d->rangeSource.right();
    d->dropRect = d->previousDropRect = noRange();
    setState(State(drag));
    return true;
}

// Returns true whenever a fill or move is running, even if nothing changed, and false when there
// is no such drag to track.
bool CorvaneTableView::trackRangeDrag(const QPoint &point)
{
    auto *d = tableData();
    const int drag = int(state());
    if (drag != RangeFillingState && drag != RangeMovingState)
        return false;
    if (ctrlMultiSelecting())
        return true;
    // Near an edge the view scrolls on, so a block can be filled or moved beyond the rows and
    // columns on screen; each step tracks the cells under the cursor again.
    if (hasAutoScroll() && isInAutoScrollMargin(point) && !isAutoScrolling())
        startAutoScroll();
    // The old target is kept both to undo a step in the wrong direction and to repaint the cells
    // the outline leaves.
    const int oldRow = d->targetRow;
    const int oldColumn = d->targetColumn;
    d->targetRow = visualSectionAt(verticalHeader(), point.y());
    d->targetColumn = visualSectionAt(horizontalHeader(), point.x());
    if (drag == RangeFillingState) {
        if (!testAttribute(Qt::WA_SetCursor))
            viewport()->setCursor(Qt::CrossCursor);
        // A fill goes along one direction only, unless both are allowed.
        if (d->fillDirection == 0 && d->targetColumn != oldColumn) {
            d->targetColumn = oldColumn;
            return true;
        }
        if (d->fillDirection == 1 && d->targetRow != oldRow) {
            d->targetRow = oldRow;
            return true;
        }
    }
    // Without rows or columns there is no cell to point at, and the section lookups below need
    // valid numbers.
    if (d->targetRow == -1 || d->targetColumn == -1)
        return true;
    if (drag == RangeMovingState) {
        d->previousDropRect = d->dropRect;
        d->dropRect = moveDropRect();
        // Covers the old and new outline. The pen is 3 pixels wide and centred one pixel left of
        // and above the drop rectangle's left and top edges, so it reaches 2 pixels beyond them,
        // and 1 pixel beyond the right and bottom.
        viewport()->update(d->dropRect.united(d->previousDropRect).adjusted(-2, -2, 1, 1));
        return true;
    }
    if (d->targetRow == oldRow && d->targetColumn == oldColumn)
        return true;
    const QRect &s = d->rangeSource;
    // Spans the source, the old target and the new one, so that a shrinking fill also erases the
    // part of the outline it gives up.
    const QRect cells(QPoint(std::min({s.left(), oldColumn, d->targetColumn}),
                             std::min({s.top(), oldRow, d->targetRow})),
                      QPoint(std::max({s.right(), oldColumn, d->targetColumn}),
                             std::max({s.bottom(), oldRow, d->targetRow})));
    viewport()->update(visualRect(indexAtVisual(cells.top(), cells.left()))
                           .united(visualRect(indexAtVisual(cells.bottom(), cells.right())))
                           .adjusted(-3, -3, 3, 3));
    return true;
}

void CorvaneTableView::autoScrolled(const QPoint &cursor)
{
    // The cursor may stand still while the cells move beneath it, so the same point can now mean
    // another target cell.
    trackRangeDrag(cursor);
}

bool CorvaneTableView::finishRangeDrag()
{
    const int drag = int(state());
    // Scrolling stops before anything is written, since each scroll step would track the cursor
    // and change the target again.
    if (drag == RangeFillingState || drag == RangeMovingState)
        stopAutoScroll();
    if (drag == RangeFillingState)
        finishFill();
    else if (drag == RangeMovingState)
        finishMove();
    else
        return false;
    return true;
}

// Stores the range to fill in rangeTarget and returns it joined with the source, for the selection
// afterwards. With source rows 2 to 4 and target row 7, rangeTarget gets rows 5 to 7 and the
// result is rows 2 to 7. Rows are tested before columns, so a target outside in both directions
// extends the rows. A target inside the block leaves the range equal to the source.
QRect CorvaneTableView::fillTargetRange()
{
    auto *d = tableData();
    const QRect &s = d->rangeSource;
    QRect target = s;
    if (d->targetRow < s.top()) {
        target.setTop(d->targetRow);
        target.setBottom(s.top() - 1);
    } else if (d->targetRow > s.bottom()) {
        target.setTop(s.bottom() + 1);
        target.setBottom(d->targetRow);
    } else if (d->targetColumn < s.left()) {
        target.setLeft(d->targetColumn);
        target.setRight(s.left() - 1);
    } else if (d->targetColumn > s.right()) {
        target.setRight(d->targetColumn);
    }
    d->rangeTarget = target;
    return s.united(target);
}

void CorvaneTableView::endRangeDrag()
{
    auto *d = tableData();
    // Needed before the next drag or paint: without a source block no fill outline is drawn. The
    // full viewport update removes the last one.
    d->rangeSource = noRange();
    d->targetRow = d->targetColumn = -1;
    setState(NoState);
    viewport()->update();
}

void CorvaneTableView::selectVisualRange(const QRect &cells)
{
    if (cells.isNull() || !model())
        return;
    // setSelection expects viewport pixels, not cell numbers, so the corner cells are turned into
    // a rectangle first. SelectCurrent replaces the earlier selection.
    const QRect rect = visualRect(indexAtVisual(cells.top(), cells.left()))
                           .united(visualRect(indexAtVisual(cells.bottom(), cells.right())));
    setSelection(rect, QItemSelectionModel::SelectCurrent);
}

void CorvaneTableView::finishFill()
{
    auto *d = tableData();
    // Must come before fillRange, because it sets the rangeTarget passed there.
    const QRect all = fillTargetRange();
    try {
        fillRange(d->rangeSource, d->rangeTarget);
    } catch (...) {
        // If a receiver or the model throws, the drag still ends; otherwise the view would stay in
        // the filling state. The exception then goes on to the caller.
        endRangeDrag();
        throw;
    }
    selectVisualRange(all);
    endRangeDrag();
}

// The blocks are taken by value, so they stay the same here even if a receiver of the signals
// changes the stored ranges.
void CorvaneTableView::fillRange(QRect src, QRect dest)
{
    // Both offers go out; the second receiver sees whether the first took the fill over.
    bool handled = false;
    emit rangeFill(src, dest, handled);
    QModelIndexList sourceIndexes;
    QModelIndexList targetIndexes;
    for (const QModelIndex &index : indexesInRect(src))
        sourceIndexes.append(CorvaneDefaultItemDelegate::dataIndex(index));
    for (const QModelIndex &index : indexesInRect(dest))
        targetIndexes.append(CorvaneDefaultItemDelegate::dataIndex(index));
    // The lists are flat, so the two heights go with them: the list size divided by the height
    // gives the number of columns.
    emit rangeFill(sourceIndexes, targetIndexes, src.height(), dest.height(), handled);
    if (!handled)
        fillDefault(src, dest);
}

// Repeats the source block over the target in one direction; read-only cells are skipped.
void CorvaneTableView::fillDefault(const QRect &src, const QRect &dest)
{
    auto *d = tableData();
    if (!model() || src.isNull())
        return;
    const int role = d->fillWithEditData ? Qt::EditRole : Qt::DisplayRole;
    const auto copyCell = [&](int fromRow, int fromColumn, int toRow, int toColumn) {
        // The target is checked cell by cell, so one read-only cell does not stop the rest of the
        // fill.
        const QModelIndex target = indexAtVisual(toRow, toColumn);
        if (isCellWritable(target))
            model()->setData(target, indexAtVisual(fromRow, fromColumn).data(role), Qt::EditRole);
    };
    const int h = src.height();
    const int w = src.width();
    // Source rows 3 and 4 filled up to row 0: row 2 takes row 4, row 1 takes row 3, and row 0
    // takes row 2, which by then holds the value of row 4.
    if (dest.top() < src.top()) {
        // Rows written already serve as sources further up: the block repeats upwards.
        for (int k = 0, row = src.top() - 1; row >= dest.top(); ++k, --row)
            for (int c = src.left(); c <= src.right(); ++c)
                copyCell(src.bottom() - k, c, row, c);
    } else if (dest.bottom() > src.bottom()) {
        // The remainder wraps the source: with rows 2 to 4, row 5 takes row 2, row 7 takes row 4
        // and row 8 starts again at row 2.
        for (int row = src.bottom() + 1; row <= dest.bottom(); ++row)
            for (int c = src.left(); c <= src.right(); ++c)
                copyCell(src.top() + (row - src.bottom() - 1) % h, c, row, c);
    } else if (dest.left() < src.left()) {
        // Counts backwards from the right edge, so the pattern continues to the left: with source
        // columns 4 to 6, column 3 takes column 6, column 1 takes column 4 and column 0 takes
        // column 6 again.
        for (int column = src.left() - 1; column >= dest.left(); --column)
            for (int r = src.top(); r <= src.bottom(); ++r)
                copyCell(r, src.right() - (src.left() - 1 - column) % w, r, column);
    } else if (dest.right() > src.right()) {
        for (int column = src.right() + 1; column <= dest.right(); ++column)
            for (int r = src.top(); r <= src.bottom(); ++r)
                copyCell(r, src.left() + (column - src.right() - 1) % w, r, column);
    }
}

// The source block shifted so that its nearest edge reaches the target row and column.
QRect CorvaneTableView::shiftedSource() const
{
    auto *d = tableData();
    QRect block = d->rangeSource;
    // The block keeps its size. Rows 5 to 7 with target row 9 become 7 to 9, with target row 3
    // they become 3 to 5, and with target row 6 they stay.
    if (d->targetRow < block.top())
        block.moveTop(d->targetRow);
    else if (d->targetRow > block.bottom())
        block.moveBottom(d->targetRow);
    if (d->targetColumn < block.left())
        block.moveLeft(d->targetColumn);
    else if (d->targetColumn > block.right())
        block.moveRight(d->targetColumn);
    // The block stays inside the table.
    const int rows = verticalHeader()->count();
    const int columns = horizontalHeader()->count();
    block.moveBottom(qMin(block.bottom(), rows - 1));
    block.moveRight(qMin(block.right(), columns - 1));
    // The top and left limits come last, so they win should a block be larger than the table.
    block.moveTop(qMax(block.top(), 0));
    block.moveLeft(qMax(block.left(), 0));
    return block;
}

QRect CorvaneTableView::moveDropRect() const
{
    const QRect block = shiftedSource();
    CorvaneHeaderView *vertical = verticalHeader();
    CorvaneHeaderView *horizontal = horizontalHeader();
    // Section positions count from the start of the header's content; subtracting the offset gives
    // viewport pixels, so the rectangle follows scrolling.
    const int top = vertical->visualSectionPosition(block.top()) - vertical->offset();
    const int bottom = vertical->visualSectionPosition(block.bottom()) - vertical->offset() +
                       vertical->visualSectionSize(block.bottom());
    const int left = horizontal->visualSectionPosition(block.left()) - horizontal->offset();
    const int right = horizontal->visualSectionPosition(block.right()) - horizontal->offset() +
                      horizontal->visualSectionSize(block.right());
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void CorvaneTableView::finishMove()
{
    auto *d = tableData();
    const QRect source = d->rangeSource;
    const QRect target = shiftedSource();
    const int dy = target.top() - source.top();
    const int dx = target.left() - source.left();
    // Merged cells must line up: a block moves only onto cells merged exactly like its own.
    bool allowed = model() && !source.isNull();
    // Stops at the first pair of cells that differs. A merged cell facing an unmerged one refuses
    // the whole move, so no part of the block is written.
    for (int r = source.top(); allowed && r <= source.bottom(); ++r) {
        for (int c = source.left(); allowed && c <= source.right(); ++c) {
            const QModelIndex from = indexAtVisual(r, c);
            const QModelIndex to = indexAtVisual(r + dy, c + dx);
            const auto *a = d->spans.spanAt(from.column(), from.row());
            const auto *b = d->spans.spanAt(to.column(), to.row());
            allowed =
                (!a && !b) || (a && b && a->height() == b->height() && a->width() == b->width());
        }
    }
    d->rangeTarget = allowed ? target : source;
    if (allowed && (dx != 0 || dy != 0))
        moveCells(source, target);
    // After a refused move this selects the source block again.
    selectVisualRange(d->rangeTarget);
    setState(NoState);
    viewport()->update();
}

// Moves the values (the edit values: display texts of numbers and dates would not read back)
// of the source block onto the target block. Every value is read before anything is written;
// a source cell is cleared only when its value landed and the target does not cover it.
void CorvaneTableView::moveCells(const QRect &source, const QRect &target)
{
    const int dy = target.top() - source.top();
    const int dx = target.left() - source.left();
    struct Move
    {
        // Persistent indexes follow their cells if the model reorders rows during the writes, for
        // example by sorting on the changed column.
        QPersistentModelIndex from;
        QPersistentModelIndex to;
        QVariant value;
        bool inTarget;
    };
    QVector<Move> moves;
    for (int r = source.top(); r <= source.bottom(); ++r) {
        for (int c = source.left(); c <= source.right(); ++c) {
            const QModelIndex from = indexAtVisual(r, c);
            // Cells of the source that the target also covers must not be cleared later. Rows 1 to
            // 3 moved down by one land on 2 to 4, so only row 1 is emptied. contains() takes the
            // column first, as x.
            moves.append({from, indexAtVisual(r + dy, c + dx), from.data(Qt::EditRole),
                          target.contains(c, r)});
        }
    }
    bool currentMoved = false;
    QVector<bool> landed(moves.size(), false);
    for (int i = 0; i < moves.size(); ++i) {
        const Move &move = moves[i];
        if (move.from == move.to || !isCellWritable(move.to))
            continue;
        landed[i] = model()->setData(move.to, move.value, Qt::EditRole);
        // The current cell moves along once only. In an overlapping move by one row, the current
        // cell goes from row 1 to row 2, and without the flag the next step would find it there
        // and push it on to row 3.
        if (!currentMoved && currentIndex() == move.from) {
            currentMoved = true;
            CorvaneAbstractItemView::setCurrentIndex(move.to);
        }
    }
    // Clearing waits until all values are written. A source cell that is not writable keeps its
    // value, so there the move acts as a copy.
    for (int i = 0; i < moves.size(); ++i) {
        if (landed[i] && !moves[i].inTarget && isCellWritable(moves[i].from))
            model()->setData(moves[i].from, QVariant(), Qt::EditRole);
    }
}

// ---- outlines ------------------------------------------------------------------------------

void CorvaneTableView::paintRangeOutline(QPainter &painter)
{
    auto *d = tableData();
    const int drag = int(state());
    if (drag == RangeMovingState && !d->dropRect.isNull()) {
        painter.save();
        painter.setPen(QPen(Qt::darkGray, 3));
        painter.drawRect(QRect(QPoint(d->dropRect.left() - 1, d->dropRect.top() - 1),
                               QPoint(d->dropRect.right() - 1, d->dropRect.bottom() - 1)));
        painter.restore();
        return;
    }
    if (drag != RangeFillingState || d->rangeSource.isNull() || !model())
        return;
    // The cells the fill adds, and the side of them that touches the block: the outline leaves
    // that side open, so block and extension read as one.
    const QRect &s = d->rangeSource;
    QRect extension;
    enum Side { Top, Right, Bottom, Left } shared;
    // The same order of tests as in fillTargetRange, rows before columns, so the outline shows the
    // side that the fill will take.
    if (d->targetRow < s.top()) {
        extension = QRect(QPoint(s.left(), d->targetRow), QPoint(s.right(), s.top() - 1));
        shared = Bottom;
    } else if (d->targetRow > s.bottom()) {
        extension = QRect(QPoint(s.left(), s.bottom() + 1), QPoint(s.right(), d->targetRow));
        shared = Top;
    } else if (d->targetColumn < s.left()) {
        extension = QRect(QPoint(d->targetColumn, s.top()), QPoint(s.left() - 1, s.bottom()));
        shared = Right;
    } else if (d->targetColumn > s.right()) {
        extension = QRect(QPoint(s.right() + 1, s.top()), QPoint(d->targetColumn, s.bottom()));
        shared = Left;
    } else {
        return;
    }
    const QRect area = visualRect(indexAtVisual(extension.top(), extension.left()))
                           .united(visualRect(indexAtVisual(extension.bottom(), extension.right())))
                           .adjusted(0, 0, -1, -1);
    // The order must match the Side enum, top, right, bottom, left, because the loop below uses
    // the enum value as the index.
    const QLine sides[] = {{area.topLeft(), area.topRight()},
                           {area.topRight(), area.bottomRight()},
                           {area.bottomLeft(), area.bottomRight()},
                           {area.topLeft(), area.bottomLeft()}};
    painter.save();
    painter.setPen(QPen(Qt::darkGray, 2, Qt::DotLine));
    for (int side = Top; side <= Left; ++side) {
        if (side != shared)
            painter.drawLine(sides[side]);
    }
    painter.restore();
}

// ---- mouse ---------------------------------------------------------------------------------

// Cursors over the fill handle and the selection border show what a drag would do; false
// when the point is on neither.
bool CorvaneTableView::showRangeCursor(const QPoint &point)
{
    auto *d = tableData();
    if (state() == EditingState)
        return false;
    // Tells whether the viewport has a cursor of its own. If so, the fill handle replaces only the
    // two split cursors, and the border replaces none.
    const bool own = viewport()->testAttribute(Qt::WA_SetCursor);
    const Qt::CursorShape shape = viewport()->cursor().shape();
    // Tested in the same order and with the same conditions as in startRangeDrag, so the cursor
    // matches the drag a press would start.
    if (canFillRange(selectionVisualRange()) && isOnFillHandle(point)) {
        if (!own || shape == Qt::SplitHCursor || shape == Qt::SplitVCursor)
            viewport()->setCursor(
                rangeCursor(QStringLiteral(":/icons/rangeFillingCursor"), Qt::CrossCursor));
        return true;
    }
    if (d->rangeMoveEnabled && isOnSelectionBorder(point)) {
        if (!own)
            viewport()->setCursor(
                rangeCursor(QStringLiteral(":/icons/rangeMoveCursor"), Qt::SizeAllCursor));
        return true;
    }
    return false;
}

QCursor CorvaneTableView::rangeCursor(const QString &resource, Qt::CursorShape fallback)
{
    const QPixmap picture(resource);
    if (picture.isNull())
        return QCursor(fallback);
    // The hot spot is the centre of the picture: 16, 16 for one of 32 by 32 pixels. The fallback
    // shape above serves when the resource cannot be loaded.
    return QCursor(picture, picture.width() / 2, picture.height() / 2);
}
