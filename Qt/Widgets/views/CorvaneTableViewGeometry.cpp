/*
 * Translates between cells and pixels by asking the two headers, which know the size, order,
 * hidden state and offset of their sections. updateGeometries places the headers and sets the
 * scroll bar ranges. A change of a bar's value reaches scrollContentsBy, where followScrollBar
 * passes it to the header as its new offset, and later position lookups follow from that. Per item
 * a bar value counts visible sections after the frozen ones; per pixel it is the offset itself.
 * Merged cells are placed by their top-left cell and the sections they cover. The last group of
 * methods works on visual positions instead of logical indexes.
 */
#include "CorvaneHeaderView.h"
#include "CorvaneMultiHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"
#include "GTableCornerbutton.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

// ---- sections ----------------------------------------------------------------------------

int CorvaneTableView::rowViewportPosition(int row) const
{
    return verticalHeader()->sectionViewportPosition(row);
}

int CorvaneTableView::columnViewportPosition(int column) const
{
    return horizontalHeader()->sectionViewportPosition(column);
}

int CorvaneTableView::rowAt(int y) const
{
    return verticalHeader()->logicalIndexAt(y);
}

int CorvaneTableView::columnAt(int x) const
{
    return horizontalHeader()->logicalIndexAt(x);
}

int CorvaneTableView::rowHeight(int row) const
{
    return verticalHeader()->sectionSize(row);
}

int CorvaneTableView::columnWidth(int column) const
{
    return horizontalHeader()->sectionSize(column);
}

void CorvaneTableView::setRowHeight(int row, int height)
{
    verticalHeader()->resizeSection(row, height);
}

void CorvaneTableView::setColumnWidth(int column, int width)
{
    horizontalHeader()->resizeSection(column, width);
}

bool CorvaneTableView::isRowHidden(int row) const
{
    return verticalHeader()->isSectionHidden(row);
}

bool CorvaneTableView::isColumnHidden(int column) const
{
    return horizontalHeader()->isSectionHidden(column);
}

void CorvaneTableView::setRowHidden(int row, bool hide)
{
    if (row >= 0 && row < verticalHeader()->count())
        verticalHeader()->setSectionHidden(row, hide);
}

void CorvaneTableView::setColumnHidden(int column, bool hide)
{
    CorvaneHeaderView *header = horizontalHeader();
    if (column < 0 || column >= header->count())
        return;
    header->setSectionHidden(column, hide, false);
    auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header);
    // The spans are rebuilt only if the header now is in the state asked for; if it did not take
    // the change, they still fit.
    if (multi && header->isSectionHidden(column) == hide)
        multi->rebuildSpans();
}

void CorvaneTableView::hideColumn(int column)
{
    horizontalHeader()->hideSection(column);
    relayoutColumnSpans();
}

void CorvaneTableView::showColumn(int column)
{
    horizontalHeader()->showSection(column);
    relayoutColumnSpans();
}

// Other sections slide into view where a column went or came back; a multi-row header lays its
// spans out over them and keeps the selected ones selected.
void CorvaneTableView::relayoutColumnSpans()
{
    if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(horizontalHeader()))
        multi->relayoutSpans();
}

int CorvaneTableView::lastVisibleRow() const
{
    const CorvaneHeaderView *header = verticalHeader();
    int height = header->isVisible() ? header->viewport()->height() : viewport()->height();
    if (horizontalScrollBar()->isVisible())
        height -= horizontalScrollBar()->height();
    const int visual = header->visualIndexAt(height);
    if (visual != -1)
        return visual;
    // The result is a visual position. Nothing at the bottom edge means that the rows end above
    // it, so the last one counts as visible, unless there is nothing at 0 either.
    return header->visualIndexAt(0) == -1 ? -1 : header->count() - 1;
}

