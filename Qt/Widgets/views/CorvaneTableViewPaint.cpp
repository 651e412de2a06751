/*
 * Paints the table's viewport: paintEvent() and paintTo() both end in paintPass(), which works
 * through the region one rectangle at a time. For each rectangle it lists the shown rows and
 * columns, draws the merged cells first, then the plain cells in what the merged ones leave, then
 * the grid and the overlays. Two things carry that order: the PaintedCells bits say which cells
 * are done, and the remaining region keeps later steps off the merged cells. The private dirtyArea
 * is shared state, set per rectangle and trimmed to the cells before the overlays use it. The last
 * part turns selections and the current cell into screen regions, for the selection frame and for
 * repainting.
 */
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"

#include <QBitArray>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>

// The visible cells of one pass: logical rows and columns in visual order, with a bit per cell
// already drawn (a span draws its covered cells). The array's stride is its own column count.
struct CorvaneTableView::PaintedCells
{
    // Holds logical rows, while the position in the list is the slot that take() expects. Frozen
    // rows fill the first slots, and paintCells() relies on that to tell them apart.
    QVector<int> rows;
    QVector<int> columns;
    // Has to be resized to rows times columns after both lists are filled and before the first
    // take().
    QBitArray drawn;

    // Claims a cell and returns true for the first caller, so a cell is painted once per
    // rectangle. With 4 columns, slot (2, 1) is bit 2 * 4 + 1 = 9.
    bool take(int rowSlot, int columnSlot)
    {
        const int bit = rowSlot * columns.size() + columnSlot;
        if (drawn.testBit(bit))
            return false;
        drawn.setBit(bit);
        return true;
    }
};

// Lists logical sections in visual order, up to the viewport coordinate `end`. With 2 frozen
// sections, 10 as the first scrolled position and 14 at `end`, it yields the sections at visual 0,
// 1 and 10 to 14. Hidden sections stay in the list, so callers have to skip them.
QVector<int> CorvaneTableViewPrivate::shownSections(const CorvaneHeaderView *header,
                                                    int frozenCount, int end)
{
    QVector<int> sections;
    const int count = header->count();
    // Cells stand where their sections are placed, also in a right-to-left layout.
    int last = header->placedVisualIndexAt(end);
    // No section at `end` means the sections stop before it, so the last one closes the list.
    if (last < 0)
        last = count - 1;
    const int frozen = qMin(frozenCount, count);
    for (int v = 0; v < frozen && v <= last; ++v)
        sections.append(header->logicalIndex(v));
    // Looks just past the frozen part for the first scrolled section. The qMax() keeps a frozen
    // section from being listed twice and also turns a negative answer into the first position
    // after the frozen ones.
    const int first = qMax(frozen, header->placedVisualIndexAt(header->frozenExtent() + 1));
    for (int v = first; v <= last && v >= frozen; ++v)
        sections.append(header->logicalIndex(v));
    return sections;
}

// Paints with the spans as they stand. Merging is not refreshed here because refreshMergedSpans()
// calls viewport()->update(), which would ask for another paint from within each paint.
void CorvaneTableView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    paintPass(painter, event->region());
}

void CorvaneTableView::paintTo(QPainter &painter, const QRegion &drawRegion)
{
    // Must come before the pass, which reads the spans for every rectangle.
    refreshMergedSpans();
    paintPass(painter, drawRegion);
}

