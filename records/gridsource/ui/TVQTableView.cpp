#include "TVQTableView.h"

#include "CorvaneFooterBodyModel.h"
#include "CorvaneMultiHeaderView.h"
#include "GFooterView.h"
#include "TVQDataSourceModel.h"
#include "TVQDefaultItemDelegate.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQGridDataSource.h"
#include "TVQTableView_p.h"

#include <QScopedValueRollback>
#include <QSet>

TVQTableView::TVQTableView(QWidget *parent)
    : TVQTableView(*new TVQTableViewPrivate, parent)
{}

TVQTableView::TVQTableView(TVQTableViewPrivate &d, QWidget *parent)
    : CorvaneFooterTableView(d, parent)
{
    setItemDelegate(new TVQDefaultItemDelegate(this));
    setShowFilter(false);
    // The title rows' captions, split at "|", are the header's levels.
    auto *header = new CorvaneMultiHeaderView(Qt::Horizontal, this);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    setHorizontalHeader(header);
    connect(verticalHeader(), &CorvaneHeaderView::sectionResized, this,
            &TVQTableView::storeRowHeight);
}

TVQTableView::~TVQTableView() = default;

TVQTableViewPrivate *TVQTableView::tableData() const
{
    return static_cast<TVQTableViewPrivate *>(d_func());
}

TVQDataSourceModel *TVQTableView::dataSourceModel() const
{
    return tableData()->model;
}

TVQGridDataSource *TVQTableView::gridDataSource() const
{
    return dataSourceModel() ? dynamic_cast<TVQGridDataSource *>(dataSourceModel()->dataSource())
                             : nullptr;
}

TVQGridDataSource *TVQTableView::activeGrid() const
{
    TVQGridDataSource *grid = gridDataSource();
    return grid && grid->isActive() ? grid : nullptr;
}

CorvaneFooterBodyModel *TVQTableView::bodyModel() const
{
    return qobject_cast<CorvaneFooterBodyModel *>(dataModel() ? dataModel() : model());
}

QModelIndex TVQTableView::toDataIndex(const QModelIndex &viewIndex) const
{
    const QModelIndex index = dataIndex(viewIndex);
    if (auto *body = qobject_cast<const CorvaneFooterBodyModel *>(index.model()))
        return body->mapToSource(index);
    return index;
}

QModelIndex TVQTableView::viewIndexOf(const QModelIndex &dataIndex) const
{
    QModelIndex index = dataIndex;
    const CorvaneFooterBodyModel *body = bodyModel();
    if (body && index.isValid() && index.model() == body->sourceModel())
        index = body->mapFromSource(index);
    return CorvaneFooterTableView::viewIndexOf(index);
}

TVQCustomRowNode *TVQTableView::rowNodeAt(int viewRow) const
{
    return dataSourceModel() && model()
               ? dataSourceModel()->rowNode(toDataIndex(model()->index(viewRow, 0)))
               : nullptr;
}

void TVQTableView::setModel(QAbstractItemModel *model)
{
    QAbstractItemModel *current = sourceModel();
    if (model == current || tableData()->settingModel)
        return;
    const QScopedValueRollback<bool> setting(tableData()->settingModel, true);
    if (dataSourceModel())
        disconnect(dataSourceModel(), nullptr, this, nullptr);
    tableData()->model = qobject_cast<TVQDataSourceModel *>(model);
    applyDisplayOptions();
    CorvaneFooterTableView::setModel(model);
    // The setting as loaded is laid out here; its first reset must not sort it back again.
    if (TVQGridDataSource *grid = gridDataSource())
        grid->takeSettingLoaded();
    refreshLayout(true, true);
    if (auto *delegate = qobject_cast<TVQDefaultItemDelegate *>(itemDelegate()))
        delegate->setModel(dataSourceModel());
    if (dataSourceModel()) {
        connect(dataSourceModel(),
                qOverload<const QModelIndex &>(&TVQDataSourceModel::currentChanged), this,
                qOverload<const QModelIndex &>(&TVQTableView::setCurrentIndex));
        connect(dataSourceModel(), qOverload<QModelIndex, int>(&TVQDataSourceModel::updateRowNode),
                this, &TVQTableView::updateRowNode);
    }
}