int CorvaneTableView::lastVisibleColumn() const
{
    const CorvaneHeaderView *header = horizontalHeader();
    int width = header->isVisible() ? header->viewport()->width() : viewport()->width();
    if (verticalScrollBar()->isVisible())
        width -= verticalScrollBar()->width();
    const int visual = header->visualIndexAt(width);
    if (visual == -1)
        return header->visualIndexAt(0) == -1 ? -1 : header->count() - 1;
    const int logical = header->logicalIndex(visual);
    // A column cut by the right edge does not count: in a width of 300, a column at 280 that is 60
    // wide ends at 340, so the position before it is returned. lastVisibleRow makes no such
    // correction.
    const bool cut =
        header->sectionViewportPosition(logical) + header->sectionSize(logical) > width;
    return cut ? visual - 1 : visual;
}

// ---- geometry ----------------------------------------------------------------------------

void CorvaneTableView::updateGeometries()
{
    auto *d = tableData();
    // Setting the margins and geometries below can resize the viewport and lead back here; the
    // flag drops such nested calls.
    if (d->geometryRecursionBlock || !d->verticalHeader || !d->horizontalHeader)
        return;
    d->geometryRecursionBlock = true;
    CorvaneHeaderView *vertical = d->verticalHeader;
    CorvaneHeaderView *horizontal = d->horizontalHeader;
    const bool anyRows = vertical->count() > vertical->hiddenSectionCount();
    const bool anyColumns = horizontal->count() > horizontal->hiddenSectionCount();
    // A header with no visible section gets no room, so an empty table shows no bare header strip.
    const int width = anyRows ? vertical->drawWidth() : 0;
    const int height = anyColumns ? horizontal->drawWidth() : 0;
    setViewportMargins(width, height + d->bandAbove, 0, d->bandBelow);
    const QRect vg = viewport()->geometry();
    vertical->setGeometry(vg.left() - width, vg.top(), width, vg.height());
    // A hidden widget gets no resize event until it is shown, so the header's own layout is run by
    // hand. Positions are asked of hidden headers too.
    if (vertical->isHidden())
        QMetaObject::invokeMethod(vertical, "updateGeometries");
    horizontal->setGeometry(vg.left(), vg.top() - height - d->bandAbove, vg.width(), height);
    // The corner stands over the row header, beside the column header and a filter row.
    if (d->cornerWidget) {
        d->cornerWidget->setGeometry(vg.left() - width, vg.top() - height - d->bandAbove, width,
                                     height + d->bandAbove);
        d->cornerWidget->setVisible(!vertical->isHidden() &&
                                    (!horizontal->isHidden() || d->bandAbove > 0));
    }
    if (horizontal->isHidden())
        QMetaObject::invokeMethod(horizontal, "updateGeometries");

    QSize vsize = viewport()->size();
    const QSize maxSize = maximumViewportSize();
    // If everything fits once the scroll bars are gone, the bars are measured against that larger
    // size. Otherwise a visible bar could keep itself needed through the very room it takes.
    if (maxSize.width() >= horizontal->length() && maxSize.height() >= vertical->length())
        vsize = maxSize;
    // The ellipsis button under the last row needs room at the end of a vertical range: one
    // more row, or its own height.
    const int buttonHeight =
        d->showEllipsisButton && d->ellipsisButton ? d->ellipsisButton->height() : 0;
    const auto layoutBar = [&](QScrollBar *bar, CorvaneHeaderView *header, int frozenCount,
                               int extent, ScrollMode mode, int trailing) {
        const int frozen = header->frozenExtent();
        int inViewport = 0;
        int sum = 0;
        // Counted back from the last section, because the range has to end where the tail of the
        // table just fills the area behind the frozen sections. With an extent of 300, 50 of it
        // frozen, and sections of 79 plus a grid line of 1, the sums run 80, 160, 240, 320, so 3
        // fit.
        for (int visual = header->count() - 1; visual >= frozenCount; --visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical))
                continue;
            sum += header->sectionSize(logical) + d->gridLineWidth;
            if (sum > extent - frozen)
                break;
            ++inViewport;
        }
        // Even a section larger than the area counts as one, which keeps the page step at 1 or
        // more and lets the range reach the last section.
        inViewport = qMax(inViewport, 1);
        if (mode == ScrollPerItem) {
            // Of 20 sections, with 3 hidden and 2 frozen, 15 can scroll. If 5 of them fit, the
            // maximum is 10, or 11 with the button's extra step.
            const int scrollable =
                header->count() - header->hiddenSectionCount() - qMin(frozenCount, header->count());
            const int maximum = qMax(0, scrollable - inViewport);
            bar->setRange(0, maximum + (trailing > 0 && maximum > 0 ? 1 : 0));
            bar->setPageStep(inViewport);
            bar->setSingleStep(1);
            // With nothing to scroll the range is 0 to 0. A bar that already stands at 0 reports
            // no change, so an offset left in the header has to be cleared directly.
            if (inViewport >= scrollable && header->count() > 0)
                header->setOffset(0);
        } else {
            bar->setPageStep(extent);
            // Length and extent both include the frozen sections, so these cancel out and are not
            // taken off here.
            const int maximum = qMax(0, header->length() - extent);
            bar->setRange(0, maximum > 0 ? maximum + trailing : 0);
            // About the size of an average section in view: an extent of 300 with 5 sections gives
            // 300 / 6 = 50. The lower limit keeps a tiny viewport from getting a step of 0.
            bar->setSingleStep(qMax(extent / (inViewport + 1), 2));
        }
    };
    layoutBar(horizontalScrollBar(), horizontal, d->fixedColCount, vsize.width(),
              horizontalScrollMode(), 0);
    layoutBar(verticalScrollBar(), vertical, d->fixedRowCount, vsize.height(), verticalScrollMode(),
              buttonHeight);
    // Released before the base call, so that a layout asked for from there is carried out and not
    // dropped.
    d->geometryRecursionBlock = false;
    CorvaneAbstractItemView::updateGeometries();
}