void CorvaneTableView::paintPass(QPainter &painter, const QRegion &region)
{
    auto *d = tableData();
    CorvaneHeaderView *vertical = verticalHeader();
    CorvaneHeaderView *horizontal = horizontalHeader();
    // The steps below use the model and the delegate without checking them again.
    if (vertical->count() == 0 || horizontal->count() == 0 || !itemDelegate() || !model())
        return;
    const QStyleOptionViewItem option = viewOptions();
    // gridSize is the room in pixels that a grid line takes, and it is kept apart from the pen's
    // width because the two can differ.
    int gridSize = d->showGrid ? d->gridLineWidth : 0;
    QPen gridPen(d->gridColor, gridSize, d->gridStyle);
    // The default pen has width 0, which Qt draws as a one-pixel cosmetic line, so gridSize is set
    // to 1 by hand. The style returns its colour as an int holding an ARGB value, hence the cast.
    if (!d->useCustomGrid) {
        const QColor color =
            d->ownGridLineColor
                ? d->gridColor
                : QColor::fromRgba(
                      uint(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
        gridPen = QPen(color, 0, d->gridStyle);
        gridSize = d->showGrid ? 1 : 0;
    }
    // The row count is known to be above zero here, so equal counts mean that every row is hidden,
    // not that the model is empty.
    if (d->showPlaceholderRow && vertical->hiddenSectionCount() == vertical->count()) {
        paintPlaceholderRow(painter, option, gridPen);
        return;
    }
    for (const QRect &rect : region) {
        const QRect area = rect.intersected(viewport()->rect());
        if (area.isEmpty())
            continue;
        // `area` itself stays untrimmed for the cells and the selection frame; only this copy
        // shrinks. Rows 500 pixels long, scrolled by 100, with a grid line of 1 give a bottom
        // limit of 500 - 1 - 100 = 399.
        d->dirtyArea = area;
        // The overlays reach only as far as the cells and the grid line after them go.
        clipDirtyArea(vertical->length() - gridSize - vertical->offset(),
                      horizontal->length() - horizontal->offset() -
                          (isRightToLeft() ? 0 : gridSize));
        PaintedCells cells;
        cells.rows =
            CorvaneTableViewPrivate::shownSections(vertical, d->fixedRowCount, area.bottom());
        cells.columns =
            CorvaneTableViewPrivate::shownSections(horizontal, d->fixedColCount, area.right());
        if (cells.rows.isEmpty() || cells.columns.isEmpty())
            continue;
        // New bits start as false and the lists are built afresh for each rectangle, so a cell
        // crossing two rectangles is painted in both, clipped to each.
        cells.drawn.resize(cells.rows.size() * cells.columns.size());
        painter.save();
        painter.setClipRect(area);
        QRegion remaining = area;
        if (!d->spans.isEmpty())
            remaining = paintSpans(painter, option, area, cells);
        // This replaces the rectangle clip and shuts out the merged cells. paintCells() reads it
        // back from the painter, so it must be set before that call.
        painter.setClipRegion(remaining);
        // In a right-to-left layout the cells move right by the grid line's width.
        paintCells(painter, option, cells, isRightToLeft() ? gridSize : 0);
        painter.restore();
        // The grid and everything drawn over it come only with the grid.
        if (d->showGrid) {
            // Takes the region without the spans, while the calls after it take plain rectangles.
            // The order matters, since the current row's lines and the selection frame have to end
            // up on top of the grid.
            paintBorders(painter, gridPen, remaining, cells);
            paintOuterLines(painter, gridPen, d->dirtyArea);
            paintCurrentRowLines(painter, gridPen, d->dirtyArea, gridSize);
            paintSelectionFrame(painter, area);
        }
    }
    // From here on things are drawn once per pass, after every rectangle is finished, so no cell
    // can cover them.
    if (d->showGrid)
        paintRangeOutline(painter);
    paintResizeGuide(painter);
    paintDropIndicator(painter);
}

// Between passes this still holds the trimmed area of the last rectangle painted.
QRect CorvaneTableView::dirtyArea() const
{
    return tableData()->dirtyArea;
}

int CorvaneTableView::visualIndexAtDirtyBottom(const CorvaneHeaderView *header) const
{
    // When the area reaches past the last section, the last section is the answer; an empty header
    // gives -1.
    const int visual = header->visualIndexAt(tableData()->dirtyArea.bottom());
    return visual == -1 ? header->count() - 1 : visual;
}

// Only ever shrinks the area, and returns its right edge after trimming. The area can become empty
// when the cells end before it starts, which is why the line painters test isEmpty().
int CorvaneTableView::clipDirtyArea(int bottom, int right)
{
    QRect &area = tableData()->dirtyArea;
    if (area.bottom() > bottom)
        area.setBottom(bottom);
    if (area.right() > right)
        area.setRight(right);
    return area.right();
}

bool CorvaneTableView::showPlaceholderRow() const
{
    return tableData()->showPlaceholderRow;
}

void CorvaneTableView::setShowPlaceholderRow(bool on)
{
    // The flag shows on screen only while all rows are hidden, as paintPass() checks both.
    tableData()->showPlaceholderRow = on;
    viewport()->update();
}

// One band as wide as the shown columns, closed by a grid line below and on the right.
void CorvaneTableView::paintPlaceholderRow(QPainter &painter, const QStyleOptionViewItem &option,
                                           const QPen &gridPen)
{
    // QRect takes inclusive corners here: a length of 300 gives a band over x 0 to 298, and the
    // closing line stands at x 299.
    const int total = horizontalHeader()->length();
    QStyleOptionViewItem band = option;
    band.rect = QRect(QPoint(0, 0), QPoint(total - 2, 18));
    drawPlaceholderRow(&painter, band);
    if (!tableData()->showGrid)
        return;
    painter.save();
    painter.setPen(gridPen);
    painter.drawLine(0, 20, total - 1, 20);
    painter.drawLine(total - 1, 0, total - 1, 20);
    painter.restore();
}

void CorvaneTableView::drawPlaceholderRow(QPainter *painter, const QStyleOptionViewItem &option)
{
    QStyleOptionViewItem band = option;
    // An enabled band uses the active colours even when the window is inactive; a disabled one
    // keeps the colours it came with.
    if (band.state & QStyle::State_Enabled)
        band.palette.setCurrentColorGroup(QPalette::Active);
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &band, painter, this);
}

// The clip of a cell: scrolling cells never paint over the frozen rows and columns.
static QRegion cellClip(const QRect &cell, bool frozenRow, bool frozenColumn, int frozenHeight,
                        int frozenWidth)
{
    // With a frozen width of 100, a scrolled cell over x 80 to 159 is cut to 100 to 159. One that
    // lies wholly under the frozen columns gets its left past its right, which makes an empty
    // region. A cell in a frozen row but a scrolled column is cut on the left only.
    QRect clip = cell;
    if (!frozenColumn && clip.left() < frozenWidth)
        clip.setLeft(frozenWidth);
    if (!frozenRow && clip.top() < frozenHeight)
        clip.setTop(frozenHeight);
    return clip;
}

// Finds spans by asking for the one at each shown cell, so a merged cell whose top-left cell has
// scrolled away is still drawn, at its full rectangle. Returns the area that no span has painted.
QRegion CorvaneTableView::paintSpans(QPainter &painter, const QStyleOptionViewItem &option,
                                     const QRect &area, PaintedCells &cells)
{
    auto *d = tableData();
    QRegion remaining = area;
    const int frozenHeight = verticalHeader()->frozenExtent();
    const int frozenWidth = horizontalHeader()->frozenExtent();
    QVector<const CorvaneSpanCollection::Span *> done;
    for (int r = 0; r < cells.rows.size(); ++r) {
        for (int c = 0; c < cells.columns.size(); ++c) {
            // spanAt() takes the column first, whereas contains() below takes the row first.
            const auto *span = d->spans.spanAt(cells.columns[c], cells.rows[r]);
            if (!span || done.contains(span))
                continue;
            // Recorded before the checks, so a span that is skipped is not tried again from its
            // other cells.
            done.append(span);
            const QModelIndex index = model()->index(span->top, span->left, rootIndex());
            // A span skipped here leaves its cells unclaimed, and paintCells() then draws those
            // that are shown as ordinary cells.
            if (!index.isValid() || isRowHidden(span->top) || isColumnHidden(span->left))
                continue;
            QStyleOptionViewItem spanOption = option;
            spanOption.rect = visualRect(index);
            if (!spanOption.rect.intersects(area))
                continue;
            if (alternatingRowColors())
                spanOption.features.setFlag(QStyleOptionViewItem::Alternate,
                                            isAlternateRow(span->top));
            // Judged by the visual index and not by the slot, because the span's first row or
            // column need not be in the lists.
            const bool frozenRow = verticalHeader()->visualIndex(span->top) < d->fixedRowCount;
            const bool frozenColumn =
                horizontalHeader()->visualIndex(span->left) < d->fixedColCount;
            // Intersecting with `remaining` keeps the span inside the rectangle and off what
            // earlier spans have painted.
            const QRegion clip =
                cellClip(spanOption.rect, frozenRow, frozenColumn, frozenHeight, frozenWidth) &
                remaining;
            painter.save();
            painter.setClipRegion(clip);
            drawCell(&painter, spanOption, index);
            painter.restore();
            // Only the part drawn is taken: the frozen cells over the rest still paint.
            remaining -= clip;
            // Claims every listed cell of the span, so paintCells() does not draw the covered
            // cells' own contents. The result of take() does not matter here.
            for (int rr = 0; rr < cells.rows.size(); ++rr) {
                for (int cc = 0; cc < cells.columns.size(); ++cc) {
                    if (span->contains(cells.rows[rr], cells.columns[cc]))
                        cells.take(rr, cc);
                }
            }
        }
    }
    return remaining;
}

// Paints the cells that no span has claimed. The painter's clip on entry is the limit for all of
// them, and `shift` moves only the cells' x position.
void CorvaneTableView::paintCells(QPainter &painter, const QStyleOptionViewItem &option,
                                  PaintedCells &cells, int shift)
{
    auto *d = tableData();
    const int frozenHeight = verticalHeader()->frozenExtent();
    const int frozenWidth = horizontalHeader()->frozenExtent();
    // setClipRegion() replaces a clip instead of narrowing it, so the incoming one is kept and
    // intersected with each cell's own clip.
    const QRegion outer = painter.clipRegion();
    const CorvaneHeaderView *vertical = verticalHeader();
    bool alternate = false;
    // Chosen so that visual row 0 differs from -2 + 1, which makes the first row ask
    // isAlternateRow() like any other jump.
    int previousVisual = -2;
    for (int r = 0; r < cells.rows.size(); ++r) {
        const int row = cells.rows[r];
        // The stripes count the shown rows from the top: a run of rows painted after a jump
        // (the first scrolled row after the frozen ones) starts from its own count.
        const int visual = vertical->visualIndex(row);
        // For visual rows 0, 1, 10 and 11, the stripe is worked out at 0 and 10 and just flipped
        // at 1 and 11. This saves the scan over hidden rows that isAlternateRow() may need.
        if (alternatingRowColors() && visual != previousVisual + 1)
            alternate = isAlternateRow(row);
        // Updated before the hidden check, so that a hidden row does not look like a jump. The
        // same `continue` skips the flip at the end of the loop, so hidden rows use up no stripe.
        previousVisual = visual;
        if (isRowHidden(row))
            continue;
        // The slot is enough here, since shownSections() puts the frozen rows first.
        const bool frozenRow = r < d->fixedRowCount;
        const int y = rowViewportPosition(row);
        const int height = rowHeight(row);
        for (int c = 0; c < cells.columns.size(); ++c) {
            const int column = cells.columns[c];
            if (!cells.take(r, c) || isColumnHidden(column))
                continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            if (!index.isValid())
                continue;
            // The cell gives up room for the lines on its bottom and right: a column 100 wide with
            // a right border of 1 leaves 99 for the content.
            const int bottomBorder = cellBorderWidth(index, false, true);
            const int rightBorder = cellBorderWidth(index, true, true);
            QStyleOptionViewItem cellOption = option;
            cellOption.rect = QRect(columnViewportPosition(column) + shift, y,
                                    columnWidth(column) - rightBorder, height - bottomBorder);
            if (alternatingRowColors())
                cellOption.features.setFlag(QStyleOptionViewItem::Alternate, alternate);
            painter.save();
            painter.setClipRegion(cellClip(cellOption.rect, frozenRow, c < d->fixedColCount,
                                           frozenHeight, frozenWidth) &
                                  outer);
            drawCell(&painter, cellOption, index);
            painter.restore();
        }
        alternate = alternatingRowColors() && !alternate;
    }
}

// Counts the shown rows above this one. A row at visual 5 with 2 hidden rows before it counts as
// 3, which is odd and so striped; the first shown row counts as 0 and is plain.
bool CorvaneTableView::isAlternateRow(int row) const
{
    const CorvaneHeaderView *header = verticalHeader();
    const int visual = header->visualIndex(row);
    int shownBefore = visual;
    // Without hidden sections the visual index already is the count, and the loop over all earlier
    // rows is saved.
    if (header->sectionsHidden()) {
        for (int v = 0; v < visual; ++v) {
            if (header->isSectionHidden(header->logicalIndex(v)))
                --shownBefore;
        }
    }
    return shownBefore % 2 == 1;
}

// Settles state and palette on a copy of the option, lets the delegate paint, and puts the comment
// mark on top. Both paintSpans() and paintCells() come through here, so merged and plain cells
// follow the same rules.
void CorvaneTableView::drawCell(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    auto *d = tableData();
    QStyleOptionViewItem opt = option;
    // The delegate asks the view about the cell it paints (its editor button, its type).
    opt.index = index;
    const QModelIndex current = currentIndex();
    // With highlightCurrentRow set, the whole current row is painted as selected without being in
    // the selection. An invalid current index has row -1 and matches no cell.
    if (selectionModel() && (selectionModel()->isSelected(index) ||
                             (d->highlightCurrentRow && index.row() == current.row())))
        opt.state |= QStyle::State_Selected;
    if (index == d->hover)
        opt.state |= QStyle::State_MouseOver;
    // A view that is disabled as a whole skips this and keeps its palette; otherwise the item's
    // own flag decides.
    if (opt.state & QStyle::State_Enabled) {
        if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
            opt.state &= ~QStyle::State_Enabled;
            opt.palette.setCurrentColorGroup(QPalette::Disabled);
        } else {
            opt.palette.setCurrentColorGroup(QPalette::Normal);
        }
    }
    // Copies the active highlight colour into the inactive group, so selected cells keep their
    // background when the window loses focus.
    if (d->keepInactiveHighlight)
        opt.palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                             opt.palette.color(QPalette::Active, QPalette::Highlight));
    if (index == current && (hasFocus() || viewport()->hasFocus()))
        opt.state |= QStyle::State_HasFocus;
    // In whole-row mode the row of the open editor shows as focused and active.
    if (rowSelectionMode() && editingIndex().isValid() && index.row() == editingIndex().row()) {
        opt.state |= QStyle::State_HasFocus | QStyle::State_Active;
        opt.showDecorationSelected = true;
    }
    QRect r = opt.rect;
    if (treeDecorates(index)) {
        r = drawTreeCell(painter, opt, index);
    } else {
        // The row panel goes below the delegate's painting, so it has to be drawn first.
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, painter, this);
        itemDelegate(index)->paint(painter, opt, index);
    }
    if (index.data(CommentRole).toString().isEmpty())
        return;
    // The comment mark: a small red triangle in the top-right corner.
    painter->save();
    painter->setPen(Qt::red);
    painter->setBrush(Qt::red);
    // With the right edge at 99 and the top at 0, the corners are (94, 0), (99, 0) and (99, 5).
    // For a tree cell, r is the rectangle that drawTreeCell() returned.
    const QPoint corner[3] = {QPoint(r.right() - 5, r.top()), r.topRight(),
                              QPoint(r.right(), r.top() + 5)};
    painter->drawPolygon(corner, 3);
    painter->restore();
}

