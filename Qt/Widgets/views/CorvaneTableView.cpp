/*
 * Binds a table view's model, its row and column headers, its corner button and its merged cells
 * into one whole. The model's row and column signals move the spans at once, while comment frames
 * and the ellipsis button follow later from the event loop. Header signals lead back to new
 * geometry, repaints and selection. Settings live in the private object behind tableData(), and
 * several setters pass them on to the headers, so both headers must be installed before those
 * setters run. Replacing a model or a header swaps its connections to the view along with it.
 */
#include "CorvaneTableView.h"

#include "CorvaneGroupHeaderView.h"
#include "CorvaneHeaderView.h"
#include "CorvaneMultiHeaderView.h"
#include "CorvaneTableView_p.h"
#include "GTableCornerbutton.h"

#include <QAbstractItemModel>
#include <QDebug>
#include <QScrollBar>

#include <algorithm>

CorvaneTableView::CorvaneTableView(QWidget *parent)
    : CorvaneTableView(*new CorvaneTableViewPrivate, parent)
{}

// Lets a derived view hand in its own extension of the private object; both constructors end in
// the same initialize().
CorvaneTableView::CorvaneTableView(CorvaneTableViewPrivate &d, QWidget *parent)
    : CorvaneAbstractItemView(d, parent)
{
    // The object is still under construction here, so virtual calls made inside initialize() reach
    // this class's versions and not those of a derived view.
    initialize();
}

CorvaneTableView::~CorvaneTableView()
{
    // The base classes hide and delete the headers after this part of the view is gone; their
    // signals must not reach it then.
    auto *d = tableData();
    // Either pointer may be null by now, since a QPointer clears itself when its header is
    // deleted.
    for (CorvaneHeaderView *header : {d->horizontalHeader, d->verticalHeader}) {
        if (header)
            header->disconnect(this);
    }
}

CorvaneTableViewPrivate *CorvaneTableView::tableData() const
{
    // The cast is unchecked. It holds because the constructors accept nothing but a
    // CorvaneTableViewPrivate or a class derived from it.
    return static_cast<CorvaneTableViewPrivate *>(d_func());
}

// Builds the default headers, corner button and delegate. The row header goes in first, and
// setVerticalHeader ends in updateGeometries(), so that method has to cope with a view that has no
// column header and no corner button yet.
void CorvaneTableView::initialize()
{
    auto *d = tableData();
    d->view = this;
    d->wrapItemText = true;
    d->overwrite = true;
    // Added to the triggers the base class set, so typing on a cell starts an edit besides
    // whatever already did.
    setEditTriggers(editTriggers() | AnyKeyPressed);
    auto *vertical = new CorvaneHeaderView(Qt::Vertical, this);
    vertical->setSectionsClickable(true);
    vertical->setHighlightSections(true);
    setVerticalHeader(vertical);
    auto *horizontal = new CorvaneHeaderView(Qt::Horizontal, this);
    horizontal->setSectionsClickable(true);
    horizontal->setHighlightSections(true);
    setHorizontalHeader(horizontal);
    connect(this, &CorvaneAbstractItemView::canShowComment, this, &CorvaneTableView::onDrawComment);
    auto *corner = new GTableCornerbutton(this);
    // If the model has no cell at 0, 0 the index is invalid, its data is a null variant and the
    // corner text comes out empty.
    corner->setText(modelOrEmpty()->index(0, 0).data(GTableCornerbutton::TextRole).toString());
    connect(corner, &QAbstractButton::clicked, this, &CorvaneTableView::selectAll);
    d->cornerWidget = corner;
    setTabKeyNavigation(true);
    setItemDelegate(new CorvaneDefaultItemDelegate(this));
    // Without tracking, a scroll bar reports its new value when the slider is released and not
    // while it is being dragged.
    if (!d->scrollBarTracking) {
        horizontalScrollBar()->setTracking(false);
        verticalScrollBar()->setTracking(false);
    }
}

// ---- model and headers -------------------------------------------------------------------

// The old model lets go of the view before anything shows the new one, so no signal of a
// replaced (and perhaps soon deleted) model reaches the view; the headers and the corner button
// have the new model before the view's reset lays them out.
void CorvaneTableView::showModel(QAbstractItemModel *model)
{
    auto *d = tableData();
    if (model == modelOrEmpty())
        return;
    // Null is fine on either side: a first model has no predecessor, and connectSpanUpdates
    // returns at once for null.
    connectSpanUpdates(this->model(), false);
    connectSpanUpdates(model, true);
    // This also replaces a model that a header brought along itself and that adoptHeader let it
    // keep.
    for (CorvaneHeaderView *header : {d->verticalHeader.data(), d->horizontalHeader.data()}) {
        if (header)
            header->setModel(model);
    }
    if (auto *corner = cornerButton())
        corner->setModel(model);
    CorvaneAbstractItemView::setModel(model);
    updateGeometries();
}