int CorvaneTableView::horizontalOffset() const
{
    return horizontalHeader()->offset();
}

int CorvaneTableView::verticalOffset() const
{
    return verticalHeader()->offset();
}

bool CorvaneTableView::isIndexHidden(const QModelIndex &index) const
{
    if (isRowHidden(index.row()) || isColumnHidden(index.column()))
        return true;
    // Cells covered by a merged one count as hidden; only its top-left cell does not.
    const auto *span = tableData()->spans.spanAt(index.column(), index.row());
    return span && (span->top != index.row() || span->left != index.column());
}

// The extent of the sections a span covers: its count of sections side by side on screen from
// the anchor's, hidden ones taking no room.
static int sectionSpanExtent(const CorvaneHeaderView *header, int logical, int count)
{
    // The count runs over visual positions and stops at the last section: a span of 3 from
    // position 8 in a header of 10 ends at 9. Without the limit, logicalIndex would be asked for a
    // position that does not exist.
    const int last =
        header->logicalIndex(qMin(header->visualIndex(logical) + count - 1, header->count() - 1));
    if (last < 0)
        return 0;
    return header->sectionPosition(last) - header->sectionPosition(logical) +
           header->sectionSize(last);
}

CorvaneSpanCollection::Span
CorvaneTableView::spanInModel(const CorvaneSpanCollection::Span &span) const
{
    CorvaneSpanCollection::Span cells = span;
    // A span may reach past the end of the table. Its corner is clamped so that the cell asked for
    // its border exists: bottom 12 in a table of 10 rows becomes 9.
    cells.bottom = qMin(span.bottom, verticalHeader()->count() - 1);
    cells.right = qMin(span.right, horizontalHeader()->count() - 1);
    return cells;
}

QSize CorvaneTableView::spanExtent(const CorvaneSpanCollection::Span &span) const
{
    return QSize(sectionSpanExtent(horizontalHeader(), span.left, span.width()),
                 sectionSpanExtent(verticalHeader(), span.top, span.height()));
}

