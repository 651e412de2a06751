/*
 * Measures cells and turns the results into row heights and column widths, then applies them
 * through the headers. Contents are measured by the delegate and by editors kept open, while
 * automatic row heights come from laying the text out here. The refresh path sizes rows first,
 * then content-width columns, and stretches the fitted columns last. Resize notifications go the
 * other way: they queue the section and start one zero-interval timer, whose event updates
 * geometry and repaints once for the whole batch. The size tip shown during a drag and zooming
 * share the same headers.
 */
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneHeaderView.h"
#include "CorvaneMultiHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"
#include "GInfoFrame.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimerEvent>

namespace {

// Pixels autoCellHeight takes from the text width of a cell whose display value is a bool.
constexpr int checkBoxWidth = 13;
// The same deduction for a cell that has a valid decoration.
constexpr int decorationWidth = 22;

// Result of one layout pass. When tooWide is set the pass stopped early, so height covers the
// lines only up to and including the one that overflowed.
struct LaidOutText
{
    qreal height = 0;
    bool tooWide = false; // a line (a word longer than the line) overflows the width
};

// Adds up the line heights of the text laid out at the width; stops after a line that is wider.
LaidOutText layOutLines(const QString &text, const QFont &font, qreal width, bool includeLeading,
                        const QTextOption *option)
{
    QTextLayout layout(text, font);
    // Without an option the layout wraps at word boundaries only, so a single long word can
    // overflow the line; that is how tooWide comes about.
    if (option)
        layout.setTextOption(*option);
    LaidOutText result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, result.height));
        if (includeLeading) {
            // The leading counts before the line and again in its height. A negative one is
            // not taken off: the delegate paints each line at its full height, so the row
            // would cut the last line's foot (the default fonts here all have one).
            line.setLeadingIncluded(true);
            result.height += qMax<qreal>(0, line.leading());
        }
        // With ascent plus descent of 15 and a leading of 2, a line adds 2 and then 17, so 19 in
        // all.
        result.height += line.height();
        if (line.naturalTextWidth() > width) {
            result.tooWide = true;
            break;
        }
    }
    layout.endLayout();
    return result;
}

// The editor kept open on the cell, whose size counts as content.
QWidget *persistentEditor(const CorvaneTableViewPrivate *d, const QModelIndex &index)
{
    // An ordinary editor, open only while the user types, may be in the hash too; the test against
    // the persistent set keeps it from influencing sizes.
    QWidget *editor = d->indexEditorHash.value(index).widget;
    return editor && d->persistent.contains(editor) ? editor : nullptr;
}

// A null list means the feature is not set for any column, so the answer is false.
bool contains(const GIntList *list, int value)
{
    return list && list->contains(value);
}

} // namespace

// ---- content size hints -------------------------------------------------------------------

int CorvaneTableView::sizeHintForRow(int row) const
{
    auto *d = tableData();
    if (!model())
        return -1;
    // The style and font must be applied before anything is measured, or the hint would belong to
    // the unpolished widget.
    ensurePolished();
    QStyleOptionViewItem option = viewOptionsV4();
    int hint = 0;
    // Only the columns shownSections returns for the viewport width are measured; a taller cell in
    // some other column does not count.
    for (int column : d->shownSections(horizontalHeader(), d->fixedColCount, viewport()->width())) {
        if (isColumnHidden(column))
            continue;
        const QModelIndex index = model()->index(row, column, rootIndex());
        // Wrapped text gets its height from the width, so the delegate needs the real cell
        // rectangle. setY and setX move one edge and thereby change the size, which is why height
        // and width are set after them.
        if (d->wrapItemText) {
            option.rect.setY(rowViewportPosition(index.row()));
            option.rect.setHeight(rowHeight(index.row()));
            option.rect.setX(columnViewportPosition(index.column()));
            option.rect.setWidth(columnWidth(index.column()));
        }
        if (QWidget *editor = persistentEditor(d, index)) {
            hint = qMax(hint, editor->sizeHint().height());
            hint = qBound(editor->minimumSize().height(), hint, editor->maximumSize().height());
        }
        // Taken after the editor's bounds, so the editor's maximum does not limit what the
        // delegate asks for.
        hint = qMax(hint, itemDelegate(index)->sizeHint(option, index).height());
    }
    // One more pixel for the grid line: a hint of 20 becomes 21.
    return d->showGrid ? hint + 1 : hint;
}