// The lines of every shown cell, covered cells of spans too: the area (the painted rectangle
// less the spans) keeps them off the merged cells.
void CorvaneTableView::paintBorders(QPainter &painter, const QPen &gridPen, const QRegion &area,
                                    const PaintedCells &cells)
{
    painter.save();
    painter.setPen(gridPen);
    for (int row : cells.rows) {
        if (isRowHidden(row))
            continue;
        for (int column : cells.columns) {
            if (isColumnHidden(column))
                continue;
            // Each cell contributes two lines, side 1 below it and side 2 on its right.
            const QModelIndex index = model()->index(row, column, rootIndex());
            drawCellBorder(&painter, QPoint(), area, cellBorderWidth(index, false, false), index,
                           1);
            drawCellBorder(&painter, QPoint(), area, cellBorderWidth(index, true, false), index, 2);
        }
    }
    painter.restore();
}

// Draws one line of one cell: side 1 is the horizontal line at the bottom, any other side the
// vertical one at the right. The painter's pen on entry is the base for the line's pen, and it is
// put back on every path.
void CorvaneTableView::drawCellBorder(QPainter *painter, const QPoint &offset, const QRegion &area,
                                      int width, const QModelIndex &cell, int side)
{
    auto *d = tableData();
    QPen pen = painter->pen();
    const bool thick = width > d->gridLineWidth;
    pen.setWidth(thick ? width : d->gridLineWidth);
    if (thick)
        pen.setColor(d->borderColor);
    // Qt would still draw a pen of width 0 as one pixel, so no line has to mean leaving here.
    if (pen.width() == 0)
        return;
    const int row = cell.row();
    const int column = cell.column();
    int x = offset.x() + columnViewportPosition(column);
    int y = offset.y() + rowViewportPosition(row);
    const int w = columnWidth(column);
    const int h = rowHeight(row);
    if (thick) {
        // A thick line is centred on the section edge, inside the cell.
        const int shift = width < 2 ? d->gridLineWidth - width : -(width - d->gridLineWidth) / 2;
        // Integer division rounds toward zero: over a grid line of 1, a width of 3 shifts by -1
        // and a width of 2 by 0. A width of 1 over a grid line of 0 takes the other branch and
        // shifts by -1.
        x += shift;
        y += shift;
    }
    // The lines lie in the grid line's room after the section.
    const int right = x + w;
    const int bottom = y + h;
    // A cell in a frozen row or column keeps its lines even when horizontal or vertical lines are
    // switched off.
    const bool frozen = verticalHeader()->visualIndex(row) < d->fixedRowCount ||
                        horizontalHeader()->visualIndex(column) < d->fixedColCount;
    const bool shown = side == 1 ? d->showHorizontalLines : d->showVerticalLines;
    if (!shown && !frozen)
        return;
    // The line of a scrolled cell must not run into the frozen part: a horizontal one is held
    // below the frozen rows, a vertical one to the right of the frozen columns.
    QRect clip = viewport()->rect();
    if (!frozen && side == 1)
        clip.setTop(verticalHeader()->frozenExtent());
    else if (!frozen)
        clip.setLeft(horizontalHeader()->frozenExtent());
    const QLine line = side == 1 ? QLine(x, bottom, right, bottom) : QLine(right, y, right, bottom);
    // A line inside the area and well inside its clip is drawn as it is: most lines of a grid
    // are, and setting a clip per line costs more than the line. One under a merged cell is not
    // drawn at all.
    const int half = pen.width() / 2;
    // The pixels the pen really covers: a width of 3 adds 1 on each side, a width of 1 adds none.
    const QRect pixels = QRect(line.p1(), line.p2()).adjusted(-half, -half, half, half);
    // pieces() and within() below are given no area of their own, so this call has to come first.
    const auto placement = d->borderArea.place(area, pixels);
    if (placement == CorvaneBorderArea::Hidden)
        return;
    // A wider margin than the pixels above, the full pen width and at least 1, so that a line near
    // the clip's edge takes the slower path with a real clip.
    const int reach = qMax(1, pen.width());
    const QRect extent = QRect(line.p1(), line.p2()).adjusted(-reach, -reach, reach, reach);
    if (clip.contains(extent) && (placement == CorvaneBorderArea::Inside || pen.width() <= 1)) {
        // A thin line across a merged cell is drawn in the pieces outside it.
        const QPen before = painter->pen();
        // The pen is swapped by hand instead of with save() and restore(), to keep this common
        // path cheap. It must be put back, because the next call builds its pen from
        // painter->pen().
        painter->setPen(pen);
        if (placement == CorvaneBorderArea::Inside)
            painter->drawLine(line);
        else
            painter->drawLines(d->borderArea.pieces(line));
        painter->setPen(before);
        return;
    }
    // Reached by lines near the clip's edge and by thick lines that a merged cell partly covers;
    // only here is a clip set for a single line.
    painter->save();
    painter->setPen(pen);
    painter->setClipRegion(d->borderArea.within(extent & clip));
    painter->drawLine(line);
    painter->restore();
}

