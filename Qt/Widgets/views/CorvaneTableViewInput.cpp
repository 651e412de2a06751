#include "CorvaneHeaderView.h"
#include "CorvaneHyperlink.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"

#include <QAbstractItemModel>
#include <QMouseEvent>

// The next shown visual section from `visual` in steps of `step` (±1), or -1 past the ends.
static int nextShown(const CorvaneHeaderView *header, int visual, int step)
{
    for (int v = visual + step; v >= 0 && v < header->count(); v += step) {
        if (!header->isSectionHidden(header->logicalIndex(v)))
            return v;
    }
    return -1;
}

static int firstShown(const CorvaneHeaderView *header)
{
    return nextShown(header, -1, 1);
}

static int lastShown(const CorvaneHeaderView *header)
{
    return nextShown(header, header->count(), -1);
}

// The shown visual section at a position along the header's whole length (not scrolled), or -1
// outside it.
static int shownAtPosition(const CorvaneHeaderView *header, int position)
{
    if (position < 0 || position >= header->length() || header->count() == 0)
        return -1;
    // The last section starting at or before the position; hidden ones take no room.
    int low = 0, high = header->count() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (header->visualSectionPosition(middle) <= position)
            low = middle;
        else
            high = middle - 1;
    }
    return header->isSectionHidden(header->logicalIndex(low)) ? nextShown(header, low, 1) : low;
}