void CorvaneTableView::connectSpanUpdates(QAbstractItemModel *model, bool on)
{
    if (!model)
        return;
    if (!on) {
        // The null signal and null slot are wildcards, so everything the model has connected to
        // this view is cut, not just the four connections made below.
        disconnect(model, nullptr, this, nullptr);
        return;
    }
    connect(model, &QAbstractItemModel::rowsInserted, this,
            &CorvaneTableView::_q_updateSpanInsertedRows);
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            &CorvaneTableView::_q_updateSpanRemovedRows);
    connect(model, &QAbstractItemModel::columnsInserted, this,
            &CorvaneTableView::_q_updateSpanInsertedColumns);
    connect(model, &QAbstractItemModel::columnsRemoved, this,
            &CorvaneTableView::_q_updateSpanRemovedColumns);
}

// As in Qt's model signals, start and end are the first and last row, both included: three rows
// inserted before row 5 arrive as 5 and 7.
void CorvaneTableView::_q_updateSpanInsertedRows(const QModelIndex &parent, int start, int end)
{
    updateSpans(parent, &CorvaneSpanCollection::updateInsertedRows, start, end, true);
}

void CorvaneTableView::_q_updateSpanRemovedRows(const QModelIndex &parent, int start, int end)
{
    updateSpans(parent, &CorvaneSpanCollection::updateRemovedRows, start, end, true);
}

void CorvaneTableView::_q_updateSpanInsertedColumns(const QModelIndex &parent, int start, int end)
{
    updateSpans(parent, &CorvaneSpanCollection::updateInsertedColumns, start, end, true);
}

// After column removals the comment frames stay where they are: their cells' columns may be
// gone.
void CorvaneTableView::_q_updateSpanRemovedColumns(const QModelIndex &parent, int start, int end)
{
    updateSpans(parent, &CorvaneSpanCollection::updateRemovedColumns, start, end, false);
}

// Spans follow the top-level cells they cover; changes below the top level move nothing. Comment
// frames and the ellipsis button follow once the headers have the new sections.
void CorvaneTableView::updateSpans(const QModelIndex &parent,
                                   void (CorvaneSpanCollection::*update)(int, int), int start,
                                   int end, bool comments)
{
    // The collection changes within the model's signal, so a lookup made after this call already
    // uses the new row and column numbers. Only top-level changes count, because spans are kept by
    // plain row and column without a parent.
    if (!parent.isValid())
        (tableData()->spans.*update)(start, end);
    // The view is the context of the queued call, so Qt drops the call if the view is deleted
    // first. Each change queues its own call; ten separate inserts place the frames ten times.
    QMetaObject::invokeMethod(
        this,
        [this, comments] {
            if (comments)
                resetCommentPosition();
            placeEllipsisButton();
        },
        Qt::QueuedConnection);
}

// Lays the spans of a multi-row header out again after a resize flagged as manual; other resizes
// are skipped. The header is looked up afresh, so nothing happens if a plain one has taken its
// place.
void CorvaneTableView::_q_updateHorizonMultiHeaderView(int, int, int, bool isManual)
{
    if (!isManual)
        return;
    if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(horizontalHeader()))
        multi->layoutVisibleSpans();
}

// Hands one selection model to the headers and the view. Null is ignored and leaves the current
// one in place.
void CorvaneTableView::setSelectionModel(QItemSelectionModel *selectionModel)
{
    auto *d = tableData();
    if (!selectionModel)
        return;
    // The indexes of a selection model belong to a single model, so a header that shows a model of
    // its own is passed over.
    if (d->verticalHeader && d->verticalHeader->model() == selectionModel->model())
        d->verticalHeader->setSelectionModel(selectionModel);
    if (d->horizontalHeader && d->horizontalHeader->model() == selectionModel->model())
        d->horizontalHeader->setSelectionModel(selectionModel);
    // The headers come before this test, so calling again with the selection model already in use
    // still reaches a header installed since.
    if (selectionModel != this->selectionModel())
        CorvaneAbstractItemView::setSelectionModel(selectionModel);
}

CorvaneHeaderView *CorvaneTableView::horizontalHeader() const
{
    return tableData()->horizontalHeader;
}