// Where a header is hidden, a grid line closes the cells at the top or the left.
void CorvaneTableView::paintOuterLines(QPainter &painter, const QPen &gridPen, const QRect &area)
{
    if (!tableData()->showOuterLines || area.isEmpty())
        return;
    painter.save();
    painter.setPen(gridPen);
    // The line is fixed at the top of the viewport, so it is drawn only when rows scroll item by
    // item.
    if (horizontalHeader()->isHidden() && verticalScrollMode() == ScrollPerItem)
        painter.drawLine(area.left(), 0, area.right(), 0);
    if (verticalHeader()->isHidden() && horizontalScrollMode() == ScrollPerItem) {
        // Moves a wide pen inwards so that all of it shows: a width of 3 is centred on x 1 and
        // covers 0 to 2.
        const int x = gridPen.width() / 2;
        painter.drawLine(x, area.top(), x, area.bottom());
    }
    painter.restore();
}

// A black line above and below the current row, across the painted cells.
void CorvaneTableView::paintCurrentRowLines(QPainter &painter, const QPen &gridPen,
                                            const QRect &area, int gridSize)
{
    auto *d = tableData();
    const QModelIndex current = currentIndex();
    if (!d->showCurrentRowLines || area.isEmpty() || !current.isValid() ||
        isRowHidden(current.row()))
        return;
    const int row = current.row();
    const int y = rowViewportPosition(row);
    // A row at y 40, 20 high, with a gridSize of 1 has its lines at 39 and 40 + 20 - 1 - 1 = 58.
    const int bottom = y + rowHeight(row) - gridSize - 1;
    QRect clip = viewport()->rect();
    // A scrolled current row may lie partly or wholly under the frozen rows, and its lines must
    // not cross them.
    if (verticalHeader()->visualIndex(row) >= d->fixedRowCount)
        clip.setTop(qMax(clip.top(), verticalHeader()->frozenExtent()));
    // Keeps the grid pen's width and style; only the colour changes.
    QPen pen = gridPen;
    pen.setColor(Qt::black);
    painter.save();
    painter.setClipRect(clip);
    painter.setPen(pen);
    painter.drawLine(area.left(), y - 1, area.right(), y - 1);
    painter.drawLine(area.left(), bottom, area.right(), bottom);
    painter.restore();
}

