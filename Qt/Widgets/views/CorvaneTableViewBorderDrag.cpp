/*
 * Shares a border drag between four steps, with the viewport's cursor as their common state.
 * showBorderCursor sets a split cursor, startBorderDrag takes a left press only while that cursor
 * shows, and borderDragOrientation reads the direction back from it. The view state then marks the
 * drag, so tracking and finishing ignore events outside it. Moves only update the header's resize
 * position and report the progress; the section itself is resized once, on release.
 */
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"

#include <QMouseEvent>

// Rows and columns resized by dragging their borders inside the table, with the size tip.

bool CorvaneTableView::allowCellBorderResize() const
{
    return tableData()->allowCellBorderResize;
}

void CorvaneTableView::setAllowCellBorderResize(bool on)
{
    tableData()->allowCellBorderResize = on;
}

// A split cursor over a column border (first) or a row border; false when over neither.
bool CorvaneTableView::showBorderCursor(const QPoint &point)
{
    if (!tableData()->allowCellBorderResize || state() == EditingState)
        return false;
    if (horizontalHeader()->sectionHandleAt(point.x()) != -1)
        viewport()->setCursor(Qt::SplitHCursor);
    else if (verticalHeader()->sectionHandleAt(point.y()) != -1)
        viewport()->setCursor(Qt::SplitVCursor);
    else
        return false;
    return true;
}

Qt::Orientation CorvaneTableView::borderDragOrientation() const
{
    // Every shape but SplitHCursor counts as vertical, so the answer means something only while a
    // split cursor is set.
    return viewport()->cursor().shape() == Qt::SplitHCursor ? Qt::Horizontal : Qt::Vertical;
}

void CorvaneTableView::startBorderDrag(QMouseEvent *event)
{
    auto *d = tableData();
    const Qt::CursorShape shape = viewport()->cursor().shape();
    // Without WA_SetCursor the viewport has no cursor of its own and cursor() gives an inherited
    // one, which says nothing about a border here.
    if (!d->allowCellBorderResize || event->button() != Qt::LeftButton ||
        !viewport()->testAttribute(Qt::WA_SetCursor) ||
        (shape != Qt::SplitHCursor && shape != Qt::SplitVCursor))
        return;
    d->borderPressPosition = event->pos();
    setState(State(CellBorderResizingState));
    const Qt::Orientation orientation = borderDragOrientation();
    (orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader())
        ->setResizePosition(event->pos());
    sectionResizing(event->globalPos(), orientation, CorvaneHeaderView::ResizeStart);
}

bool CorvaneTableView::trackBorderDrag(QMouseEvent *event)
{
    if (int(state()) != CellBorderResizingState)
        return false;
    if (event->buttons() & Qt::LeftButton) {
        const Qt::Orientation orientation = borderDragOrientation();
        (orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader())
            ->setResizePosition(event->pos());
        sectionResizing(event->pos(), orientation, CorvaneHeaderView::Resizing);
    }
    // A move without the left button is consumed too, and the drag goes on waiting for its
    // release.
    return true;
}

// The dragged section gets its size plus the distance moved, never less than its contents.
// Only the left button's release: another one is the base view's.
bool CorvaneTableView::finishBorderDrag(QMouseEvent *event)
{
    auto *d = tableData();
    if (int(state()) != CellBorderResizingState || !d->allowCellBorderResize ||
        event->button() != Qt::LeftButton)
        return false;
    setState(NoState);
    const Qt::Orientation orientation = borderDragOrientation();
    const bool columns = orientation == Qt::Horizontal;
    CorvaneHeaderView *header = columns ? horizontalHeader() : verticalHeader();
    const QPoint moved = event->pos() - d->borderPressPosition;
    // The 3 pixels make a press just past a border find the section before it: with a border at x
    // = 100, a press at 101 looks up 98.
    const int section = columns ? header->logicalIndexAt(d->borderPressPosition.x() - 3)
                                : header->logicalIndexAt(d->borderPressPosition.y() - 3);
    if (section >= 0) {
        // The section still has its old size here: 80 wide, pressed at 100 and released at 130, it
        // becomes 110.
        const int size = header->sectionSize(section) + (columns ? moved.x() : moved.y());
        const int least = columns ? sizeHintForColumn(section) : sizeHintForRow(section);
        header->resizeSection(section, qMax(size, least), true, true);
    }
    sectionResizing(event->pos(), orientation, CorvaneHeaderView::ResizeEnd);
    // Dropping the cursor also keeps startBorderDrag from taking the next press until a border is
    // hovered again.
    viewport()->unsetCursor();
    return true;
}
