#include "CorvaneTableView.h"

#include "CorvaneHeaderView.h"
#include "CorvaneMultiHeaderView.h"
#include "CorvaneTableView_p.h"
#include "GTableCornerbutton.h"

#include <QAbstractItemModel>
#include <QScrollBar>

CorvaneTableView::CorvaneTableView(QWidget *parent)
    : CorvaneTableView(new CorvaneTableViewPrivate, parent)
{}

CorvaneTableView::CorvaneTableView(CorvaneTableViewPrivate *d, QWidget *parent)
    : CorvaneAbstractItemView(d, parent)
{
    initialize();
}

CorvaneTableView::~CorvaneTableView()
{
    // The base classes hide and delete the headers after this part of the view is gone; their
    // signals must not reach it then.
    auto *d = tableData();
    for (CorvaneHeaderView *header : {d->horizontalHeader, d->verticalHeader}) {
        if (header)
            header->disconnect(this);
    }
}

CorvaneTableViewPrivate *CorvaneTableView::tableData() const
{
    return static_cast<CorvaneTableViewPrivate *>(d_func());
}

void CorvaneTableView::initialize()
{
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
    connect(corner, &QAbstractButton::clicked, this, &CorvaneTableView::selectAll);
    tableData()->cornerWidget = corner;
    setTabKeyNavigation(true);
    setItemDelegate(new CorvaneDefaultItemDelegate(this));
}

// ---- model and headers -------------------------------------------------------------------

// The old model lets go of the view before anything shows the new one, so no signal of a
// replaced (and perhaps soon deleted) model reaches the view; the headers and the corner button
// have the new model before the view's reset lays them out.
void CorvaneTableView::showModel(QAbstractItemModel *model)
{
    auto *d = tableData();
    if (model == this->model())
        return;
    connectSpanUpdates(this->model(), false);
    d->spans.clear();
    connectSpanUpdates(model, true);
    for (CorvaneHeaderView *header : {d->verticalHeader.data(), d->horizontalHeader.data()}) {
        if (header)
            header->setModel(model);
    }
    if (auto *corner = cornerButton())
        corner->model = model;
    CorvaneAbstractItemView::setModel(model);
    updateGeometries();
}

void CorvaneTableView::connectSpanUpdates(QAbstractItemModel *model, bool on)
{
    if (!model)
        return;
    if (!on) {
        disconnect(model, nullptr, this, nullptr);
        return;
    }
    // Spans follow the top-level cells they cover; changes below the top level move nothing.
    // Comment frames and the ellipsis button follow once the headers have the new sections
    // (after column removals the frames stay, as their cells' columns may be gone).
    auto *d = tableData();
    const auto follow = [this](bool comments) {
        QMetaObject::invokeMethod(
            this,
            [this, comments] {
                if (comments)
                    resetCommentPosition();
                placeEllipsisButton();
            },
            Qt::QueuedConnection);
    };
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [d, follow](const QModelIndex &parent, int start, int end) {
                if (!parent.isValid())
                    d->spans.rowsInserted(start, end);
                follow(true);
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [d, follow](const QModelIndex &parent, int start, int end) {
                if (!parent.isValid())
                    d->spans.rowsRemoved(start, end);
                follow(true);
            });
    connect(model, &QAbstractItemModel::columnsInserted, this,
            [d, follow](const QModelIndex &parent, int start, int end) {
                if (!parent.isValid())
                    d->spans.columnsInserted(start, end);
                follow(true);
            });
    connect(model, &QAbstractItemModel::columnsRemoved, this,
            [d, follow](const QModelIndex &parent, int start, int end) {
                if (!parent.isValid())
                    d->spans.columnsRemoved(start, end);
                follow(false);
            });
    connect(model, &QAbstractItemModel::modelReset, this, [d] { d->spans.clear(); });
}