void CorvaneTableView::paintDropIndicator(QPainter &painter)
{
    auto *d = tableData();
    // Shown only during a drag, and not where the cursor already says that a drop is refused.
    if (!d->showDropIndicator || state() != DraggingState ||
        viewport()->cursor().shape() == Qt::ForbiddenCursor)
        return;
    QStyleOption option;
    option.initFrom(this);
    option.rect = d->dropIndicatorRect;
    style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, this);
}

// The result counts sections, not pixels: x is the visual column and y the visual row. Columns 2
// to 4 and rows 1 to 3 give a rectangle at (2, 1) that is 3 by 3. Separate ranges yield their
// bounding block, with the gap between them included.
QRect CorvaneTableView::selectionVisualRange() const
{
    if (!selectionModel() || !selectionModel()->hasSelection())
        return QRect();
    QRect range;
    for (const QItemSelectionRange &selected : selectionModel()->selection()) {
        const QRect r(QPoint(horizontalHeader()->visualIndex(selected.left()),
                             verticalHeader()->visualIndex(selected.top())),
                      QPoint(horizontalHeader()->visualIndex(selected.right()),
                             verticalHeader()->visualIndex(selected.bottom())));
        // A single cell at (0, 0) has width 1 and so is not null; only the untouched start value
        // is.
        range = range.isNull() ? r : range.united(r);
    }
    return range;
}