QModelIndex CorvaneTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const CorvaneHeaderView *rows = verticalHeader();
    const CorvaneHeaderView *columns = horizontalHeader();
    if (!model() || rows->count() == 0 || columns->count() == 0)
        return QModelIndex();
    CorvaneTableViewPrivate *d = tableData();
    // The cursor lands on a visual cell and remembers it; a merged cell answers with its
    // top-left cell, which is the one that shows the value and takes the edits.
    const auto land = [&](int visualRow, int visualColumn) {
        d->visualCursor = QPoint(visualColumn, visualRow);
        const QModelIndex cell = model()->index(rows->logicalIndex(visualRow),
                                                columns->logicalIndex(visualColumn), rootIndex());
        const auto *found = d->spans.spanAt(cell.column(), cell.row());
        return found ? model()->index(found->top, found->left, rootIndex()) : cell;
    };
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        const int row = firstShown(rows);
        const int column = firstShown(columns);
        if (row < 0 || column < 0)
            return QModelIndex();
        return land(row, column);
    }
    // Moves leave a merged cell from its far edge in the direction of the move.
    int top = current.row(), left = current.column(), bottom = top, right = left;
    const auto *currentSpan = d->spans.spanAt(current.column(), current.row());
    if (currentSpan) {
        const CorvaneSpanCollection::Span span = spanInModel(*currentSpan);
        top = span.top;
        left = span.left;
        bottom = span.bottom;
        right = span.right;
    }
    int row = rows->visualIndex(current.row());
    int column = columns->visualIndex(current.column());
    // Within the current merged cell the keys go on from the remembered cell; anywhere else the
    // current cell is the cursor.
    const QPoint cursor = d->visualCursor;
    if (currentSpan && cursor.y() >= 0 && cursor.y() < rows->count() && cursor.x() >= 0 &&
        cursor.x() < columns->count()) {
        const int cursorRow = rows->logicalIndex(cursor.y());
        const int cursorColumn = columns->logicalIndex(cursor.x());
        if (!rows->isSectionHidden(cursorRow) && !columns->isSectionHidden(cursorColumn) &&
            d->spans.spanAt(cursorColumn, cursorRow) == currentSpan) {
            row = cursor.y();
            column = cursor.x();
        }
    }
    if (modifiers & Qt::ControlModifier && (action == MoveLeft || action == MoveRight)) {
        // Ctrl+Left and Ctrl+Right page sideways by the viewport's width, stopping at the ends.
        const bool right = (action == MoveRight) != isRightToLeft();
        const QRect cell = visualRect(current);
        int logical = columns->logicalIndexAt(right ? cell.right() + viewport()->width()
                                                    : cell.left() - viewport()->width());
        if (logical < 0)
            logical = columns->logicalIndex(right ? lastVisibleColumn() : 0);
        return land(rows->visualIndex(current.row()), columns->visualIndex(logical));
    }
    const auto step = [](int from, int to) { return to < 0 ? from : to; };
    // Keys move only onto cells that are shown and enabled.
    const auto enabledAt = [&](int visualRow, int visualColumn) {
        const QModelIndex cell = model()->index(rows->logicalIndex(visualRow),
                                                columns->logicalIndex(visualColumn), rootIndex());
        return bool(model()->flags(cell) & Qt::ItemIsEnabled);
    };
    const auto nextRow = [&](int from, int direction, int atColumn) {
        int v = nextShown(rows, from, direction);
        while (v >= 0 && !enabledAt(v, atColumn))
            v = nextShown(rows, v, direction);
        return v;
    };
    const auto nextColumn = [&](int from, int direction, int atRow) {
        int v = nextShown(columns, from, direction);
        while (v >= 0 && !enabledAt(atRow, v))
            v = nextShown(columns, v, direction);
        return v;
    };
    // Tab and Backtab go on in the next (previous) row with an enabled cell, round from the
    // last row to the first (the first to the last); back in the cursor's row only the cells
    // before it count.
    const auto wrap = [&](int direction) {
        const int fromColumn = direction > 0 ? -1 : columns->count();
        const int fromRow = direction > 0 ? -1 : rows->count();
        int r = row;
        for (int visited = 0; visited < rows->count(); ++visited) {
            r = nextShown(rows, r, direction);
            if (r < 0)
                r = nextShown(rows, fromRow, direction);
            const int c = r < 0 ? -1 : nextColumn(fromColumn, direction, r);
            if (r == row) {
                if (c >= 0 && (direction > 0 ? c < column : c > column))
                    column = c;
                return;
            }
            if (c >= 0) {
                row = r;
                column = c;
                return;
            }
        }
    };
    switch (action) {
    case MoveUp:
        row = step(row, nextRow(rows->visualIndex(top), -1, column));
        break;
    case MoveDown:
        row = step(row, nextRow(rows->visualIndex(bottom), 1, column));
        break;
    case MoveLeft:
        column = step(column, nextColumn(columns->visualIndex(left), -1, row));
        break;
    case MoveRight:
        column = step(column, nextColumn(columns->visualIndex(right), 1, row));
        break;
    case MoveNext: {
        const int next = nextColumn(columns->visualIndex(right), 1, row);
        if (next >= 0)
            column = next;
        else
            wrap(1);
        break;
    }
    case MovePrevious: {
        const int previous = nextColumn(columns->visualIndex(left), -1, row);
        if (previous >= 0)
            column = previous;
        else
            wrap(-1);
        break;
    }
    case MoveHome:
        column = step(column, nextColumn(-1, 1, row));
        if (modifiers & Qt::ControlModifier)
            row = step(row, nextRow(-1, 1, column));
        break;
    case MoveEnd:
        column = lastShown(columns);
        if (modifiers & Qt::ControlModifier)
            row = lastShown(rows);
        break;
    case MovePageUp:
    case MovePageDown: {
        // A page is the height of the scrollable area below the frozen rows: PageDown takes the
        // row that far below the current cell's top, PageUp the row that far above its bottom;
        // past the ends, the last or first row. Pixels, so the scroll mode does not matter.
        int frozenHeight = 0;
        frozenExtents(&frozenHeight, nullptr);
        const int page = qMax(1, viewport()->height() - frozenHeight);
        const bool down = action == MovePageDown;
        const int target =
            down ? rows->sectionPosition(top) + page
                 : rows->sectionPosition(bottom) + rows->sectionSize(bottom) - 1 - page;
        const int direction = down ? 1 : -1;
        int landed = shownAtPosition(rows, target);
        if (landed < 0)
            landed = nextRow(down ? rows->count() : -1, -direction, column);
        else if (!enabledAt(landed, column))
            landed = nextRow(landed, direction, column);
        row = step(row, landed);
        break;
    }
    }
    return land(row, column);
}

// A merged cell is current as a whole: all of its cells join the selection.
void CorvaneTableView::selectIndex(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                                   QItemSelectionModel::SelectionFlags command)
{
    CorvaneAbstractItemView::selectIndex(oldIndex, newIndex, command);
    const CorvaneSpanCollection &spans = tableData()->spans;
    if (!selectionModel() || newIndex.row() < 0 || newIndex.column() < 0 || !newIndex.model() ||
        spans.isEmpty())
        return;
    const QAbstractItemModel *model = newIndex.model();
    QItemSelection merged(newIndex, newIndex);
    if (const auto *found = spans.spanAt(newIndex.column(), newIndex.row())) {
        const CorvaneSpanCollection::Span span = spanInModel(*found);
        merged = QItemSelection(model->index(span.top, span.left, newIndex.parent()),
                                model->index(span.bottom, span.right, newIndex.parent()));
    }
    selectionModel()->select(merged, QItemSelectionModel::Select);
}