void CorvaneTableView::setSelectionModel(QItemSelectionModel *selectionModel)
{
    auto *d = tableData();
    if (!selectionModel)
        return;
    if (d->verticalHeader && d->verticalHeader->model() == selectionModel->model())
        d->verticalHeader->setSelectionModel(selectionModel);
    if (d->horizontalHeader && d->horizontalHeader->model() == selectionModel->model())
        d->horizontalHeader->setSelectionModel(selectionModel);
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
    if (!header || header == d->horizontalHeader)
        return;
    delete d->horizontalHeader;
    d->horizontalHeader = header;
    header->setParent(this);
    header->setFixedSectionCount(d->fixedColCount);
    if (model())
        header->setModel(model());
    connect(header, &CorvaneHeaderView::sectionResized, this, &CorvaneTableView::columnResized);
    if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header))
        connect(multi, &CorvaneHeaderView::sectionResized, this,
                [multi](int, int, int, bool isManual) {
                    if (isManual)
                        multi->layoutVisibleSpans();
                });
    connect(header, &CorvaneHeaderView::canSectionMove, this, &CorvaneTableView::canColumnMoved);
    connect(header, &CorvaneHeaderView::sectionHandleDoubleClicked, this,
            &CorvaneTableView::resizeColumnToContents);
    connect(header, &CorvaneHeaderView::scrolled, this, &CorvaneTableView::onScrolled);
    connect(header, &CorvaneHeaderView::sectionMoved, this, &CorvaneTableView::columnMoved);
    connect(
        header, &CorvaneHeaderView::sectionResizing, this,
        [this](QPoint &position, Qt::Orientation direction, CorvaneHeaderView::ResizeState state) {
            sectionResizing(position, direction, state);
        });
    connect(header, &CorvaneHeaderView::sectionCountChanged, this,
            &CorvaneTableView::columnCountChanged);
    connect(header, &CorvaneHeaderView::geometriesChanged, this,
            &CorvaneTableView::updateGeometries);
    // The new header gets the press and sort connections of the current sorting state.
    d->sortingEnabled = !d->sortingEnabled;
    setSortingEnabled(!d->sortingEnabled);
    updateGeometries();
}

void CorvaneTableView::setVerticalHeader(CorvaneHeaderView *header)
{
    auto *d = tableData();
    if (!header || header == d->verticalHeader)
        return;
    delete d->verticalHeader;
    d->verticalHeader = header;
    header->setParent(this);
    header->setFixedSectionCount(d->fixedRowCount);
    if (model())
        header->setModel(model());
    connect(header, &CorvaneHeaderView::sectionResized, this, &CorvaneTableView::rowResized);
    connect(header, &CorvaneHeaderView::canSectionMove, this, &CorvaneTableView::canRowMoved);
    connect(header, &CorvaneHeaderView::sectionPressed, this, &CorvaneTableView::selectRow);
    connect(header, &CorvaneHeaderView::sectionEntered, this, &CorvaneTableView::_q_selectRow);
    if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header))
        connect(multi, &CorvaneMultiHeaderView::headerSpanPressed, this,
                &CorvaneTableView::_q_selectRows);
    connect(header, &CorvaneHeaderView::sectionHandleDoubleClicked, this,
            &CorvaneTableView::resizeRowToContents);
    connect(header, &CorvaneHeaderView::scrolled, this, &CorvaneTableView::onScrolled);
    connect(
        header, &CorvaneHeaderView::sectionResizing, this,
        [this](QPoint &position, Qt::Orientation direction, CorvaneHeaderView::ResizeState state) {
            sectionResizing(position, direction, state);
        });
    connect(header, &CorvaneHeaderView::sectionMoved, this, &CorvaneTableView::rowMoved);
    connect(header, &CorvaneHeaderView::sectionCountChanged, this,
            &CorvaneTableView::rowCountChanged);
    connect(header, &CorvaneHeaderView::geometriesChanged, this,
            &CorvaneTableView::updateGeometries);
    updateGeometries();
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

void CorvaneTableView::setWordWrap(bool on)
{
    if (tableData()->wrapItemText == on)
        return;
    tableData()->wrapItemText = on;
    viewport()->update();
}

int CorvaneTableView::fixedRowCount() const
{
    return tableData()->fixedRowCount;
}

void CorvaneTableView::setFixedRowCount(int count)
{
    auto *d = tableData();
    d->fixedRowCount = qMax(0, count);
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
    d->horizontalHeader->setCustomGrid(on);
    d->verticalHeader->setCustomGrid(on);
    d->useCustomGrid = on;
}

bool CorvaneTableView::showSelectionFrame() const
{
    return tableData()->showSelectionFrame;
}

void CorvaneTableView::setShowSelectionFrame(bool show)
{
    auto *d = tableData();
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
}

static void takeOver(std::unique_ptr<GIntList> &held, GIntList *columns)
{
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
    tableData()->spans.setSpan(row, column, rowSpan, columnSpan);
    viewport()->update();
}

int CorvaneTableView::rowSpan(int row, int column) const
{
    const auto *span = tableData()->spans.spanAt(row, column);
    return span ? span->height() : 1;
}

int CorvaneTableView::columnSpan(int row, int column) const
{
    const auto *span = tableData()->spans.spanAt(row, column);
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
    if (multi && header->isSectionHidden(column) == hide)
        multi->rebuildSpans();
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
    const bool cut =
        header->sectionViewportPosition(logical) + header->sectionSize(logical) > width;
    return cut ? visual - 1 : visual;
}