// The data source moved by itself (navigation, inserts, rebuilds): the view follows, showing an
// index of the data-source model through the footer's body model, the group model and the tree
// proxy, whichever of them are in use.
void TVQTableView::setCurrentIndex(const QModelIndex &index)
{
    if (!tableData()->suppressCurrent)
        CorvaneFooterTableView::setCurrentIndex(index);
}

// The selection model clears the current cell and the row header shows every section when
// their model is reset, after the view has handled the reset: the row state and the current row
// are restored once all of them are done.
void TVQTableView::setSelectionModel(QItemSelectionModel *selectionModel)
{
    CorvaneFooterTableView::setSelectionModel(selectionModel);
    followResetsLast();
}

void TVQTableView::followResetsLast()
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection || !selection->model())
        return;
    disconnect(selection->model(), &QAbstractItemModel::modelReset, this,
               &TVQTableView::restoreAfterReset);
    connect(selection->model(), &QAbstractItemModel::modelReset, this,
            &TVQTableView::restoreAfterReset);
}

void TVQTableView::restoreAfterReset()
{
    TVQDataSource *source = dataSourceModel() ? dataSourceModel()->dataSource() : nullptr;
    if (!source || !source->isActive() || tableData()->settingModel)
        return;
    restoreRows();
    // The data source is the master: the view shows its current row after a rebuild.
    setCurrentIndex(
        dataSourceModel()->indexOfNode(source->currentRowNode(), qMax(0, source->currentColumn())));
}

void TVQTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    CorvaneFooterTableView::currentChanged(current, previous);
    if (!dataSourceModel() || !current.isValid())
        return;
    const QScopedValueRollback<bool> pushing(tableData()->suppressCurrent, true);
    dataSourceModel()->setCurrentIndex(toDataIndex(current));
}

TVQDataSourceCell TVQTableView::cellOf(const QModelIndex &viewIndex) const
{
    TVQDataSourceCell cell;
    const QModelIndex index = toDataIndex(viewIndex);
    if (!dataSourceModel() || !index.isValid())
        return cell;
    cell.node = dataSourceModel()->rowNode(index);
    cell.column = index.column();
    if (cell.node) {
        cell.record = cell.node->record();
        if (cell.record)
            cell.field = dataSourceModel()->dataSource()->cellField(cell.node, cell.column);
    }
    return cell;
}

void TVQTableView::beforeMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                                     QItemSelectionModel::SelectionFlags command, MoveReason reason,
                                     bool &canMove)
{
    TVQDataSource *source = dataSourceModel() ? dataSourceModel()->dataSource() : nullptr;
    if (source && !source->beforeCurrentChangeHandlers.isEmpty())
        source->beforeCurrentChangeHandlers.fire(
            false, &TVQBeforeCurrentChangeEvent::beforeCurrentChange, cellOf(oldIndex),
            cellOf(newIndex), int(reason), &canMove);
    CorvaneFooterTableView::beforeMoveCurrent(oldIndex, newIndex, command, reason, canMove);
}

void TVQTableView::afterMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                                    QItemSelectionModel::SelectionFlags command, MoveReason reason)
{
    CorvaneFooterTableView::afterMoveCurrent(oldIndex, newIndex, command, reason);
    TVQDataSource *source = dataSourceModel() ? dataSourceModel()->dataSource() : nullptr;
    if (source && !source->afterCurrentChangeHandlers.isEmpty())
        source->afterCurrentChangeHandlers.fire(false,
                                                &TVQAfterCurrentChangeEvent::afterCurrentChange,
                                                cellOf(oldIndex), cellOf(newIndex), int(reason));
}