CorvaneHeaderView *CorvaneTableView::verticalHeader() const
{
    return tableData()->verticalHeader;
}

void CorvaneTableView::setHorizontalHeader(CorvaneHeaderView *header)
{
    auto *d = tableData();
    // False means null or the header already installed. Returning here keeps the connections below
    // from being made twice for the same header.
    if (!adoptHeader(d->horizontalHeader, header, d->fixedColCount))
        return;
    connect(header, &CorvaneHeaderView::sectionResized, this, &CorvaneTableView::columnResized);
    connect(header, &CorvaneHeaderView::canSectionMove, this, &CorvaneTableView::canColumnMoved);
    connect(header, &CorvaneHeaderView::sectionMoved, this, &CorvaneTableView::columnMoved);
    connect(header, &CorvaneHeaderView::sectionCountChanged, this,
            &CorvaneTableView::columnCountChanged);
    connect(header, &CorvaneHeaderView::sectionHandleDoubleClicked, this,
            &CorvaneTableView::resizeColumnToContents);
    connectHeader(header);
    // The new header gets the press and sort connections of the current sorting state.
    d->sortingEnabled = !d->sortingEnabled;
    // The flag was flipped just before, so this call passes the old state and finds the flag
    // different from it. With sorting on, the flag now reads false and the argument is true; the
    // state ends as it was, but the call counts as a change.
    setSortingEnabled(!d->sortingEnabled);
    // The two special header kinds each need one more connection: a multi-row header has spans to
    // lay out after a resize, and a group header asks for new geometry when its frame changes. A
    // plain header gets neither.
    if (qobject_cast<CorvaneMultiHeaderView *>(header))
        connect(header, &CorvaneHeaderView::sectionResized, this,
                &CorvaneTableView::_q_updateHorizonMultiHeaderView);
    else if (auto *group = qobject_cast<CorvaneGroupHeaderView *>(header))
        connect(group, qOverload<>(&CorvaneGroupHeaderView::cgFrameChanged), this,
                &CorvaneTableView::updateGeometries);
    updateGeometries();
}

void CorvaneTableView::setVerticalHeader(CorvaneHeaderView *header)
{
    auto *d = tableData();
    if (!adoptHeader(d->verticalHeader, header, d->fixedRowCount))
        return;
    connect(header, &CorvaneHeaderView::sectionResized, this, &CorvaneTableView::rowResized);
    connect(header, &CorvaneHeaderView::canSectionMove, this, &CorvaneTableView::canRowMoved);
    connect(header, &CorvaneHeaderView::sectionMoved, this, &CorvaneTableView::rowMoved);
    connect(header, &CorvaneHeaderView::sectionCountChanged, this,
            &CorvaneTableView::rowCountChanged);
    // Row selection is wired directly, while the column header gets its press connection by way of
    // setSortingEnabled, because there a press may also concern sorting.
    connect(header, &CorvaneHeaderView::sectionPressed, this, &CorvaneTableView::selectRow);
    connect(header, &CorvaneHeaderView::sectionEntered, this, &CorvaneTableView::_q_selectRow);
    connect(header, &CorvaneHeaderView::sectionHandleDoubleClicked, this,
            &CorvaneTableView::resizeRowToContents);
    connectHeader(header);
    // One header span can stand for several rows, so a press on it goes to _q_selectRows and not
    // to selectRow.
    if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header))
        connect(multi, &CorvaneMultiHeaderView::headerSpanPressed, this,
                &CorvaneTableView::_q_selectRows);
    updateGeometries();
}

// The part of installing a header both orientations share. A header brought with a model of
// its own keeps it (and gets no selection model); the header it replaces is deleted while it is
// still the view's child, else only cut off from the view.
bool CorvaneTableView::adoptHeader(QPointer<CorvaneHeaderView> &slot, CorvaneHeaderView *header,
                                   int fixedCount)
{
    // The result tells the caller whether to go on and connect the header.
    if (!header || header == slot)
        return false;
    // Has to come before the old header is deleted below, as its look is read from it.
    takeHeaderLook(slot, header);
    // The delete takes the old header's connections with it and clears the slot. A header that has
    // been given another parent belongs to someone else and survives; only its signals to this
    // view are cut.
    if (slot && slot->parent() == this)
        delete slot.data();
    else if (slot)
        slot->disconnect(this);
    slot = header;
    header->setParent(this);
    // The selection model is handed over only inside this branch, where the header is known to
    // show the view's model.
    if (!header->model() && model()) {
        header->setModel(model());
        if (selectionModel())
            header->setSelectionModel(selectionModel());
    }
    // The count comes from the view, so a replacement header has the same number of fixed sections
    // as the one before it.
    header->setFixedSectionCount(fixedCount);
    return true;
}