void CorvaneTableView::setCurrentIndex(int row, int column)
{
    CorvaneAbstractItemView::setCurrentIndex(modelOrEmpty()->index(row, column));
}

// ---- geometry ----------------------------------------------------------------------------

void CorvaneTableView::updateGeometries()
{
    auto *d = tableData();
    if (d->geometryRecursionBlock || !d->verticalHeader || !d->horizontalHeader)
        return;
    d->geometryRecursionBlock = true;
    CorvaneHeaderView *vertical = d->verticalHeader;
    CorvaneHeaderView *horizontal = d->horizontalHeader;
    const bool anyRows = vertical->count() > vertical->hiddenSectionCount();
    const bool anyColumns = horizontal->count() > horizontal->hiddenSectionCount();
    const int width = anyRows ? vertical->drawWidth() : 0;
    const int height = anyColumns ? horizontal->drawWidth() : 0;
    setViewportMargins(width, height + d->bandAbove, 0, d->bandBelow);
    const QRect vg = viewport()->geometry();
    vertical->setGeometry(vg.left() - width, vg.top(), width, vg.height());
    if (vertical->isHidden())
        QMetaObject::invokeMethod(vertical, "updateGeometries");
    horizontal->setGeometry(vg.left(), vg.top() - height - d->bandAbove, vg.width(), height);
    if (d->cornerWidget) {
        d->cornerWidget->setGeometry(vg.left() - width, vg.top() - height - d->bandAbove, width,
                                     height);
        d->cornerWidget->setVisible(width > 0 && height > 0 && !vertical->isHidden() &&
                                    !horizontal->isHidden());
    }
    if (horizontal->isHidden())
        QMetaObject::invokeMethod(horizontal, "updateGeometries");

    QSize vsize = viewport()->size();
    const QSize maxSize = maximumViewportSize();
    if (maxSize.width() >= horizontal->length() && maxSize.height() >= vertical->length())
        vsize = maxSize;
    const auto layoutBar = [&](QScrollBar *bar, CorvaneHeaderView *header, int frozenCount,
                               int extent, ScrollMode mode) {
        const int frozen = header->frozenExtent();
        int inViewport = 0;
        int sum = 0;
        for (int visual = header->count() - 1; visual >= frozenCount; --visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical))
                continue;
            sum += header->sectionSize(logical) + d->gridLineWidth;
            if (sum > extent - frozen)
                break;
            ++inViewport;
        }
        inViewport = qMax(inViewport, 1);
        if (mode == ScrollPerItem) {
            const int scrollable =
                header->count() - header->hiddenSectionCount() - qMin(frozenCount, header->count());
            bar->setRange(0, qMax(0, scrollable - inViewport));
            bar->setPageStep(inViewport);
            bar->setSingleStep(1);
            if (inViewport >= scrollable && header->count() > 0)
                header->setOffset(0);
        } else {
            bar->setPageStep(extent);
            bar->setRange(0, qMax(0, header->length() - extent));
            bar->setSingleStep(qMax(extent / (inViewport + 1), 2));
        }
    };
    layoutBar(horizontalScrollBar(), horizontal, d->fixedColCount, vsize.width(),
              horizontalScrollMode());
    layoutBar(verticalScrollBar(), vertical, d->fixedRowCount, vsize.height(),
              verticalScrollMode());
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
    const auto *span = tableData()->spans.spanAt(index.row(), index.column());
    return span && (span->top != index.row() || span->left != index.column());
}

QRect CorvaneTableView::spanRect(int top, int left, int bottom, int right) const
{
    // Positions of the span's own first row and column; sizes summed over what it covers.
    int width = 0;
    for (int column = left; column <= right; ++column) {
        if (!isColumnHidden(column))
            width += columnWidth(column) + (column < right ? tableData()->gridLineWidth : 0);
    }
    int height = 0;
    for (int row = top; row <= bottom; ++row) {
        if (!isRowHidden(row))
            height += rowHeight(row) + (row < bottom ? tableData()->gridLineWidth : 0);
    }
    return QRect(columnViewportPosition(left), rowViewportPosition(top), width, height);
}

QRect CorvaneTableView::visualRect(const QModelIndex &index) const
{
    auto *d = tableData();
    if (!index.isValid() || index.model() != model() ||
        (d->spans.isEmpty() && isIndexHidden(index)))
        return QRect();
    executeDelayedItemsLayout();
    if (const auto *span = d->spans.spanAt(index.row(), index.column()))
        return spanRect(span->top, span->left, span->bottom, span->right);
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
    const int width = (value.toInt() >> (rightSide ? 24 : 8)) & 0xFF;
    return thickOnly && width <= tableData()->gridLineWidth ? 0 : width;
}