// Where a header is hidden the outer grid line runs along the first row or column: a span there
// starts behind it. A thick border of the span's bottom-right cell takes room from its inside.
QRect CorvaneTableView::visualSpanRect(const CorvaneSpanCollection::Span &span) const
{
    auto *d = tableData();
    QRect rect(QPoint(columnViewportPosition(span.left), rowViewportPosition(span.top)),
               spanExtent(span));
    // setLeft and setTop move one edge and leave the opposite one in place, so the span shrinks
    // and still ends at the same grid line.
    if (span.left == 0 && verticalHeader()->isHidden())
        rect.setLeft(rect.left() + d->gridLineWidth);
    if (span.top == 0 && horizontalHeader()->isHidden())
        rect.setTop(rect.top() + d->gridLineWidth);
    if (model()) {
        const CorvaneSpanCollection::Span cells = spanInModel(span);
        const QModelIndex corner = model()->index(cells.bottom, cells.right, rootIndex());
        rect.setWidth(rect.width() - cellBorderWidth(corner, true, true));
        rect.setHeight(rect.height() - cellBorderWidth(corner, false, true));
    }
    return rect;
}

QRect CorvaneTableView::visualRect(const QModelIndex &index) const
{
    auto *d = tableData();
    // Hidden cells are turned away only while there are no spans. With spans, a covered cell goes
    // on to get the rectangle of the merged cell over it.
    if (!index.isValid() || index.model() != model() ||
        (d->spans.isEmpty() && isIndexHidden(index)))
        return QRect();
    // Section positions can be out of date while a layout is pending, so it is carried out before
    // they are read.
    executeDelayedItemsLayout();
    // With merged cells anywhere, every cell is placed as a span (a lone cell as one of 1 x 1),
    // so the cells along a hidden header leave the outer line's room as merged ones do.
    if (!d->spans.isEmpty()) {
        const auto *span = d->spans.spanAt(index.column(), index.row());
        return visualSpanRect(
            span ? *span : CorvaneSpanCollection::Span(index.row(), index.column(), 1, 1));
    }
    return QRect(columnViewportPosition(index.column()), rowViewportPosition(index.row()),
                 columnWidth(index.column()) - cellBorderWidth(index, true, true),
                 rowHeight(index.row()) - cellBorderWidth(index, false, true));
}

int CorvaneTableView::cellBorderWidth(const QModelIndex &index, bool rightSide,
                                      bool thickOnly) const
{
    const QVariant value = index.data(BorderWidthRole);
    if (!value.isValid())
        return 0;
    // One number packs the widths, the right one in bits 24 to 31 and the bottom one in bits 8 to
    // 15: 0x03000200 means 3 on the right and 2 at the bottom. The mask also drops the sign bits
    // that the shift copies down when the right width is above 127.
    const int width = (value.toInt() >> (rightSide ? 24 : 8)) & 0xFF;
    // With thickOnly a width up to the grid line's gives 0 and a larger one counts in full: beside
    // a grid line of 1, a border of 1 gives 0 and one of 3 gives 3.
    return thickOnly && width <= tableData()->gridLineWidth ? 0 : width;
}

QModelIndex CorvaneTableView::indexAt(const QPoint &point) const
{
    executeDelayedItemsLayout();
    const int row = rowAt(point.y());
    const int column = columnAt(point.x());
    if (row < 0 || column < 0 || !model())
        return QModelIndex();
    // A point anywhere on a merged cell answers with its top-left cell, so callers do not see the
    // covered ones.
    if (const auto *span = tableData()->spans.spanAt(column, row))
        return model()->index(span->top, span->left, rootIndex());
    return model()->index(row, column, rootIndex());
}

// The number of visible sections at visual positions from `from` up to `to`, not included.
static int visibleSectionsBetween(const CorvaneHeaderView *header, int from, int to)
{
    // With no hidden sections the distance is the count, which saves the walk.
    if (!header->sectionsHidden())
        return qMax(0, to - from);
    int count = 0;
    for (int v = from; v < to; ++v)
        count += header->isSectionHidden(header->logicalIndex(v)) ? 0 : 1;
    return count;
}