int CorvaneTableView::sizeHintForColumn(int column) const
{
    auto *d = tableData();
    if (!model())
        return -1;
    ensurePolished();
    CorvaneHeaderView *vertical = verticalHeader();
    // Hidden, or not enough rows to fill the viewport: every row counts.
    QVector<int> rows;
    // A visual index of -1 at the viewport's height says that the rows end above its lower edge.
    if (!isVisible() || vertical->visualIndexAt(viewport()->height()) == -1) {
        // Starts at the row at position 0, or at the first row if none lies there, since
        // visualIndexAt then gives -1.
        for (int visual = qMax(0, vertical->visualIndexAt(0)); visual < vertical->count(); ++visual)
            rows.append(vertical->logicalIndex(visual));
    } else {
        rows = d->shownSections(vertical, d->fixedRowCount, viewport()->height());
    }
    const QStyleOptionViewItem option = viewOptionsV4();
    int hint = 0;
    for (int row : rows) {
        if (isRowHidden(row))
            continue;
        const QModelIndex index = model()->index(row, column, rootIndex());
        if (QWidget *editor = persistentEditor(d, index)) {
            hint = qMax(hint, editor->sizeHint().width());
            hint = qBound(editor->minimumSize().width(), hint, editor->maximumSize().width());
        }
        // The delegate knows nothing of the tree indent here, so it is added to its width;
        // otherwise indented text would be cut. The indent is looked up by visual column, not
        // logical.
        hint = qMax(hint, itemDelegate(index)->sizeHint(option, index).width() +
                              treeContentIndent(row, horizontalHeader()->visualIndex(column)));
    }
    return d->showGrid ? hint + 1 : hint;
}

// The larger of the contents' hint and the header's own hint wins, so the header label keeps its
// room. Without a model the first is -1 and the header's hint decides.
void CorvaneTableView::resizeRowToContents(int row)
{
    const int size = qMax(sizeHintForRow(row), verticalHeader()->sectionSizeHint(row));
    verticalHeader()->resizeSection(row, size, true, false);
}