// The range plays no part in this answer, which is the same for every selection.
bool CorvaneTableView::canFillRange(const QRect &) const
{
    return tableData()->showSelectionFrame;
}

void CorvaneTableView::paintSelectionFrame(QPainter &painter, const QRect &area)
{
    auto *d = tableData();
    if (state() == EditingState || ctrlMultiSelecting() || !selectionModel() ||
        !selectionModel()->hasSelection())
        return;
    // The frame is there to be dragged, so it needs either range moving or filling to be possible.
    if (!d->rangeMoveEnabled && !canFillRange(selectionVisualRange()))
        return;
    // Takes back the 3 pixels that visualRegionForSelection() adds to an unmoved range: a cell
    // from x 100 to 150 is widened to 97 to 153 and returns to 100 to 150. Changing one margin
    // means changing the other.
    QRect frame = visualRegionForSelection(selectionModel()->selection())
                      .boundingRect()
                      .adjusted(3, 3, -3, -3);
    frame = frame.intersected(viewport()->rect());
    if (frame.right() < 0 || frame.bottom() < 0 || frame.isEmpty())
        return;
    const QColor colour = hasFocus() ? Qt::black : Qt::darkGray;
    painter.save();
    // Clips to the whole rectangle and not to the trimmed dirtyArea, so the frame and its handle
    // may reach past the last cell.
    painter.setClipRect(area);
    painter.setPen(QPen(colour, 3));
    painter.drawLine(frame.left(), frame.top(), frame.left(), frame.bottom());
    painter.drawLine(frame.left(), frame.top(), frame.right(), frame.top());
    // This line and the next stop 4 pixels short to leave a gap around the handle. With the corner
    // at (200, 80) they end at y 76 and x 196, and the handle fills 199 to 202 by 79 to 82.
    painter.drawLine(frame.right(), frame.top(), frame.right(), frame.bottom() - 4);
    painter.drawLine(frame.left(), frame.bottom(), frame.right() - 4, frame.bottom());
    // The fill handle in the bottom-right corner.
    painter.fillRect(QRect(QPoint(frame.right() - 1, frame.bottom() - 1),
                           QPoint(frame.right() + 2, frame.bottom() + 2)),
                     colour);
    painter.restore();
}