// The scroll bar value that shows the section: frozen sections never scroll; per item the
// value counts visible sections after the frozen ones, so a section scrolled to the top or
// bottom lies inside the scrollable area whenever it fits there.
int CorvaneTableView::scrollValueFor(Qt::Orientation orientation, int logical, int cellExtent,
                                     ScrollHint hint)
{
    const bool vertical = orientation == Qt::Vertical;
    CorvaneHeaderView *header = vertical ? verticalHeader() : horizontalHeader();
    QScrollBar *bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int frozenCount = qMin(vertical ? fixedRowCount() : fixedColCount(), header->count());
    const int visual = header->visualIndex(logical);
    if (visual < frozenCount)
        return bar->value();
    const int viewportExtent = vertical ? viewport()->height() : viewport()->width();
    const int frozen = header->frozenExtent();
    const int scrollable = viewportExtent - frozen;
    // Measured from the first pixel behind the frozen sections, so a negative value means that the
    // section starts underneath them or further back.
    const int relative = header->sectionViewportPosition(logical) - frozen;
    const bool perItem =
        (vertical ? verticalScrollMode() : horizontalScrollMode()) == ScrollPerItem;
    // A section dragged to the start of the scrollable area brings the one before it into
    // view, so the drag can go on towards the first section.
    if (relative == 0 && header->isMoveIndicatorShown()) {
        int previous = visual - 1;
        // Hidden sections are stepped over. If no visible one is left before the frozen ones, the
        // bar stays where it is.
        while (previous >= frozenCount && header->isSectionHidden(header->logicalIndex(previous)))
            --previous;
        if (previous < frozenCount)
            return bar->value();
        return perItem ? visibleSectionsBetween(header, frozenCount, previous)
                       : header->sectionPosition(header->logicalIndex(previous)) - frozen;
    }
    if (hint == EnsureVisible) {
        // A cell larger than the area is shown from its start; otherwise the cell moves only as
        // far as needed. In an area of 200, a cell of 30 at 180 would end at 210 and goes to the
        // bottom, while at 50 it leaves the bar alone.
        if (relative < 0 || cellExtent > scrollable)
            hint = PositionAtTop;
        else if (relative + cellExtent > scrollable)
            hint = PositionAtBottom;
        else
            return bar->value();
    }
    if (!perItem) {
        // Positions count from the header's start, frozen sections included. Taking off the frozen
        // extent gives the offset that puts the section right behind them.
        const int position = header->sectionPosition(logical) - frozen;
        if (hint == PositionAtTop)
            return position;
        if (hint == PositionAtBottom)
            return position + cellExtent - scrollable;
        // Leaves equal room on both sides: position 500 with an area of 200 and a cell of 40 gives
        // 500 - 80 = 420.
        return position - (scrollable - cellExtent) / 2;
    }
    int first = visual;
    if (hint != PositionAtTop) {
        // The cell and the sections before it fill the area, or its first half when centred.
        const int budget = hint == PositionAtBottom ? scrollable : scrollable / 2;
        // Finds the first section to show by adding earlier ones while they fit. With a budget of
        // 200 and 41 for the cell and each section, the sums run 41, 82, 123, 164, and 205 is too
        // much, so first ends 3 positions before the cell if none is hidden.
        int sum = cellExtent;
        for (int v = visual - 1; v >= frozenCount; --v) {
            const int l = header->logicalIndex(v);
            if (header->isSectionHidden(l))
                continue;
            const int extent = header->sectionSize(l) + tableData()->gridLineWidth;
            if (sum + extent > budget)
                break;
            sum += extent;
            first = v;
        }
    }
    return visibleSectionsBetween(header, frozenCount, first);
}

void CorvaneTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        isRowHidden(index.row()) || isColumnHidden(index.column()))
        return;
    const int grid = tableData()->gridLineWidth;
    int width = columnWidth(index.column()) + grid;
    int height = rowHeight(index.row()) + grid;
    // For a merged cell the whole extent has to come into view, not just the row and column of the
    // index.
    if (const auto *span = tableData()->spans.spanAt(index.column(), index.row())) {
        const QSize extent = spanExtent(*span);
        width = extent.width() + grid;
        height = extent.height() + grid;
    }
    // Top and bottom hints apply to rows only. Sideways the column is merely brought into view,
    // unless the centre was asked for.
    const ScrollHint horizontalHint = hint == PositionAtCenter ? PositionAtCenter : EnsureVisible;
    horizontalScrollBar()->setValue(
        scrollValueFor(Qt::Horizontal, index.column(), width, horizontalHint));
    verticalScrollBar()->setValue(scrollValueFor(Qt::Vertical, index.row(), height, hint));
    updateCell(index);
}

void CorvaneTableView::setRootIndex(const QModelIndex &index)
{
    // With the same root the headers and the layout still hold, so a repaint is enough.
    if (index == rootIndex()) {
        viewport()->update();
        return;
    }
    // The headers take the new root before the base view does, so that layout work started there
    // finds their sections up to date.
    verticalHeader()->setRootIndex(index);
    horizontalHeader()->setRootIndex(index);
    CorvaneAbstractItemView::setRootIndex(index);
}

void CorvaneTableView::followScrollBar(Qt::Orientation orientation)
{
    const bool vertical = orientation == Qt::Vertical;
    CorvaneHeaderView *header = vertical ? verticalHeader() : horizontalHeader();
    const int value = (vertical ? verticalScrollBar() : horizontalScrollBar())->value();
    // Per item the value is a count of sections, which the header turns into an offset; per pixel
    // the value already is one.
    if ((vertical ? verticalScrollMode() : horizontalScrollMode()) == ScrollPerItem)
        header->setOffsetToSectionPosition(value);
    else
        header->setOffset(value);
}

void CorvaneTableView::doItemsLayout()
{
    CorvaneAbstractItemView::doItemsLayout();
    // Section sizes may have changed under a bar value that did not, and then no scroll is
    // reported, so the row offset is taken from the bar again.
    followScrollBar(Qt::Vertical);
    if (!verticalHeader()->updatesEnabled())
        verticalHeader()->setUpdatesEnabled(true);
}

void CorvaneTableView::scrollContentsBy(int dx, int dy)
{
    // A press waiting to scroll its cell into view is overtaken by this scroll.
    tableData()->delayedAutoScroll.stop();
    // dx and dy are only compared with zero. Per item they count sections, not pixels, so the new
    // offset comes from the bar's value instead.
    if (dx != 0)
        followScrollBar(Qt::Horizontal);
    if (dy != 0)
        followScrollBar(Qt::Vertical);
    // Frozen cells stay where they are while the rest moves: repaint rather than scroll pixels.
    viewport()->update();
    // The frames, the button and the editors are placed from the header offsets, so they come
    // after both calls of followScrollBar.
    resetCommentPosition(true, dx, dy);
    placeEllipsisButton();
    updateEditorGeometries();
}

// ---- geometry by visual position ---------------------------------------------------------

int CorvaneTableView::firstVisibleRow() const
{
    return verticalHeader()->visualIndexAt(0);
}

int CorvaneTableView::firstVisibleColumn() const
{
    return horizontalHeader()->visualIndexAt(0);
}

int CorvaneTableView::visualRowAt(int y) const
{
    return verticalHeader()->visualIndexAt(y);
}

int CorvaneTableView::visualColumnAt(int x) const
{
    return horizontalHeader()->visualIndexAt(x);
}

// Frozen sections stand still; the others move with the header's offset.
static int visualViewportPosition(const CorvaneHeaderView *header, int visual)
{
    const int position = header->visualSectionPosition(visual);
    // A negative position is passed on without the offset, as it is no place to shift. For a
    // scrolling section, position 300 at an offset of 120 gives 180.
    if (position < 0 || visual < header->fixedSectionCount())
        return position;
    return position - header->offset();
}