void CorvaneTableView::resizeColumnToContents(int column)
{
    const int size = qMax(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
    horizontalHeader()->resizeSection(column, size, true, false);
}

void CorvaneTableView::resizeRowsToContents()
{
    verticalHeader()->resizeSections(CorvaneHeaderView::ResizeToContents);
}

void CorvaneTableView::resizeColumnsToContents()
{
    horizontalHeader()->resizeSections(CorvaneHeaderView::ResizeToContents);
}

// Four margins are packed into one integer, a byte each. For 0x04030201, side 0 gives 3, side 1
// gives 4, side 2 gives 1 and side 3 gives 2. Any other side gives 0, and so does an index without
// the role. The mask also removes the sign bits that shifting a negative value brings in.
int CorvaneTableView::cellMargin(const QModelIndex &index, int side) const
{
    static const int shifts[] = {16, 24, 0, 8};
    if (side < 0 || side > 3)
        return 0;
    return (index.data(InnerMarginRole).toInt() >> shifts[side]) & 0xFF;
}

// ---- resizes ------------------------------------------------------------------------------

void CorvaneTableView::rowResized(int row, int, int newHeight, bool isManual)
{
    auto *d = tableData();
    // A manual resize is reported and moves the comment frames at once; for a resize from code the
    // frames wait for the timer.
    if (isManual) {
        rowHeightChanged(row, newHeight);
        resetCommentPosition();
    }
    // Many rows resize at once (automatic heights): geometry and repaint follow once per pass
    // of the event loop.
    d->rowsToUpdate.append(row);
    // An id of 0 means that no timer is pending, so 500 rows resized in one go share a single
    // timer and a single repaint.
    if (d->rowResizeTimerID == 0)
        d->rowResizeTimerID = startTimer(0);
    placeEllipsisButton();
}

void CorvaneTableView::timerEvent(QTimerEvent *event)
{
    auto *d = tableData();
    // A timer repeats until it is killed, so each one is stopped at its first event. The id is
    // zeroed before updateGeometries, so a resize that happens during that call can start a new
    // timer.
    if (event->timerId() == d->columnResizeTimerID) {
        killTimer(d->columnResizeTimerID);
        d->columnResizeTimerID = 0;
        updateGeometries();
        viewport()->update(resizedColumnsArea(d->columnsToUpdate));
        d->columnsToUpdate.clear();
        visibleRowsChanged(visibleRowIndexes());
        // Resizes from code move no frame at once; left alone, the arrows would miss their cells.
        resetCommentPosition();
    } else if (event->timerId() == d->rowResizeTimerID) {
        killTimer(d->rowResizeTimerID);
        d->rowResizeTimerID = 0;
        updateGeometries();
        // Rows below a resized one move with it, so the repaint runs from the topmost resized row
        // to the bottom. With resized rows at 40 and 120 in a viewport 300 high, the strip starts
        // at 40 and is 260 high.
        int top = viewport()->height();
        // A merged cell may begin above the resized row, so with spans the whole viewport is
        // repainted.
        if (!d->spans.isEmpty())
            top = 0;
        for (int row : qAsConst(d->rowsToUpdate))
            top = qMin(top, rowViewportPosition(row));
        viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
        d->rowsToUpdate.clear();
        visibleRowsChanged(visibleRowIndexes());
        resetCommentPosition();
    }
    // Passed on in every case, so that a timer owned by the base class is still served.
    CorvaneAbstractItemView::timerEvent(event);
}

// The area that moved with the resized columns: they and everything after them in reading
// direction. Left to right, with columns at 100 and 250 in a viewport 600 wide, it starts at 100
// and is 500 wide. Right to left it runs from 0 to the rightmost edge of the resized columns.
// Without spans, an empty list gives an area of no width.
QRect CorvaneTableView::resizedColumnsArea(const QVector<int> &columns) const
{
    if (!tableData()->spans.isEmpty())
        return viewport()->rect();
    if (isRightToLeft()) {
        int right = 0;
        for (int column : columns)
            right = qMax(right, columnViewportPosition(column) + columnWidth(column));
        return QRect(0, 0, right, viewport()->height());
    }
    int left = viewport()->width();
    for (int column : columns)
        left = qMin(left, columnViewportPosition(column));
    return QRect(left, 0, viewport()->width() - left, viewport()->height());
}

void CorvaneTableView::columnResized(int column, int oldWidth, int newWidth, bool isManual)
{
    auto *d = tableData();
    // During a drag in paper mode the other handler does all the work and nothing below runs. The
    // state tested here is the one sectionResizing recorded.
    if (d->paperMode && d->lastResizeState == CorvaneHeaderView::Resizing) {
        doThePaperColumnResized(column, oldWidth, newWidth, isManual);
        return;
    }
    if (isManual) {
        columnWidthChanged(column, newWidth);
        resetCommentPosition();
    }
    // fitColumnWidths sets this flag while it resizes sections itself; without the return, each of
    // those resizes would start another fit.
    if (d->columnFitBusy)
        return;
    // Must be stored before fitColumnWidths is called below, which reads the resized column's new
    // width from here.
    d->pendingColumnWidth = newWidth;
    if (contains(d->contentWidthColumns.get(), column) && newWidth < oldWidth) {
        // A content-width column cannot be dragged narrower than its contents.
        const int content = sizeHintForColumn(column);
        // Dragged from 100 to 60 while its contents need 80, the column is set to 80, and this
        // call ends before the others are fitted to a width of 60.
        if (newWidth < content && isManual) {
            horizontalHeader()->resizeSection(column, content, true, false);
            return;
        }
    }
    // Fitting may have changed the other columns as well, so they join the repaint; the resized
    // column is added once, further down.
    for (int fitted : fitColumnWidths(column)) {
        if (fitted != column)
            d->columnsToUpdate.append(fitted);
    }
    // Wrapping depends on the column widths, so heights are measured only after fitting has
    // settled them.
    if (d->autoHeightColumns && !d->autoHeightColumns->isEmpty())
        sizeRowsToAutoHeight();
    d->columnsToUpdate.append(column);
    if (d->columnResizeTimerID == 0)
        d->columnResizeTimerID = startTimer(0);
    placeEllipsisButton();
}

// ---- layout refresh -----------------------------------------------------------------------

void CorvaneTableView::refreshLayoutCache()
{
    for (CorvaneHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header))
            multi->rebuildSpans();
    }
    // Heights come first because they decide which rows are in view, and those are the rows
    // sizeHintForColumn measures. Fitting follows the content widths, as it hands out the room
    // that is left in the viewport.
    sizeRowsToAutoHeight();
    sizeColumnsToContentWidth();
    // Resizes while fitting queue no repaint of their own.
    if (!fitColumnWidths(-1).isEmpty())
        viewport()->update();
    visibleRowsChanged(visibleRowIndexes());
    refreshMergedSpans();
    placeEllipsisButton();
}