// The region a selection covers, a few pixels wider on every side for the frame drawn around
// it. Where sections moved, a range is no block on screen: its cells (or its columns or rows)
// count one by one.
QRegion CorvaneTableView::visualRegionForSelection(const QItemSelection &selection) const
{
    const CorvaneHeaderView *vertical = verticalHeader();
    const CorvaneHeaderView *horizontal = horizontalHeader();
    const bool rowsMoved = vertical->sectionsMoved();
    const bool columnsMoved = horizontal->sectionsMoved();
    const bool hasSpans = !tableData()->spans.isEmpty();
    const QRect area = viewport()->rect();
    QRegion region;
    // Drops what lies wholly outside the viewport, which keeps the region small for large
    // selections. A rectangle that is partly visible is added whole.
    const auto add = [&](const QRect &rect) {
        if (rect.intersects(area))
            region += rect;
    };
    // The range is a copy on purpose, as trimHiddenEnds() changes it.
    for (QItemSelectionRange range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        // The costliest branch, with one rectangle per selected cell: 1000 rows by 20 columns make
        // 20000 calls. Spans force it as soon as either direction has moved, because strips would
        // not follow the merged cells.
        if ((rowsMoved && columnsMoved) || (hasSpans && (rowsMoved || columnsMoved))) {
            for (int r = range.top(); r <= range.bottom(); ++r)
                for (int c = range.left(); c <= range.right(); ++c)
                    add(visualRect(model()->index(r, c, rootIndex())).adjusted(-2, -2, 2, 2));
        } else if (columnsMoved) {
            // Rows are still in order, so each column becomes one strip over the full height of
            // the range.
            const int top = rowViewportPosition(range.top());
            const int bottom = rowViewportPosition(range.bottom()) + rowHeight(range.bottom());
            for (int c = range.left(); c <= range.right(); ++c)
                add(QRect(columnViewportPosition(c), qMin(top, bottom), columnWidth(c),
                          qAbs(bottom - top))
                        .adjusted(-2, -2, 2, 2));
        } else if (rowsMoved) {
            // The left and right edges may come out swapped, as in a right-to-left layout, so
            // qMin() and qAbs() put them in order.
            const int left = columnViewportPosition(range.left());
            const int right = columnViewportPosition(range.right()) + columnWidth(range.right());
            for (int r = range.top(); r <= range.bottom(); ++r)
                add(QRect(qMin(left, right), rowViewportPosition(r), qAbs(right - left),
                          rowHeight(r))
                        .adjusted(-2, -2, 2, 2));
        } else {
            // The block is built from the positions of its four end sections, so those have to be
            // shown ones.
            if (!trimHiddenEnds(range))
                continue;
            add(QRect(
                    QPoint(columnViewportPosition(range.left()), rowViewportPosition(range.top())),
                    QPoint(columnViewportPosition(range.right()) + columnWidth(range.right()),
                           rowViewportPosition(range.bottom()) + rowHeight(range.bottom())))
                    .adjusted(-3, -3, 3, 3));
            if (!hasSpans)
                continue;
            // The last two arguments are distances from the first cell, not counts, so a range of
            // one cell passes 0 and 0.
            for (const CorvaneSpanCollection::Span *span : tableData()->spans.spansInRect(
                     range.left(), range.top(), range.width() - 1, range.height() - 1)) {
                // A merged cell counts only when its top-left cell is in the range; it is then
                // added whole, as it may reach beyond the range.
                if (range.contains(span->top, span->left, range.parent()))
                    add(visualSpanRect(*span).adjusted(-3, -3, 3, 3));
            }
        }
    }
    return region;
}