QModelIndex CorvaneTableView::indexAt(const QPoint &point) const
{
    executeDelayedItemsLayout();
    const int row = rowAt(point.y());
    const int column = columnAt(point.x());
    if (row < 0 || column < 0 || !model())
        return QModelIndex();
    if (const auto *span = tableData()->spans.spanAt(row, column))
        return model()->index(span->top, span->left, rootIndex());
    return model()->index(row, column, rootIndex());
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
    const int relative = header->sectionViewportPosition(logical) - frozen;
    if (hint == EnsureVisible) {
        if (relative < 0 || cellExtent > scrollable)
            hint = PositionAtTop;
        else if (relative + cellExtent > scrollable)
            hint = PositionAtBottom;
        else
            return bar->value();
    }
    const bool perItem =
        (vertical ? verticalScrollMode() : horizontalScrollMode()) == ScrollPerItem;
    if (!perItem) {
        const int position = header->sectionPosition(logical) - frozen;
        if (hint == PositionAtTop)
            return position;
        if (hint == PositionAtBottom)
            return position + cellExtent - scrollable;
        return position - (scrollable - cellExtent) / 2;
    }
    int first = visual;
    if (hint != PositionAtTop) {
        const int budget = hint == PositionAtBottom ? scrollable : (scrollable + cellExtent) / 2;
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
    int hiddenBefore = 0;
    if (header->sectionsHidden()) {
        for (int v = frozenCount; v < first; ++v)
            hiddenBefore += header->isSectionHidden(header->logicalIndex(v)) ? 1 : 0;
    }
    return qMax(0, first - frozenCount - hiddenBefore);
}

void CorvaneTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        isRowHidden(index.row()) || isColumnHidden(index.column()))
        return;
    const int grid = tableData()->gridLineWidth;
    int width = columnWidth(index.column()) + grid;
    int height = rowHeight(index.row()) + grid;
    if (const auto *span = tableData()->spans.spanAt(index.row(), index.column())) {
        const QRect rect = spanRect(span->top, span->left, span->bottom, span->right);
        width = rect.width() + grid;
        height = rect.height() + grid;
    }
    const ScrollHint horizontalHint = hint == PositionAtCenter ? PositionAtCenter : EnsureVisible;
    horizontalScrollBar()->setValue(
        scrollValueFor(Qt::Horizontal, index.column(), width, horizontalHint));
    verticalScrollBar()->setValue(scrollValueFor(Qt::Vertical, index.row(), height, hint));
    updateCell(index);
}

void CorvaneTableView::scrollContentsBy(int dx, int dy)
{
    const auto follow = [this](CorvaneHeaderView *header, QScrollBar *bar, ScrollMode mode) {
        if (mode == ScrollPerItem)
            header->setOffsetToSectionPosition(bar->value());
        else
            header->setOffset(bar->value());
    };
    if (dx != 0)
        follow(horizontalHeader(), horizontalScrollBar(), horizontalScrollMode());
    if (dy != 0)
        follow(verticalHeader(), verticalScrollBar(), verticalScrollMode());
    // Frozen cells stay where they are while the rest moves: repaint rather than scroll pixels.
    viewport()->update();
    resetCommentPosition(true, dx, dy);
    placeEllipsisButton();
    updateEditorGeometries();
}

void CorvaneTableView::verticalScrollbarValueChanged(int value)
{
    CorvaneAbstractItemView::verticalScrollbarValueChanged(value);
    emit onVerticalScrollbarValueChanged(value);
}

void CorvaneTableView::horizontalScrollbarValueChanged(int value)
{
    CorvaneAbstractItemView::horizontalScrollbarValueChanged(value);
    emit onHorizontalScrollbarValueChanged(value);
}

void CorvaneTableView::rowCountChanged(int, int)
{
    updateGeometries();
    viewport()->update();
}

void CorvaneTableView::columnCountChanged(int, int)
{
    updateGeometries();
    viewport()->update();
}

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
    const int across = (rows ? horizontalHeader() : verticalHeader())->count();
    for (int other = 0; other < across && canMove && !spans.isEmpty(); ++other) {
        for (int section : {from, to}) {
            if (rows ? spans.spanAt(section, other) : spans.spanAt(other, section))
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
        if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header))
            multi->layoutVisibleSpans();
        else
            header->viewport()->update();
    }
}

// A multi-row header reads the section's captions again; its spans hold them.
void CorvaneTableView::updateHeaderSection(CorvaneHeaderView *header, int section)
{
    if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(header))
        multi->updateSectionCaption(section);
    else
        header->updateSection(section);
}