void CorvaneTableView::afterReset()
{
    refreshLayoutCache();
    CorvaneAbstractItemView::afterReset();
}

// Automatic heights and content widths are computed just for what is in view, so rows and columns
// scrolled into view need a new pass. The scroll value itself is not used.
void CorvaneTableView::onScrolled(int)
{
    refreshLayoutCache();
}

void CorvaneTableView::showEvent(QShowEvent *event)
{
    CorvaneAbstractItemView::showEvent(event);
    // Sizes are taken again on showing, because sizeHintForColumn picks its rows differently while
    // the view is hidden.
    refreshLayoutCache();
}

void CorvaneTableView::resizeEvent(QResizeEvent *event)
{
    CorvaneAbstractItemView::resizeEvent(event);
    // The vertical scroll bar appearing narrows the viewport only; the layout stays.
    const int bar = verticalScrollBar()->width();
    // With a bar of 17, going from 600 to 583 gives 583 + 17 = 600 and is skipped. Any other
    // change refreshes, including one of the height alone, where 600 + 17 differs from 600.
    if (event->size().width() + bar != event->oldSize().width())
        refreshLayoutCache();
}

QModelIndexList CorvaneTableView::visibleRowIndexes() const
{
    QModelIndexList rows;
    if (!model())
        return rows;
    auto *d = tableData();
    for (int row : d->shownSections(verticalHeader(), d->fixedRowCount, viewport()->height())) {
        // Mapped back through the proxies, so that in tree or group mode receivers get indexes of
        // the application's model rather than of the proxy shown.
        if (!isRowHidden(row))
            rows.append(dataIndex(model()->index(row, 0, rootIndex())));
    }
    return rows;
}