// The visual rectangles of the spans that share a cell with a block of visual positions. While
// no section has moved, visual positions are the spans' own; otherwise each span is placed by
// its corners (a move never reaches into a span, so its sections stay together).
QList<QRect> CorvaneTableView::spansTouching(const QRect &block) const
{
    const CorvaneSpanCollection &spans = tableData()->spans;
    QList<QRect> touching;
    if (spans.isEmpty())
        return touching;
    const CorvaneHeaderView *rows = verticalHeader();
    const CorvaneHeaderView *columns = horizontalHeader();
    if (!rows->sectionsMoved() && !columns->sectionsMoved()) {
        for (const auto *found :
             spans.spansInRect(block.left(), block.top(), block.width() - 1, block.height() - 1)) {
            const CorvaneSpanCollection::Span span = spanInModel(*found);
            touching << QRect(QPoint(span.left, span.top), QPoint(span.right, span.bottom));
        }
        return touching;
    }
    for (const auto *found : spans.spans()) {
        const CorvaneSpanCollection::Span span = spanInModel(*found);
        if (span.height() <= 0 || span.width() <= 0)
            continue;
        const int top = rows->visualIndex(span.top), bottom = rows->visualIndex(span.bottom);
        const int left = columns->visualIndex(span.left);
        const int right = columns->visualIndex(span.right);
        const QRect placed(QPoint(qMin(left, right), qMin(top, bottom)),
                           QPoint(qMax(left, right), qMax(top, bottom)));
        if (placed.intersects(block))
            touching << placed;
    }
    return touching;
}

void CorvaneTableView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel() || !model())
        return;
    const QModelIndex from = indexAt(rect.topLeft());
    const QModelIndex to = indexAt(rect.bottomRight());
    if (!from.isValid() || !to.isValid() || !(model()->flags(from) & Qt::ItemIsEnabled) ||
        !(model()->flags(to) & Qt::ItemIsEnabled))
        return;
    tableData()->sectionSelecting = false;
    const CorvaneHeaderView *rows = verticalHeader();
    const CorvaneHeaderView *columns = horizontalHeader();
    // Whole-row mode selects the full row of the corner the rectangle starts at.
    const bool wholeRows = rowSelectionMode();
    if (wholeRows)
        command |= QItemSelectionModel::Rows;
    int top = qMin(rows->visualIndex(from.row()), rows->visualIndex(to.row()));
    int bottom = wholeRows ? top : qMax(rows->visualIndex(from.row()), rows->visualIndex(to.row()));
    int left = qMin(columns->visualIndex(from.column()), columns->visualIndex(to.column()));
    int right = qMax(columns->visualIndex(from.column()), columns->visualIndex(to.column()));
    if (wholeRows) {
        left = 0;
        right = columns->count() - 1;
    }
    // Grow the rectangle until every span it touches lies inside it.
    QRect block(QPoint(left, top), QPoint(right, bottom));
    QRect before;
    do {
        before = block;
        for (const QRect &span : spansTouching(block))
            block |= span;
    } while (block != before);
    top = block.top();
    left = block.left();
    bottom = block.bottom();
    right = block.right();
    // Hidden rows stay out of the selection; hidden columns only where columns were moved
    // and the selection is built cell by cell. Runs of shown rows in order make one block.
    QItemSelection selection;
    if (columns->sectionsMoved()) {
        for (int r = top; r <= bottom; ++r) {
            const int row = rows->logicalIndex(r);
            for (int c = left; c <= right && !rows->isSectionHidden(row); ++c) {
                const QModelIndex index =
                    model()->index(row, columns->logicalIndex(c), rootIndex());
                if (!columns->isSectionHidden(index.column()))
                    selection.select(index, index);
            }
        }
    } else {
        int runStart = -1, runEnd = -1;
        const auto endRun = [&] {
            if (runStart >= 0)
                selection.select(model()->index(runStart, left, rootIndex()),
                                 model()->index(runEnd, right, rootIndex()));
            runStart = -1;
        };
        for (int r = top; r <= bottom; ++r) {
            const int row = rows->logicalIndex(r);
            if (runStart >= 0 && row != runEnd + 1)
                endRun();
            if (rows->isSectionHidden(row)) {
                endRun();
                continue;
            }
            if (runStart < 0)
                runStart = row;
            runEnd = row;
        }
        endRun();
    }
    selectionModel()->select(selection, command);
}

// A cell showing a check box: a bool display value under the default delegate, a bool edit
// value under another.
bool CorvaneTableView::isCheckBoxCell(const QModelIndex &index) const
{
    const bool byDefaultDelegate =
        index.isValid() && qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index));
    return isBoolCell(index, byDefaultDelegate ? Qt::DisplayRole : Qt::EditRole);
}

// Whether the cell's value in the role is a bool. Asking makes the cell the default delegate's
// editing index, as the toggle that may follow needs it.
bool CorvaneTableView::isBoolCell(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return false;
    if (auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index)))
        delegate->setEditingIndex(index);
    return index.data(role).userType() == QMetaType::Bool;
}

