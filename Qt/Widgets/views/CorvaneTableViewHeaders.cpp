/*
 * Sorts the table and selects whole rows or columns in answer to its headers, and handles a few
 * events of the view. The sorting switch decides which header signals are connected: with sorting
 * on, a change of the sort indicator sorts the model, and with it off, presses and drags over the
 * column header select. The public selection calls and the `_q_` slots all end in selectSections,
 * and differ in whether they set a new anchor and whether they give a range. The anchors and flags
 * that must last from one call to the next, as during a header drag, live in tableData().
 */
#include "CorvaneHeaderView.h"
#include "CorvaneMultiHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"
#include "CorvaneTreeDrawInfo.h"
#include "GTableCornerbutton.h"
#include "XKQEvent.h"

#include <QAbstractItemModel>

// ---- sorting -------------------------------------------------------------------------------

bool CorvaneTableView::isSortingEnabled() const
{
    return tableData()->sortingEnabled;
}

// While sorting is on a press on a column header sorts (at the next change of the indicator)
// and selects nothing; while it is off the press selects the column.
void CorvaneTableView::setSortingEnabled(bool enable)
{
    auto *d = tableData();
    if (enable == d->sortingEnabled)
        return;
    d->sortingEnabled = enable;
    CorvaneHeaderView *header = horizontalHeader();
    header->setSortIndicatorShown(enable);
    auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header);
    if (enable) {
        // Both signals have to go: sectionPressed starts a column selection and sectionEntered
        // extends it, so either one left connected would still select columns while sorting is on.
        disconnect(header, &CorvaneHeaderView::sectionEntered, this,
                   &CorvaneTableView::_q_selectColumn);
        disconnect(header, &CorvaneHeaderView::sectionPressed, this,
                   &CorvaneTableView::selectColumn);
        if (multi)
            disconnect(multi, &CorvaneMultiHeaderView::headerSpanPressed, this,
                       &CorvaneTableView::_q_selectColumns);
        // The unique connection keeps one change of the indicator from sorting the model twice
        // through a repeated connect.
        connect(header, &CorvaneHeaderView::sortIndicatorChanged, this,
                qOverload<int>(&CorvaneTableView::sortByColumn), Qt::UniqueConnection);
    } else {
        connect(header, &CorvaneHeaderView::sectionEntered, this,
                &CorvaneTableView::_q_selectColumn, Qt::UniqueConnection);
        connect(header, &CorvaneHeaderView::sectionPressed, this, &CorvaneTableView::selectColumn,
                Qt::UniqueConnection);
        if (multi)
            connect(multi, &CorvaneMultiHeaderView::headerSpanPressed, this,
                    &CorvaneTableView::_q_selectColumns, Qt::UniqueConnection);
        disconnect(header, &CorvaneHeaderView::sortIndicatorChanged, this,
                   qOverload<int>(&CorvaneTableView::sortByColumn));
    }
}

void CorvaneTableView::sortByColumn(int column)
{
    // Column -1 stands for no sorted section, so the model keeps its present order.
    if (column == -1 || !model())
        return;
    model()->sort(column, horizontalHeader()->sortIndicatorOrder());
}

void CorvaneTableView::sortByColumn(int column, Qt::SortOrder order)
{
    // The indicator is set first because the one-argument overload reads the order back from the
    // header; the other way round it would sort by the previous order.
    horizontalHeader()->setSortIndicator(column, order);
    sortByColumn(column);
}

// ---- row and column selection --------------------------------------------------------------

bool CorvaneTableView::allowSelectRow() const
{
    return tableData()->allowSelectRow;
}

// Only later calls of selectRow look at the flag; rows already selected stay so, and selectRows
// does not ask it.
void CorvaneTableView::setAllowSelectRow(bool on)
{
    tableData()->allowSelectRow = on;
}

bool CorvaneTableView::allowSelectColumn() const
{
    return tableData()->allowSelectColumn;
}

void CorvaneTableView::setAllowSelectColumn(bool on)
{
    tableData()->allowSelectColumn = on;
}

// selectSections raises this flag and setSelection lowers it, which tells a selection by header
// sections from one by cells.
bool CorvaneTableView::sectionSelecting() const
{
    return tableData()->sectionSelecting;
}