int CorvaneTableView::wrappedTextHeight(const QModelIndex &index, int width) const
{
    const QVariant fontValue = index.data(Qt::FontRole);
    const QFont font = fontValue.isValid() ? qvariant_cast<QFont>(fontValue) : this->font();
    QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return 0;
    // QTextLayout starts a new line at a line separator but not at a newline character.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    // The focus margin comes off on both sides, and two pixels more: a width of 100 with a margin
    // of 3 leaves 92.
    const qreal lineWidth = width - 2 * margin - 2;
    LaidOutText laidOut = layOutLines(text, font, lineWidth, includeLeading(), nullptr);
    if (laidOut.tooWide) {
        // A word longer than the line: measure again as the cell wraps it.
        const QStyleOptionViewItem option = viewOptionsV4();
        QTextOption textOption;
        // The view's own setting picks the wrap mode, but a default item delegate overrides it
        // below, since it is the one that paints the text.
        int wrap = option.features & QStyleOptionViewItem::WrapText
                       ? QTextOption::WrapAtWordBoundaryOrAnywhere
                       : QTextOption::ManualWrap;
        if (auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate()))
            wrap = delegate->wrapMode();
        textOption.setWrapMode(QTextOption::WrapMode(wrap));
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
        laidOut = layOutLines(text, font, lineWidth, includeLeading(), &textOption);
    }
    return int(laidOut.height);
}

// Height the cell needs at its current width. Each step narrows or widens the room for the text,
// and the text is then laid out in what remains. The low margin byte is used for both top and
// bottom and the third byte for both left and right, so a vertical margin of 3 around 32 pixels of
// text gives 38.
int CorvaneTableView::autoCellHeight(int row, int column) const
{
    const QModelIndex index = model()->index(row, column, rootIndex());
    const int packed = index.data(InnerMarginRole).toInt();
    const int vertical = packed & 0xFF;
    const int horizontal = (packed >> 16) & 0xFF;
    // A column of 100 with a horizontal margin of 4 leaves 100 - 8 - 1 = 91.
    int width = columnWidth(column) - 2 * horizontal - 1;
    // A merged cell may use the width of the columns it covers to its right, which makes its text
    // wrap later.
    if (const auto *span = tableData()->spans.spanAt(column, row)) {
        for (int c = column + 1; c <= span->right; ++c)
            width += columnWidth(c);
    }
    const int indent = treeIndentWidth(row, horizontalHeader()->visualIndex(column));
    // An indent of 20 with a focus margin of 3 takes 18 pixels: 3 - 20 - 1.
    if (indent >= 1)
        width += style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) - indent - 1;
    if (index.data(Qt::DisplayRole).userType() == QMetaType::Bool)
        width -= checkBoxWidth;
    if (index.data(Qt::DecorationRole).isValid())
        width -= decorationWidth;
    return 2 * vertical + wrappedTextHeight(index, width);
}

void CorvaneTableView::sizeRowsToAutoHeight()
{
    auto *d = tableData();
    const GIntList *columns = d->autoHeightColumns.get();
    if (!columns || !model() || lastVisibleRow() == -1)
        return;
    CorvaneHeaderView *vertical = verticalHeader();
    CorvaneHeaderView *horizontal = horizontalHeader();
    const int firstColumn = horizontal->visualIndexAt(0);
    const int lastColumn = lastVisibleColumn();
    // Frozen rows, then the scrollable ones from the first shown; rows that shrink bring more
    // rows into view, so the end is asked again after each row.
    const int frozen = qMin(d->fixedRowCount, vertical->count());
    bool changed = false;
    int visual = 0;
    for (; visual <= lastVisibleRow(); ++visual) {
        // At the end of the frozen rows the loop jumps to the first scrollable row shown below
        // them. With two frozen rows and visual row 40 just beneath, it visits 0, 1, 40, 41 and so
        // on. With no frozen rows the jump happens at once; qMax keeps the position if no row lies
        // there.
        if (visual == frozen)
            visual = qMax(frozen, vertical->visualIndexAt(vertical->frozenExtent() + 1));
        if (visual < 0 || visual > lastVisibleRow())
            break;
        const int row = vertical->logicalIndex(visual);
        if (row < 0 || isRowHidden(row))
            continue;
        // The row's minimum height is the starting value; a row without the role starts from 0.
        int height = model()->index(row, 0, rootIndex()).data(MinimumHeightRole).toInt();
        for (int column : *columns) {
            const int at = horizontal->visualIndex(column);
            // Only columns in view raise the height. The test for at >= 0 is needed on its own,
            // because firstColumn is -1 when no section lies at position 0.
            if (at >= 0 && at >= firstColumn && at <= lastColumn)
                height = qMax(height, autoCellHeight(row, column));
        }
        // This runs on every scroll, so rows that already fit must not be resized, or each would
        // queue a repaint.
        if (height != rowHeight(row)) {
            vertical->resizeSection(row, height, true, false);
            changed = true;
        }
    }
    if (changed)
        resetCommentPosition();
}