void CorvaneTableView::connectHeader(CorvaneHeaderView *header)
{
    connect(header, &CorvaneHeaderView::geometriesChanged, this,
            &CorvaneTableView::updateGeometries);
    connect(header, &CorvaneHeaderView::scrolled, this, &CorvaneTableView::onScrolled);
    // The position is passed on by reference, so a change that sectionResizing makes to it gets
    // back to the header that emitted the signal.
    connect(
        header, &CorvaneHeaderView::sectionResizing, this,
        [this](QPoint &position, Qt::Orientation direction, CorvaneHeaderView::ResizeState state) {
            sectionResizing(position, direction, state);
        });
}

// A header installed in place of another keeps the grid lines and the look the view gave it.
void CorvaneTableView::takeHeaderLook(const CorvaneHeaderView *from, CorvaneHeaderView *to)
{
    // The first header of an orientation has nothing to inherit and keeps its own defaults.
    if (!from)
        return;
    to->setGridLineWidth(from->gridLineWidth());
    to->setGridLineColor(from->gridLineColor());
    to->setUseTableGrid(from->useTableGrid());
    to->setGradient(from->gradient());
}

// ---- settings ----------------------------------------------------------------------------

bool CorvaneTableView::showGrid() const
{
    return tableData()->showGrid;
}

void CorvaneTableView::setShowGrid(bool show)
{
    if (tableData()->showGrid == show)
        return;
    tableData()->showGrid = show;
    viewport()->update();
}

Qt::PenStyle CorvaneTableView::gridStyle() const
{
    return tableData()->gridStyle;
}

void CorvaneTableView::setGridStyle(Qt::PenStyle style)
{
    if (tableData()->gridStyle == style)
        return;
    tableData()->gridStyle = style;
    viewport()->update();
}

bool CorvaneTableView::wordWrap() const
{
    return tableData()->wrapItemText;
}

// The headers size their sections to the contents again: wrapped text needs other heights.
void CorvaneTableView::setWordWrap(bool on)
{
    if (tableData()->wrapItemText == on)
        return;
    tableData()->wrapItemText = on;
    // resizeSections is called by name through the meta-object. Renaming it in the header would
    // still compile here and show up only as a warning at run time.
    QMetaObject::invokeMethod(verticalHeader(), "resizeSections");
    QMetaObject::invokeMethod(horizontalHeader(), "resizeSections");
}

int CorvaneTableView::fixedRowCount() const
{
    return tableData()->fixedRowCount;
}

void CorvaneTableView::setFixedRowCount(int count)
{
    auto *d = tableData();
    // Negative counts become 0, so -3 means no fixed rows.
    d->fixedRowCount = qMax(0, count);
    // The header keeps its own copy of the count, so both must change together; the new geometry
    // is worked out only after that.
    d->verticalHeader->setFixedSectionCount(d->fixedRowCount);
    d->verticalHeader->viewport()->update();
    updateGeometries();
    viewport()->update();
}

int CorvaneTableView::fixedColCount() const
{
    return tableData()->fixedColCount;
}

void CorvaneTableView::setFixedColCount(int count)
{
    auto *d = tableData();
    d->fixedColCount = qMax(0, count);
    // Same order as for rows: the header has the new count before the geometry is worked out.
    d->horizontalHeader->setFixedSectionCount(d->fixedColCount);
    d->horizontalHeader->viewport()->update();
    updateGeometries();
    viewport()->update();
}

int CorvaneTableView::gridLineWidth() const
{
    return tableData()->gridLineWidth;
}

void CorvaneTableView::setGridLineWidth(int width)
{
    auto *d = tableData();
    d->gridLineWidth = qMax(0, width);
    // Vertical lines run on from the column header and horizontal ones from the row header, hence
    // the crossed pairing. With width 2 and vertical lines hidden, the column header gets 0 and
    // the row header 2, while the view keeps 2 for when the lines are shown again.
    d->horizontalHeader->setGridLineWidth(d->showVerticalLines ? d->gridLineWidth : 0);
    d->verticalHeader->setGridLineWidth(d->showHorizontalLines ? d->gridLineWidth : 0);
    viewport()->update();
}

QColor CorvaneTableView::gridColor() const
{
    return tableData()->gridColor;
}