void TVQTableView::beforeReset()
{
    if (!tableData()->settingModel) {
        applyDisplayOptions();
        TVQGridDataSource *grid = gridDataSource();
        // A newly loaded setting lays the view out anew.
        const bool loaded = grid && grid->takeSettingLoaded();
        refreshLayout(true, loaded);
    }
    CorvaneFooterTableView::beforeReset();
}

void TVQTableView::afterReset()
{
    if (!tableData()->settingModel)
        applyHeaderHeights();
    CorvaneFooterTableView::afterReset();
    syncShownRows();
}

void TVQTableView::refreshLayoutCache()
{
    CorvaneFooterTableView::refreshLayoutCache();
    applyHeaderHeights();
}

void TVQTableView::visibleRowsChanged(const QModelIndexList &)
{
    // The grid also keeps the frozen and total rows, which the list leaves out.
    syncShownRows();
}

void TVQTableView::scrollContentsBy(int dx, int dy)
{
    CorvaneFooterTableView::scrollContentsBy(dx, dy);
    if (dy)
        syncShownRows();
}

void TVQTableView::resizeEvent(QResizeEvent *event)
{
    CorvaneFooterTableView::resizeEvent(event);
    syncShownRows();
}

void TVQTableView::syncShownRows()
{
    TVQGridDataSource *grid = activeGrid();
    if (!grid || !model())
        return;
    const int rows = model()->rowCount();
    TVQCustomRowNodeVector nodes;
    const auto add = [&](TVQCustomRowNode *node) {
        if (node)
            nodes.append(node);
    };
    const auto addRow = [&](int row) {
        if (!isRowHidden(row))
            add(rowNodeAt(row));
    };
    const int frozen = qMin(fixedRowCount(), rows);
    int frozenHeight = 0;
    for (int row = 0; row < frozen; ++row) {
        addRow(row);
        frozenHeight += rowHeight(row);
    }
    const int first = qMax(frozen, rowAt(frozenHeight));
    const int bottom = rowAt(viewport()->height() - 1);
    const int last = bottom < 0 ? rows - 1 : bottom;
    for (int row = first; row <= last && row < rows; ++row)
        addRow(row);
    // The total rows of the footer strip are always in view.
    if (footerVisible()) {
        if (auto *footer = qobject_cast<CorvaneRowWindowModel *>(footerView()->model())) {
            for (int row = 0; row < footer->rowCount(); ++row)
                add(dataSourceModel()->rowNode(footer->mapToSource(footer->index(row, 0))));
        }
    }
    grid->syncShownRows(nodes);
}

void TVQTableView::setFixedColCount(int count)
{
    // Frozen setting columns that are hidden do not count as frozen view columns.
    TVQGridDataSource *grid = gridDataSource();
    int frozen = count;
    if (grid) {
        const int first = grid->fixedCols();
        for (int s = first; s < first + count; ++s) {
            if (!grid->columnMap()->contains(s))
                --frozen;
        }
    }
    CorvaneFooterTableView::setFixedColCount(qMax(0, frozen));
}

bool TVQTableView::canStartDrag(const QModelIndexList &indexes) const
{
    TVQDataSource *source = dataSourceModel() ? dataSourceModel()->dataSource() : nullptr;
    if (!source)
        return false;
    TVQCustomRowNodeVector nodes;
    for (const QModelIndex &index : indexes)
        nodes.append(dataSourceModel()->rowNode(toDataIndex(index)));
    bool answer = true;
    if (!source->canDragHandlers.isEmpty())
        source->canDragHandlers.fire(false, &TVQCanDragEvent::canDrag, nodes, answer);
    return answer;
}