void CorvaneTableView::sizeColumnsToContentWidth()
{
    auto *d = tableData();
    const GIntList *columns = d->contentWidthColumns.get();
    if (!columns || columns->isEmpty() || !model() || lastVisibleRow() == -1)
        return;
    CorvaneHeaderView *horizontal = horizontalHeader();
    const int first = horizontal->visualIndexAt(0);
    const int last = lastVisibleColumn();
    bool changed = false;
    for (int column : *columns) {
        const int at = horizontal->visualIndex(column);
        // Columns out of view keep their width until a later refresh finds them in view.
        if (at < 0 || at < first || at > last)
            continue;
        const int wanted = model()->index(0, column, rootIndex()).data(WantedWidthRole).toInt();
        // The wanted width from row 0 is a lower limit: contents of 70 with a wanted width of 90
        // give 90.
        const int width = qMax(sizeHintForColumn(column), wanted);
        if (width != columnWidth(column)) {
            horizontal->resizeSection(column, width, true, false);
            changed = true;
        }
    }
    if (changed)
        resetCommentPosition();
}

// Stretches the fitted columns so that all columns fill the viewport; `resized` is the column
// the user just resized (its new width is kept), or -1. Every column's wanted width goes back
// to role 260 of row 0. Returns the fitted columns.
GIntList CorvaneTableView::fitColumnWidths(int resized)
{
    auto *d = tableData();
    if (!d->fitColumns || d->fitColumns->isEmpty() || !model())
        return {};
    CorvaneHeaderView *header = horizontalHeader();
    const int count = header->count();
    GIntList fitted;
    // Numbers in the list that the header no longer has, or does not have yet, are left out; they
    // would index past the width arrays.
    for (int column : *d->fitColumns) {
        if (column >= 0 && column < count)
            fitted.append(column);
    }
    if (count == 0 || fitted.isEmpty())
        return {};
    // Makes columnResized return early for the resizes below, until the flag is cleared at the
    // end.
    d->columnFitBusy = true;
    // Fitting starts from the stored wanted widths, not from the stretched ones on screen;
    // otherwise each pass would build on the previous result. A column with no stored value starts
    // from its current size.
    QVector<int> wanted(count);
    for (int i = 0; i < count; ++i) {
        const QVariant value = model()->index(0, i, rootIndex()).data(WantedWidthRole);
        wanted[i] = value.isValid() ? value.toInt() : header->sectionSize(i);
    }
    const int grid = d->showGrid ? d->gridLineWidth : 0;
    const bool hasResized = resized >= 0 && resized < count;
    const int value = hasResized ? d->pendingColumnWidth : 0;
    int sum = 0;
    for (int width : wanted)
        sum += width + grid;
    // The resized column counts with its new width in place of the wanted one.
    if (hasResized)
        sum += value - wanted[resized];
    QVector<int> fit(fitted.size());
    int total = 0;
    for (int k = 0; k < fitted.size(); ++k) {
        fit[k] = fitted[k] == resized ? value : wanted[fitted[k]];
        // total is the room held by the columns that may stretch, which leaves out the one just
        // resized.
        if (fitted[k] != resized)
            total += fit[k] + grid;
    }
    const int available = viewport()->width();
    // Example without grid: a viewport of 600, one other column of 100, fitted columns of 100 and
    // 200. The sum is 400 and total 300, so the factor is 500 / 300 and the fitted columns become
    // 166 and 333. A total of 0 has nothing to stretch and must not be divided by.
    const double factor = total != 0 ? double(available - sum + total) / total : 0.0;
    // When the columns already fill the viewport nothing is stretched, and each takes its wanted
    // or resized width.
    if (sum < available) {
        int sum2 = 0;
        int other = -1; // the first fitted column other than the resized one
        for (int k = 0; k < fitted.size(); ++k) {
            if (fitted[k] == resized)
                continue;
            fit[k] = int(fit[k] * factor);
            sum2 += fit[k] + grid;
            if (other < 0)
                other = k;
        }
        if (hasResized && fitted.contains(resized)) {
            if (fitted.size() == 1) {
                wanted[resized] = value;
            } else {
                // Stores a wanted width in the same proportion as the widths on screen. If the
                // other column wants 100 and is shown at 200, a drag to 300 stores 100 * 300 / 200
                // = 150. An other width of 0 leaves the stored value alone.
                const int o = fit[other < 0 ? 0 : other];
                if (o != 0)
                    wanted[resized] = wanted[fitted[other < 0 ? 0 : other]] * value / o;
            }
        } else if (hasResized) {
            wanted[resized] = value;
        }
        // Cutting the products to whole pixels loses a little, and the last fitted column takes
        // the rest. In the example above, 600 + 300 - 400 - 499 = 1, so it becomes 334 and the
        // columns add up to 600.
        fit.last() += available + total - sum - sum2;
    } else if (hasResized) {
        wanted[resized] = value;
    }
    // From here on, widths holds what is shown and wanted what is stored; stretched sizes go only
    // into the first.
    QVector<int> widths = wanted;
    if (hasResized)
        widths[resized] = value;
    for (int k = 0; k < fitted.size(); ++k)
        widths[fitted[k]] = fit[k];
    // Widen first while the vertical bar shows, narrow first while it does not, so the total
    // never crosses the width at which the bar would come or go.
    const bool widenFirst = verticalScrollBar()->isVisible();
    for (bool widening : {widenFirst, !widenFirst}) {
        for (int i = 0; i < count; ++i) {
            const int current = header->sectionSize(i);
            if (widening ? widths[i] > current : widths[i] < current)
                header->resizeSection(i, widths[i], true, false);
        }
    }
    // Saved for the next fit, and written while the busy flag is still set, so a resize this
    // brings about does not start another one.
    for (int i = 0; i < count; ++i)
        model()->setData(model()->index(0, i, rootIndex()), wanted[i], WantedWidthRole);
    d->columnFitBusy = false;
    resetCommentPosition();
    return fitted;
}