void CorvaneTableView::setGridColor(const QColor &color)
{
    auto *d = tableData();
    d->gridColor = color;
    d->horizontalHeader->setGridLineColor(color);
    d->verticalHeader->setGridLineColor(color);
    viewport()->update();
}

void CorvaneTableView::setGridLineColor(const QColor &color)
{
    // Records that the colour was set through this method; setGridColor alone leaves the mark as
    // it is.
    tableData()->ownGridLineColor = true;
    // The qualified name calls this class's version even where a derived view overrides it.
    CorvaneTableView::setGridColor(color);
}

QColor CorvaneTableView::borderColor() const
{
    return tableData()->borderColor;
}

void CorvaneTableView::setBorderColor(const QColor &color)
{
    tableData()->borderColor = color;
}

bool CorvaneTableView::showHorizontalLines() const
{
    return tableData()->showHorizontalLines;
}

void CorvaneTableView::setShowHorizontalLines(bool show)
{
    auto *d = tableData();
    if (d->showHorizontalLines == show)
        return;
    d->showHorizontalLines = show;
    // Width 0 hides the header's lines; showing them again restores the width kept in
    // gridLineWidth.
    d->verticalHeader->setGridLineWidth(show ? d->gridLineWidth : 0);
    viewport()->update();
}

bool CorvaneTableView::showVerticalLines() const
{
    return tableData()->showVerticalLines;
}

void CorvaneTableView::setShowVerticalLines(bool show)
{
    auto *d = tableData();
    if (d->showVerticalLines == show)
        return;
    d->showVerticalLines = show;
    d->horizontalHeader->setGridLineWidth(show ? d->gridLineWidth : 0);
    viewport()->update();
}

bool CorvaneTableView::useCustomGrid() const
{
    return tableData()->useCustomGrid;
}

void CorvaneTableView::setUseCustomGrid(bool on)
{
    auto *d = tableData();
    if (d->useCustomGrid == on)
        return;
    d->horizontalHeader->setUseTableGrid(on);
    d->verticalHeader->setUseTableGrid(on);
    d->useCustomGrid = on;
    repaintHeaders();
}

bool CorvaneTableView::showSelectionFrame() const
{
    return tableData()->showSelectionFrame;
}

void CorvaneTableView::setShowSelectionFrame(bool show)
{
    auto *d = tableData();
    // In row selection mode the request is dropped, not remembered, so leaving that mode later
    // does not apply it.
    if (rowSelectionMode() || d->showSelectionFrame == show)
        return;
    d->showSelectionFrame = show;
    viewport()->update();
}

bool CorvaneTableView::rangeMoveEnabled() const
{
    return tableData()->rangeMoveEnabled;
}

void CorvaneTableView::setRangeMoveEnabled(bool on)
{
    // As with the selection frame, a value given in row selection mode is lost and the old one
    // stays.
    if (!rowSelectionMode())
        tableData()->rangeMoveEnabled = on;
}

bool CorvaneTableView::highlightCurrentRow() const
{
    return tableData()->highlightCurrentRow;
}

void CorvaneTableView::setHighlightCurrentRow(bool on)
{
    tableData()->highlightCurrentRow = on;
}

bool CorvaneTableView::showCurrentRowLines() const
{
    return tableData()->showCurrentRowLines;
}

void CorvaneTableView::setShowCurrentRowLines(bool on)
{
    tableData()->showCurrentRowLines = on;
    viewport()->update();
}

bool CorvaneTableView::keepInactiveHighlight() const
{
    return tableData()->keepInactiveHighlight;
}

void CorvaneTableView::setKeepInactiveHighlight(bool on)
{
    tableData()->keepInactiveHighlight = on;
}

bool CorvaneTableView::showOuterLines() const
{
    return tableData()->showOuterLines;
}

void CorvaneTableView::setShowOuterLines(bool on)
{
    tableData()->showOuterLines = on;
    viewport()->update();
}

void CorvaneTableView::setBackgroundColor(const QColor &color)
{
    auto *d = tableData();
    // The colour is ignored unless the custom grid is on, so setUseCustomGrid(true) has to come
    // first.
    if (!d->useCustomGrid)
        return;
    d->horizontalHeader->setBackgroundColor(color);
    d->verticalHeader->setBackgroundColor(color);
    CorvaneAbstractItemView::setBackgroundColor(color);
}

bool CorvaneTableView::isCornerButtonEnabled() const
{
    return tableData()->cornerWidget->isEnabled();
}

void CorvaneTableView::setCornerButtonEnabled(bool enabled)
{
    tableData()->cornerWidget->setEnabled(enabled);
}