void CorvaneTableView::selectRow(int row)
{
    if (tableData()->allowSelectRow)
        selectSections(Qt::Vertical, row, row, true, false);
}

void CorvaneTableView::selectColumn(int column)
{
    if (tableData()->allowSelectColumn)
        selectSections(Qt::Horizontal, column, column, true, false);
}

void CorvaneTableView::selectRows(int start, int end)
{
    selectSections(Qt::Vertical, start, end, true, true);
}

void CorvaneTableView::selectColumns(int start, int end)
{
    selectSections(Qt::Horizontal, start, end, true, true);
}

// Sets no new anchor, so the selection runs from the stored one: with the anchor at row 2,
// entering row 5 selects rows 2 to 5.
void CorvaneTableView::_q_selectRow(int row)
{
    selectSections(Qt::Vertical, row, row, false, false);
}

void CorvaneTableView::_q_selectColumn(int column)
{
    selectSections(Qt::Horizontal, column, column, false, false);
}

// The four numbers come as left, top, right, bottom; whole rows need only top and bottom.
void CorvaneTableView::_q_selectRows(int, int top, int, int bottom)
{
    selectRows(top, bottom);
}

void CorvaneTableView::_q_selectColumns(int left, int, int right, int)
{
    selectColumns(left, right);
}

void CorvaneTableViewPrivate::_q_selectRow(int row)
{
    view->_q_selectRow(row);
}

void CorvaneTableViewPrivate::_q_selectColumn(int column)
{
    view->_q_selectColumn(column);
}

void CorvaneTableViewPrivate::_q_selectRows(int left, int top, int right, int bottom)
{
    view->_q_selectRows(left, top, right, bottom);
}

void CorvaneTableViewPrivate::_q_selectColumns(int left, int top, int right, int bottom)
{
    view->_q_selectColumns(left, top, right, bottom);
}