// ---- size tip and zoom --------------------------------------------------------------------

bool CorvaneTableView::showResizeTip() const
{
    return tableData()->showResizeTip;
}

void CorvaneTableView::setShowResizeTip(bool on)
{
    tableData()->showResizeTip = on;
}

const GInfoFrame *CorvaneTableView::resizeTip() const
{
    return tableData()->resizeTip;
}

// At 96 dots per inch, 192 pixels are two inches, shown as 50.8 millimetres.
QString CorvaneTableView::resizeTipText(int size, Qt::Orientation direction) const
{
    // Both directions measure with the horizontal resolution, as the printed page does.
    const double millimetres = size / double(logicalDpiX()) * 25.4;
    return (direction == Qt::Horizontal ? tr("width:") : tr("height:")) + QString::number(size) +
           tr("pixel(") + QString::number(millimetres, 'f', 1) + tr("millimetre)");
}

void CorvaneTableView::sectionResizing(const QPoint &mousePosition, Qt::Orientation direction,
                                       CorvaneHeaderView::ResizeState state)
{
    auto *d = tableData();
    if (!d->showResizeTip)
        return;
    // Created at the first drag and then kept, hidden between drags.
    if (!d->resizeTip)
        d->resizeTip = new GInfoFrame(this, QPoint());
    // The guide line drawn by paintResizeGuide follows the drag, so each step needs a repaint.
    viewport()->update();
    d->resizeTip->orientation = direction;
    const bool horizontal = direction == Qt::Horizontal;
    CorvaneHeaderView *header = horizontal ? horizontalHeader() : verticalHeader();
    const auto along = [horizontal](const QPoint &point) {
        return horizontal ? point.x() : point.y();
    };
    if (state == CorvaneHeaderView::ResizeStart) {
        d->resizeTip->move(mousePosition);
        // Looks five pixels to either side of the dragged edge. With the edge between sections 1
        // and 2 the smaller index, 1, is the section being resized. Beyond the last section there
        // is nothing on the far side, so the near one is used.
        const int p = along(header->resizePosition());
        const int before = header->visualIndexAt(p - 5);
        int after = header->visualIndexAt(p + 5);
        if (after == -1)
            after = before;
        const int visual = qMin(before, after);
        d->resizeTipStart =
            visual < 0 ? 0 : header->sectionViewportPosition(header->logicalIndex(visual));
        d->resizeTip->setText(resizeTipText(p - d->resizeTipStart, direction));
        d->resizeTip->show();
    } else if (state == CorvaneHeaderView::Resizing) {
        // The size is the distance from the start kept at ResizeStart: with a start of 120 and the
        // mouse at 200 the tip shows 80.
        d->resizeTip->setText(resizeTipText(along(mousePosition) - d->resizeTipStart, direction));
    } else {
        d->resizeTip->hide();
    }
    // Kept for columnResized, which uses it to send drags in paper mode down their own path.
    if (d->paperMode)
        d->lastResizeState = state;
}