// Moves the ends of the range inwards past hidden rows and columns; false when nothing shown
// is left.
bool CorvaneTableView::trimHiddenEnds(QItemSelectionRange &range) const
{
    // Rows 3 to 8 with 3, 4 and 8 hidden become 5 to 7, while a hidden row 6 in the middle stays
    // in. When nothing is left, the caller's range is not changed.
    int top = range.top();
    int bottom = range.bottom();
    int left = range.left();
    int right = range.right();
    while (top <= bottom && isRowHidden(top))
        ++top;
    while (bottom >= top && isRowHidden(bottom))
        --bottom;
    while (left <= right && isColumnHidden(left))
        ++left;
    while (right >= left && isColumnHidden(right))
        --right;
    if (top > bottom || left > right)
        return false;
    range = QItemSelectionRange(model()->index(top, left, range.parent()),
                                model()->index(bottom, right, range.parent()));
    return true;
}

// The cells that show the current cell's scope (its row, its column or all of them): their
// editor buttons appear and go with the current cell.
QRegion CorvaneTableView::currentRegion(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex())
        return QRegion();
    const QRect area = viewport()->rect();
    // One pixel more where no grid line takes the end of the cell.
    const int d = showGrid() ? 0 : 1;
    QRect rect(QPoint(0, -1), QPoint(area.width() - 3 + d, area.height() - 3 + d));
    // A scope of 3 narrows the region to the column and 2 to the row; other values keep the whole
    // viewport. With the grid on, a column at x 100 that is 50 wide gives 100 to 148, and 96 to
    // 152 after the widening below.
    if (focusScope() == 3) {
        const int x = columnViewportPosition(index.column());
        rect = QRect(QPoint(x, -1),
                     QPoint(x + columnWidth(index.column()) - 2 + d, area.height() - 3 + d));
    } else if (focusScope() == 2) {
        const int y = rowViewportPosition(index.row());
        rect = QRect(QPoint(0, y - 1),
                     QPoint(area.width() - 3 + d, y + rowHeight(index.row()) - 2 + d));
    }
    QRegion region;
    rect.adjust(-4, -4, 4, 4);
    if (rect.intersects(area))
        region += rect;
    // A merged cell can stretch beyond the current row or column, so its full area is added as
    // well.
    if (const auto *span = tableData()->spans.spanAt(index.column(), index.row())) {
        const QRect spanArea = visualSpanRect(*span).adjusted(-4, -4, 4, 4);
        if (spanArea.intersects(area))
            region += spanArea;
    }
    return region;
}