void CorvaneTableView::setHeaderGradient(bool on)
{
    horizontalHeader()->setGradient(on);
    verticalHeader()->setGradient(on);
}

bool CorvaneTableView::highlightSections() const
{
    // The row header answers for both; the setter below gives the two headers the same value.
    return verticalHeader()->highlightSections();
}

void CorvaneTableView::setHighlightSections(bool on)
{
    verticalHeader()->setHighlightSections(on);
    horizontalHeader()->setHighlightSections(on);
}

void CorvaneTableView::setDeferredSectionResize(bool on)
{
    verticalHeader()->setDeferredSectionResize(on);
    horizontalHeader()->setDeferredSectionResize(on);
}

// Sets the same header option as setUseCustomGrid but leaves the view's own flag alone, so
// setBackgroundColor is not unlocked by it.
void CorvaneTableView::setHeaderUseGridColor(bool on)
{
    horizontalHeader()->setUseTableGrid(on);
    verticalHeader()->setUseTableGrid(on);
    repaintHeaders();
}

// The headers only store their grid option; they draw it from their next paint.
void CorvaneTableView::repaintHeaders()
{
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

// The view becomes the owner of the list, which therefore must come from new and must not be
// deleted by the caller. Null deletes the held list and leaves none.
static void takeOver(std::unique_ptr<GIntList> &held, GIntList *columns)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the list and keep a
    // dangling pointer to it.
    if (held.get() != columns)
        held.reset(columns);
}

void CorvaneTableView::setFitColumns(GIntList *columns)
{
    takeOver(tableData()->fitColumns, columns);
}

void CorvaneTableView::setContentWidthColumns(GIntList *columns)
{
    takeOver(tableData()->contentWidthColumns, columns);
}

void CorvaneTableView::setAutoHeightColumns(GIntList *columns)
{
    takeOver(tableData()->autoHeightColumns, columns);
}

// Null if no list was set. The view still owns the result, which is valid only until the matching
// setter replaces it.
const GIntList *CorvaneTableView::fitColumns() const
{
    return tableData()->fitColumns.get();
}

const GIntList *CorvaneTableView::contentWidthColumns() const
{
    return tableData()->contentWidthColumns.get();
}

const GIntList *CorvaneTableView::autoHeightColumns() const
{
    return tableData()->autoHeightColumns.get();
}

// ---- spans -------------------------------------------------------------------------------

void CorvaneTableView::setSpan(int row, int column, int rowSpan, int columnSpan)
{
    // Negative values are dropped silently. A row or column count of 0 gets past this test and is
    // refused with a warning by the private setSpan.
    if (row < 0 || column < 0 || rowSpan < 0 || columnSpan < 0)
        return;
    if (tableData()->setSpan(row, column, rowSpan, columnSpan))
        viewport()->update();
}

// Adds, resizes or removes the span anchored at the cell and returns true only if the spans
// changed. Every refusal happens before the first change, so a refused call leaves the collection
// as it was.
bool CorvaneTableViewPrivate::setSpan(int row, int column, int rowSpan, int columnSpan)
{
    // The refusals name the table view's source, as the other warnings of this folder do.
    const auto warning = [] {
        return QMessageLogger("Qt\\Widgets\\XKQTableView", __LINE__, Q_FUNC_INFO).warning();
    };
    if (row < 0 || column < 0 || rowSpan <= 0 || columnSpan <= 0) {
        warning() << "CorvaneTableView::setSpan: invalid span given: (" << row << "," << column
                  << "," << rowSpan << "," << columnSpan << ")";
        return false;
    }
    // The collection takes x before y, so the column comes first here, the reverse of this
    // method's own parameters.
    CorvaneSpanCollection::Span *covering = spans.spanAt(column, row);
    // A cell on its own is already 1 x 1, so there is neither a span to add nor one to take away.
    if (!covering && rowSpan == 1 && columnSpan == 1) {
        warning() << "CorvaneTableView::setSpan: single cell span won't be added";
        return false;
    }
    // Only the anchor's own span may lie under the new rectangle (it is resized or removed).
    const bool single = rowSpan == 1 && columnSpan == 1;
    // spansInRect counts its far edges in, hence the minus one: 3 rows by 2 columns at row 4,
    // column 1 asks for columns 1 to 2 and rows 4 to 6. A single cell needs no search, as spanAt
    // has already found the only span that could cover it.
    const auto others = single ? QList<CorvaneSpanCollection::Span *>()
                               : spans.spansInRect(column, row, columnSpan - 1, rowSpan - 1);
    // Two cases are refused: the cell lies inside a span anchored elsewhere, or the new rectangle
    // reaches some other span. With a span at row 2, column 2 of size 2 x 2, a call for row 3,
    // column 3 fails the first test because top is 2 and not 3.
    const bool overlaps =
        (covering && (covering->top != row || covering->left != column)) ||
        std::any_of(others.begin(), others.end(),
                    [&](const CorvaneSpanCollection::Span *span) { return span != covering; });
    if (overlaps) {
        warning() << "CorvaneTableView::setSpan: span cannot overlap";
        return false;
    }
    if (!covering) {
        // addSpan takes ownership and does not compare the new span with the others, so the
        // overlap test above is what keeps spans apart.
        spans.addSpan(new CorvaneSpanCollection::Span(row, column, rowSpan, columnSpan));
        return true;
    }
    // 1 x 1 at the anchor takes the span away.
    if (single)
        rowSpan = columnSpan = 0;
    // Read before bottom changes: updateSpan needs the former height, which can no longer be
    // worked out from the span afterwards.
    const int oldHeight = covering->height();
    // For a removal both counts are now 0. At row 4 bottom becomes 3, so the height is 3 - 4 + 1 =
    // 0, and the width is 0 likewise.
    covering->bottom = row + rowSpan - 1;
    covering->right = column + columnSpan - 1;
    // A span left with no rows and columns is deleted in this call, so covering must not be used
    // after it.
    spans.updateSpan(covering, oldHeight);
    return true;
}