void CorvaneTableView::paintResizeGuide(QPainter &painter)
{
    auto *d = tableData();
    if (!d->showResizeTip || !d->resizeTip || !d->resizeTip->isVisible())
        return;
    painter.save();
    // The guide has to cross the whole viewport, whatever clip the caller has set; save and
    // restore give the caller its clip and pen back.
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (d->resizeTip->orientation == Qt::Horizontal) {
        const int x = horizontalHeader()->resizePosition().x();
        painter.drawLine(x, 0, x, verticalHeader()->viewport()->height());
    } else {
        const int y = verticalHeader()->resizePosition().y();
        painter.drawLine(0, y, horizontalHeader()->viewport()->width(), y);
    }
    painter.restore();
}

void CorvaneTableView::setZoomFactor(double factor)
{
    CorvaneHeaderView *horizontal = horizontalHeader();
    const int lastSection = horizontal->count() - 1;
    // Read before zooming, since both the zoom and the stretch switching below may change the last
    // section.
    const int last = lastSection >= 0 ? horizontal->sectionSize(lastSection) : 0;
    const int widthBefore = horizontal->width();
    horizontal->zoom(factor);
    verticalHeader()->zoom(factor);
    const bool stretch = horizontal->stretchLastSection();
    horizontal->setZooming(true);
    horizontal->setStretchLastSection(true);
    horizontal->setStretchLastSection(stretch);
    if (!stretch && widthBefore > 1 && lastSection >= 0) {
        double ratio = double(horizontal->width()) / widthBefore;
        // The old scale must be read before the new one is set. Going from 1.0 to 1.5 gives a
        // ratio of 1.5, so a last column of 80 becomes 120. A scale of 0.1 or less is not divided
        // by, and the ratio of the header widths stays in use.
        if (auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate())) {
            if (delegate->scale() > 0.1)
                ratio = factor / delegate->scale();
            delegate->setScale(factor);
        }
        horizontal->resizeSection(lastSection, int(last * ratio), true, false);
    }
    horizontal->setZooming(false);
    if (model() && model()->rowCount(rootIndex()) > 0)
        viewport()->update();
}