int CorvaneTableView::visualRowPosition(int visualRow) const
{
    return visualViewportPosition(verticalHeader(), visualRow);
}

int CorvaneTableView::visualColumnPosition(int visualColumn) const
{
    return visualViewportPosition(horizontalHeader(), visualColumn);
}

int CorvaneTableView::visualRowHeight(int visualRow) const
{
    return verticalHeader()->visualSectionSize(visualRow);
}

int CorvaneTableView::visualColumnWidth(int visualColumn) const
{
    return horizontalHeader()->visualSectionSize(visualColumn);
}

bool CorvaneTableView::frozenColumnsRegion(QRegion &region) const
{
    if (fixedColCount() < 1)
        return false;
    // Added to what the region already holds, so the frozen columns and rows can be collected in
    // one region; the corner they share is not counted twice.
    region += QRect(0, 0, horizontalHeader()->frozenExtent(), viewport()->height());
    return true;
}

bool CorvaneTableView::frozenRowsRegion(QRegion &region) const
{
    if (fixedRowCount() < 1)
        return false;
    region += QRect(0, 0, viewport()->width(), verticalHeader()->frozenExtent());
    return true;
}

void CorvaneTableView::frozenExtents(int *frozenHeight, int *frozenWidth) const
{
    // The outputs are written only when there are frozen sections, so the caller has to set them
    // to 0 first. Either pointer may be null if that extent is not wanted.
    if (frozenHeight && fixedRowCount() > 0)
        *frozenHeight = verticalHeader()->frozenExtent();
    if (frozenWidth && fixedColCount() > 0)
        *frozenWidth = horizontalHeader()->frozenExtent();
}

QRect CorvaneTableView::scrollableRect(Qt::Orientation orientation) const
{
    QRect area = viewport()->rect();
    // Only the given direction loses its frozen part; the other one keeps the full viewport,
    // frozen sections included. The right and bottom edges do not move.
    if (orientation == Qt::Horizontal)
        area.setLeft(horizontalHeader()->frozenExtent());
    else
        area.setTop(verticalHeader()->frozenExtent());
    return area;
}

QModelIndex CorvaneTableView::logicalCellIndex(const QModelIndex &visualCell) const
{
    if (!model() || !visualCell.isValid())
        return QModelIndex();
    // The row and column of the index passed in are visual positions, so its own data would belong
    // to another cell wherever sections have been moved.
    return model()->index(verticalHeader()->logicalIndex(visualCell.row()),
                          horizontalHeader()->logicalIndex(visualCell.column()),
                          visualCell.parent());
}

QModelIndex CorvaneTableView::visualCellIndex(const QModelIndex &cell) const
{
    if (!model() || !cell.isValid())
        return QModelIndex();
    // The reverse of logicalCellIndex: if logical row 4 is shown at position 1, a cell in row 4
    // comes back with row 1. The result is a place on screen and not a cell to read data from.
    return model()->index(verticalHeader()->visualIndex(cell.row()),
                          horizontalHeader()->visualIndex(cell.column()), cell.parent());
}

QModelIndex CorvaneTableView::indexAtCell(const QPoint &cell) const
{
    // The point holds the column in x and the row in y, the other way round from the arguments of
    // index().
    return model() ? model()->index(cell.y(), cell.x(), rootIndex()) : QModelIndex();
}

QModelIndex CorvaneTableView::indexAtCellCorner(const QRect &cells) const
{
    // The bottom right of a QRect is its last cell, not one past it: 2 columns and 4 rows from
    // column 2, row 3 give column 3, row 6.
    return indexAtCell(cells.bottomRight());
}

void CorvaneTableView::normalizeColumnRange(bool swap, int &first, int &last) const
{
    // Swapped before the open ends are filled in, so -1 stands for the first column at the start
    // and the last one at the end: first 4 and last -1 with swap become 0 to 4.
    if (swap)
        std::swap(first, last);
    if (first == -1)
        first = 0;
    if (last == -1)
        last = horizontalHeader()->count() - 1;
}