// A cell outside every span gives an invalid index, not its own, so callers have to handle that
// case themselves.
QModelIndex CorvaneTableView::spanAnchorIndex(int row, int column) const
{
    const auto *span = tableData()->spans.spanAt(column, row);
    return span && model() ? model()->index(span->top, span->left) : QModelIndex();
}

// Any cell of a span gives the full height, not just its anchor: with rows 2 to 4 merged, row 3
// gives 4 - 2 + 1 = 3. A cell outside all spans counts as 1.
int CorvaneTableView::rowSpan(int row, int column) const
{
    const auto *span = tableData()->spans.spanAt(column, row);
    return span ? span->height() : 1;
}

int CorvaneTableView::columnSpan(int row, int column) const
{
    const auto *span = tableData()->spans.spanAt(column, row);
    return span ? span->width() : 1;
}

void CorvaneTableView::clearSpans()
{
    tableData()->spans.clear();
    viewport()->update();
}

const CorvaneSpanCollection &CorvaneTableView::spans() const
{
    return tableData()->spans;
}

void CorvaneTableView::setCurrentIndex(const QModelIndex &index)
{
    // The index is first turned into one of the shown model, which may be a proxy layered over the
    // application's model.
    CorvaneAbstractItemView::setCurrentIndex(shownIndexOf(index));
}

// Row and column are those of the shown model, so no translation is needed, unlike in the overload
// above.
void CorvaneTableView::setCurrentIndex(int row, int column)
{
    CorvaneAbstractItemView::setCurrentIndex(modelOrEmpty()->index(row, column));
}

void CorvaneTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    CorvaneAbstractItemView::currentChanged(current, previous);
    // The current row's lines run across the whole viewport, above and below the row.
    if (tableData()->showCurrentRowLines && current.row() != previous.row()) {
        // Both the old and the new row are repainted, one pixel beyond each edge, where the lines
        // lie. A row at y 40 with height 20 gives a strip from 39 to 60. An invalid index has row
        // -1, so gaining a first current cell counts as a row change, and that index is then
        // skipped.
        for (const QModelIndex &index : {current, previous}) {
            if (index.isValid())
                viewport()->update(QRect(0, rowViewportPosition(index.row()) - 1,
                                         viewport()->width(), rowHeight(index.row()) + 2));
        }
    }
    // The base class works with indexes of the shown model, whereas this call passes on the
    // matching ones from dataIndex.
    currentDataChanged(dataIndex(current), dataIndex(previous));
}

void CorvaneTableView::verticalScrollbarValueChanged(int value)
{
    // The base class goes first, so listeners to the signal below find it already done with the
    // new value.
    CorvaneAbstractItemView::verticalScrollbarValueChanged(value);
    emit onVerticalScrollbarValueChanged(value);
}

void CorvaneTableView::horizontalScrollbarValueChanged(int value)
{
    CorvaneAbstractItemView::horizontalScrollbarValueChanged(value);
    emit onHorizontalScrollbarValueChanged(value);
}