// The rectangle of visual rows and columns as the data source knows it: the row nodes of its
// top and bottom rows and the data-model columns of its columns, left to right.
TVQDataSourceCellRange TVQTableView::cellRangeOf(const QRect &visualRange) const
{
    TVQDataSourceCellRange range;
    if (!dataSourceModel() || !model() || visualRange.isEmpty())
        return range;
    const auto dataIndexAt = [this](int visualRow, int visualColumn) {
        return toDataIndex(model()->index(verticalHeader()->logicalIndex(visualRow),
                                          horizontalHeader()->logicalIndex(visualColumn)));
    };
    range.topNode = dataSourceModel()->rowNode(dataIndexAt(visualRange.top(), visualRange.left()));
    range.bottomNode =
        dataSourceModel()->rowNode(dataIndexAt(visualRange.bottom(), visualRange.left()));
    for (int column = visualRange.left(); column <= visualRange.right(); ++column)
        range.columns.append(dataIndexAt(visualRange.top(), column).column());
    return range;
}

// A handler of the data source may fill the range itself; otherwise the view fills the cells.
void TVQTableView::fillRange(QRect src, QRect dest)
{
    TVQDataSource *source = dataSourceModel() ? dataSourceModel()->dataSource() : nullptr;
    if (source && !source->rangeFillHandlers.isEmpty() &&
        source->rangeFillHandlers.fire(false, &TVQRangeFillEvent::rangeFill, cellRangeOf(src),
                                       cellRangeOf(dest)))
        return;
    CorvaneFooterTableView::fillRange(src, dest);
}

bool TVQTableView::canFillRange(const QRect &visualRange) const
{
    if (!CorvaneFooterTableView::canFillRange(visualRange))
        return false;
    TVQGridDataSource *grid = gridDataSource();
    return visualRange.isEmpty() || !grid || grid->canRangeFill(cellRangeOf(visualRange));
}

// Expanding or collapsing a row is the row node's state: it outlives a rebuild of the rows.
void TVQTableView::rowExpandChanged(int row, bool expanded, bool notify)
{
    CorvaneFooterTableView::rowExpandChanged(row, expanded, notify);
    if (dataSourceModel() && model())
        dataSourceModel()->setData(toDataIndex(model()->index(row, 0)), expanded,
                                   TVQDataSourceModel::ExpandedRole);
}

void TVQTableView::storeRowHeight(int row, int, int newHeight, bool isManual)
{
    if (!isManual || m_applyingLayout)
        return;
    if (TVQCustomRowNode *node = rowNodeAt(row))
        node->setRowHeight(qint16(qBound(0, newHeight, 0x7fff)));
}

void TVQTableView::columnResized(int column, int oldWidth, int newWidth, bool isManual)
{
    CorvaneFooterTableView::columnResized(column, oldWidth, newWidth, isManual);
    TVQGridDataSource *grid = gridDataSource();
    // Widths set by code (the layout itself, automatic sizing) stay out of the setting.
    if (grid && isManual && !m_applyingLayout)
        grid->setColumnWidth(column, newWidth);
}

void TVQTableView::updateRowNode(const QModelIndex &index, int column)
{
    const QModelIndex shown = viewIndexOf(index);
    if (!shown.isValid()) {
        // Also rows the view does not show itself: the total rows of the footer strip.
        updateAll();
        footerView()->viewport()->update();
    } else if (column >= 0) {
        updateCell(shown);
    } else {
        updateRow(shown.row());
    }
}

TVQRecordList TVQTableView::selectedRecords() const
{
    TVQRecordList records = tvq::getEngine(QString()).createRecordList();
    TVQDataSource *source = dataSourceModel() ? dataSourceModel()->dataSource() : nullptr;
    if (!source || !source->isActive() || !selectionModel())
        return records;
    // Walked by selection range and row, not by cell: a select-all of a wide grid holds
    // millions of indexes but only as many rows as the grid.
    QSet<const TVQCustomRowNode *> taken;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const TVQCustomRowNode *node = dataSourceModel()->rowNode(
                toDataIndex(range.model()->index(row, range.left(), range.parent())));
            if (!node || node->rowKind() != 0 || taken.contains(node))
                continue;
            taken.insert(node);
            records.add(node->record());
        }
    }
    return records;
}