// The 13 x 13 box centred in the cell, right of the indentation in the tree column.
QRect CorvaneTableView::checkBoxRect(const QModelIndex &index) const
{
    const QRect cell = visualRect(index);
    int left = cell.left();
    if (treeDecorates(index))
        left +=
            10 * treeColumnLevel(index.row(), horizontalHeader()->visualIndex(index.column())) + 12;
    const int cx = (left + cell.right()) / 2;
    const int cy = (cell.top() + cell.bottom()) / 2;
    return QRect(QPoint(cx - 6, cy - 6), QPoint(cx + 6, cy + 6));
}

void CorvaneTableView::toggleCheckBox(const QModelIndex &index)
{
    if (!(model()->flags(index) & Qt::ItemIsEditable))
        return;
    if (auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index))) {
        delegate->setEditingIndex(index);
        bool readOnly = false;
        const auto type =
            delegate->dataType(CorvaneDefaultItemDelegate::dataIndex(index), readOnly);
        if (type == CorvaneDefaultItemDelegate::gdtNone || readOnly)
            return;
    }
    model()->setData(index, !index.data(Qt::DisplayRole).toBool(), Qt::EditRole);
}

void CorvaneTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on a check box toggles it once more, as a second press.
    if (isCheckBoxCell(indexAt(event->pos()))) {
        mousePressEvent(event);
        return;
    }
    CorvaneAbstractItemView::mouseDoubleClickEvent(event);
}

void CorvaneTableView::mousePressEvent(QMouseEvent *event)
{
    if (pressBlockedByEditor(event)) {
        event->ignore();
        return;
    }
    // A press on the fill handle or the selection border starts dragging the block; else a
    // check box or a link acts on its cell, and only elsewhere a split cursor starts resizing
    // a border. The base press follows each of them: it keeps the pressed cell, and under the
    // drags' cursors it selects nothing.
    if (event->button() != Qt::LeftButton || !startRangeDrag(event->pos())) {
        const QModelIndex index = indexAt(event->pos());
        if (isCheckBoxCell(index)) {
            if (checkBoxRect(index).contains(event->pos()))
                toggleCheckBox(index);
        } else if (isHyperlinkCell(index)) {
            CorvaneHyperlink::open(index.data(Qt::DisplayRole).toString());
        } else {
            startBorderDrag(event);
        }
    }
    // The expand box area belongs to the tree column's decoration, also where a row has no
    // children to expand: a press there never selects the cell.
    if (isTreeMode() && event->type() == QEvent::MouseButtonPress &&
        (treeBoxPressed(event->pos()) || treeBoxRowAt(event->pos()) != -1))
        return;
    CorvaneAbstractItemView::mousePressEvent(event);
}

// A cell whose delegate reports the hyperlink data type.
bool CorvaneTableView::isHyperlinkCell(const QModelIndex &index) const
{
    auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index));
    if (!index.isValid() || !delegate)
        return false;
    CorvaneDefaultItemDelegate::GDataType kind = CorvaneDefaultItemDelegate::gdtNone;
    emit delegate->onQueryIndexDataType(index, kind);
    return int(kind) == CorvaneDefaultItemDelegate::LinkDisplay;
}

void CorvaneTableView::mouseMoveEvent(QMouseEvent *event)
{
    // A drag in progress (fill, move, border, or a selection with the left button held)
    // follows the mouse before any hot zone, so that it reaches the cell it is released over.
    if (trackRangeDrag(event->pos()) || trackBorderDrag(event))
        return;
    if (!(event->buttons() & Qt::LeftButton) && showHoverCursor(event))
        return;
    // Leaving a hot zone only takes its cursor away; the next move is the base view's.
    if (viewport()->testAttribute(Qt::WA_SetCursor))
        viewport()->unsetCursor();
    else
        CorvaneAbstractItemView::mouseMoveEvent(event);
}

// The cursor of the hot zone under the mouse: a link, the fill handle, the selection border,
// a cell border (with no button held); false outside them all. A link or the selection border
// leaves a cursor already set as it is.
bool CorvaneTableView::showHoverCursor(QMouseEvent *event)
{
    const QPoint point = event->pos();
    if (isHyperlinkCell(indexAt(point))) {
        if (!viewport()->testAttribute(Qt::WA_SetCursor))
            viewport()->setCursor(Qt::PointingHandCursor);
        return true;
    }
    return showRangeCursor(point) || (event->buttons() == Qt::NoButton && showBorderCursor(point));
}

void CorvaneTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (finishRangeDrag() || finishBorderDrag(event))
        return;
    CorvaneAbstractItemView::mouseReleaseEvent(event);
}