// The row header's offset follows the scroll bar again at the next layout; until then a header
// that lost rows is not painted over sections that are gone.
void CorvaneTableView::rowCountChanged(int oldCount, int newCount)
{
    // Updates are only switched off here; they must come back on with the layout requested below,
    // or the row header would stay unpainted.
    if (newCount < oldCount)
        verticalHeader()->setUpdatesEnabled(false);
    else if (newCount > oldCount && tableData()->showEllipsisButton)
        updateGeometries();
    doDelayedItemsLayout();
}

// Sections inserted or removed before the first shown one move the column header's offset to
// the scroll bar's column again.
void CorvaneTableView::columnCountChanged(int, int)
{
    // The geometry comes first so that the header then follows a scroll bar that already fits the
    // new column count.
    updateGeometries();
    followScrollBar(Qt::Horizontal);
    viewport()->update();
}

// canMove is the header's own variable, passed through its signal by reference; setting it to
// false is how the view says no.
void CorvaneTableView::canRowMoved(int from, int to, bool &canMove)
{
    refuseMoveAcrossSpans(Qt::Vertical, from, to, canMove);
}

void CorvaneTableView::canColumnMoved(int from, int to, bool &canMove)
{
    refuseMoveAcrossSpans(Qt::Horizontal, from, to, canMove);
}

// Moving a section through a span would tear the merged cell apart.
void CorvaneTableView::refuseMoveAcrossSpans(Qt::Orientation orientation, int from, int to,
                                             bool &canMove)
{
    const CorvaneSpanCollection &spans = tableData()->spans;
    const bool rows = orientation == Qt::Vertical;
    // The number of sections crossing the moved one: columns for a row move, rows for a column
    // move.
    const int across = (rows ? horizontalHeader() : verticalHeader())->count();
    // Stops at the first span found, and does no lookups at all if the table has no spans or the
    // move was already refused.
    for (int other = 0; other < across && canMove && !spans.isEmpty(); ++other) {
        // For a row move from 2 to 6, the cells of rows 2 and 6 are looked up in column after
        // column; one covered cell is enough to refuse.
        for (int section : {from, to}) {
            // spanAt wants the column first, so the two arguments trade places with the
            // orientation.
            if (rows ? spans.spanAt(other, section) : spans.spanAt(section, other))
                canMove = false;
        }
    }
    if (!canMove)
        viewport()->update();
}

void CorvaneTableView::rowMoved(int, int, int)
{
    updateGeometries();
    viewport()->update();
}

void CorvaneTableView::columnMoved(int, int, int)
{
    updateGeometries();
    viewport()->update();
}

QStyleOptionViewItem CorvaneTableView::viewOptions() const
{
    QStyleOptionViewItem option = CorvaneAbstractItemView::viewOptions();
    // Makes the selection highlight cover an item's decoration as well as its text.
    option.showDecorationSelected = true;
    return option;
}

// ---- repaint helpers ---------------------------------------------------------------------

void CorvaneTableView::updateCell(const QModelIndex &index)
{
    if (index.isValid())
        viewport()->update(QRect(columnViewportPosition(index.column()),
                                 rowViewportPosition(index.row()), columnWidth(index.column()),
                                 rowHeight(index.row())));
}

// The strip spans the whole viewport, past the last column too, and the row's section in the
// header is refreshed with it.
void CorvaneTableView::updateRow(int row)
{
    viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
    updateHeaderSection(verticalHeader(), row);
}

void CorvaneTableView::updateColumn(int column)
{
    viewport()->update(
        QRect(columnViewportPosition(column), 0, columnWidth(column), viewport()->height()));
    updateHeaderSection(horizontalHeader(), column);
}

void CorvaneTableView::updateAll()
{
    viewport()->update();
    for (CorvaneHeaderView *header : {verticalHeader(), horizontalHeader()}) {
        // A multi-row header draws its captions from its spans, so these are laid out anew; for
        // other headers a repaint is enough.
        if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header))
            multi->layoutVisibleSpans();
        else
            header->viewport()->update();
    }
}

// 0 repaints the row header, 1 the column header and 2 both; other values do nothing.
void CorvaneTableView::updateHeaderViewports(int which)
{
    if (which == 0 || which == 2)
        verticalHeader()->viewport()->update();
    if (which == 1 || which == 2)
        horizontalHeader()->viewport()->update();
}

// A multi-row header reads the section's captions again; its spans hold them.
void CorvaneTableView::updateHeaderSection(CorvaneHeaderView *header, int section)
{
    if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header))
        multi->updateSectionCaption(section);
    else
        header->updateSection(section);
}