// Selects whole rows (vertical) or columns from the anchor to `end` (a `range` from `start` to
// `end`); a new anchor is set at `start` when asked and the command does not extend the current
// selection. The current cell moves through the vetoable move, for a single section with a new
// anchor along the current cell's column (row), else to the section's first cell; a refused
// move selects nothing.
void CorvaneTableView::selectSections(Qt::Orientation orientation, int start, int end, bool anchor,
                                      bool range)
{
    auto *d = tableData();
    const bool rows = orientation == Qt::Vertical;
    if (!model() || !selectionModel())
        return;
    // A view that selects only columns cannot take a row, nor the reverse, and a single selection
    // of items has no room for a whole section.
    if (selectionBehavior() == (rows ? SelectColumns : SelectRows) ||
        (selectionMode() == SingleSelection && selectionBehavior() == SelectItems))
        return;
    CorvaneHeaderView *header = rows ? verticalHeader() : horizontalHeader();
    CorvaneHeaderView *across = rows ? horizontalHeader() : verticalHeader();
    const int first = qMin(start, end);
    const int last = qMax(start, end);
    if (first < 0 || last >= header->count())
        return;
    // In a right-to-left layout the first column lies at the right edge of the viewport, so the
    // probe for a single row goes there. A miss gives -1, which qMax turns into section 0 below.
    const int acrossFirst =
        across->logicalIndexAt(rows && !range && isRightToLeft() ? viewport()->width() : 0);
    const auto cell = [&](int section, int other) {
        return rows ? model()->index(section, other, rootIndex())
                    : model()->index(other, section, rootIndex());
    };
    const QModelIndex firstCell = cell(start, qMax(0, acrossFirst));
    QItemSelectionModel::SelectionFlags command = selectionCommand(firstCell);
    const QModelIndex current = currentIndex();
    QModelIndex target = firstCell;
    // Keeps the current cell's place across the section: with the current cell at row 2, column 3,
    // selectRow(5) moves to row 5, column 3.
    if (!range && anchor && current.isValid())
        target = cell(start, rows ? current.column() : current.row());
    // NoUpdate leaves the selection alone during the move; it changes only in the select calls
    // below.
    if (!moveCurrent(current, target, QItemSelectionModel::NoUpdate, ProgrammaticMove))
        return;
    int &sectionAnchor = rows ? d->rowSectionAnchor : d->columnSectionAnchor;
    // The Current flag marks a command that extends the selection, which must keep its anchor. In
    // single selection the anchor follows every call, so that low and high below stay equal.
    if ((anchor && !(command & QItemSelectionModel::Current)) || selectionMode() == SingleSelection)
        sectionAnchor = start;
    if (sectionAnchor < 0)
        sectionAnchor = start;
    // A plain toggle would flip sections again on each step of a drag. The anchoring call
    // therefore settles on Select or Deselect from the state of its first section, and later steps
    // reuse it: starting on a selected row 4 and dragging to row 6 deselects rows 4 to 6.
    if (selectionMode() != SingleSelection && command.testFlag(QItemSelectionModel::Toggle)) {
        if (anchor)
            d->ctrlDragSelectionFlag =
                (rows ? selectionModel()->isRowSelected(start, rootIndex())
                      : selectionModel()->isColumnSelected(start, rootIndex()))
                    ? QItemSelectionModel::Deselect
                    : QItemSelectionModel::Select;
        command &= ~QItemSelectionModel::Toggle;
        command |= d->ctrlDragSelectionFlag;
        if (!anchor)
            command |= QItemSelectionModel::Current;
    }
    // A single section stretches to the anchor, so anchor 6 and start 3 give 3 to 6; a true range
    // such as 4 to 2 is only put in order, as 2 to 4.
    const int low = start == end ? qMin(sectionAnchor, start) : first;
    const int high = start == end ? qMax(sectionAnchor, start) : last;
    const int acrossLast =
        (rows ? model()->columnCount(rootIndex()) : model()->rowCount(rootIndex())) - 1;
    const QModelIndex upper = cell(low, 0);
    const QModelIndex lower = cell(high, acrossLast);
    const QItemSelectionModel::SelectionFlags whole =
        rows ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
    if (rows && d->tree.treeMode && d->tree.selectsDescendants && d->tree.drawInfo) {
        // A tree row brings its whole subtree, the collapsed (hidden) rows in it too.
        QItemSelection subtrees;
        subtreeSelectionRanges(upper, lower, subtrees, true);
        selectionModel()->select(subtrees, command | whole);
    } else if (header->sectionsMoved() && low != high)
        setSelection(visualRect(cell(low, qMax(0, acrossFirst)))
                         .united(visualRect(cell(high, qMax(0, acrossFirst)))),
                     command | whole);
    else
        selectionModel()->select(QItemSelection(upper, lower), command | whole);
    // Must come after the selecting above, since setSelection, used when sections were moved,
    // clears the flag. A range of rows leaves it as it stands.
    if (!(rows && range))
        d->sectionSelecting = true;
}

// ---- events --------------------------------------------------------------------------------

bool CorvaneTableView::event(QEvent *event)
{
    auto *d = tableData();
    // The base class handles the event first and its answer is what gets returned, whatever the
    // tree request or the style change does afterwards.
    const bool result = CorvaneAbstractItemView::event(event);
    const int type = int(event->type());
    if (type >= XKQEvent::MoveUp && type <= XKQEvent::EnableScrollBars) {
        answerTreeRequest(event);
    } else if (event->type() == QEvent::StyleChange && d->useCustomGrid) {
        QPalette palette = this->palette();
        palette.setBrush(QPalette::All, QPalette::Window, backgroundColor());
        setPalette(palette);
        setBackgroundRole(QPalette::Window);
        setBackgroundColor(backgroundColor());
    }
    return result;
}

// The row is checked against the draw info's row count before its flags are read, so a current row
// beyond that count reports no children.
bool CorvaneTableView::currentRowHasChildren() const
{
    const QModelIndex current = currentIndex();
    if (!model() || !current.isValid())
        return false;
    // In tree mode the view's rows are flat: the draw info knows which node has children.
    if (const CorvaneTreeDrawInfo *info = isTreeMode() ? treeDrawInfo() : nullptr)
        return current.row() < info->rowCount() &&
               (info->row(current.row()).flags & CorvaneTreeDrawInfo::HasChildren);
    return model()->rowCount(current) > 0;
}

// Null when there is no corner widget or when it is of another class, so callers must check.
GTableCornerbutton *CorvaneTableView::cornerButton() const
{
    return qobject_cast<GTableCornerbutton *>(tableData()->cornerWidget);
}
