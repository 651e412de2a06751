#include "TVQTableView.h"

#include "CorvaneHeaderView.h"
#include "TVQDataSourceModel.h"
#include "TVQDefaultItemDelegate.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQGridDataSource.h"
#include "XKQTitleRows.h"

#include <QScopedValueRollback>
#include <QSet>

TVQTableView::TVQTableView(QWidget *parent)
    : CorvaneTableView(parent)
{
    auto *delegate = new TVQDefaultItemDelegate(this);
    setItemDelegate(delegate);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(true);
    connect(horizontalHeader(), &CorvaneHeaderView::sectionResized, this,
            &TVQTableView::storeColumnWidth);
}

TVQTableView::~TVQTableView() = default;

TVQGridDataSource *TVQTableView::gridDataSource() const
{
    return m_model ? dynamic_cast<TVQGridDataSource *>(m_model->dataSource()) : nullptr;
}

void TVQTableView::setModel(QAbstractItemModel *model)
{
    if (model == this->model() || m_settingModel)
        return;
    const QScopedValueRollback<bool> setting(m_settingModel, true);
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = qobject_cast<TVQDataSourceModel *>(model);
    CorvaneTableView::setModel(model);
    if (auto *delegate = qobject_cast<TVQDefaultItemDelegate *>(itemDelegate()))
        delegate->setModel(m_model);
    refreshLayout(true);
    if (m_model) {
        connect(m_model, qOverload<const QModelIndex &>(&TVQDataSourceModel::currentChanged), this,
                &TVQTableView::followDataSource);
        connect(m_model, qOverload<QModelIndex, int>(&TVQDataSourceModel::updateRowNode), this,
                &TVQTableView::repaintRowNode);
    }
}

void TVQTableView::setCurrentIndex(const QModelIndex &index)
{
    if (!m_suppressCurrent)
        CorvaneAbstractItemView::setCurrentIndex(index);
}

void TVQTableView::followDataSource(const QModelIndex &index)
{
    // The data source moved by itself (navigation, inserts, rebuilds): the view follows, in its
    // own rows when tree mode shows the model through a proxy.
    if (!m_suppressCurrent)
        CorvaneAbstractItemView::setCurrentIndex(viewIndexOf(index));
}

void TVQTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    CorvaneTableView::currentChanged(current, previous);
    if (!m_model || !current.isValid())
        return;
    const QScopedValueRollback<bool> pushing(m_suppressCurrent, true);
    m_model->setCurrentIndex(dataIndex(current));
}

TVQDataSourceCell TVQTableView::cellOf(const QModelIndex &index) const
{
    TVQDataSourceCell cell;
    if (!m_model || !index.isValid())
        return cell;
    cell.node = m_model->rowNode(index);
    cell.column = index.column();
    if (cell.node) {
        cell.record = cell.node->record();
        if (cell.record)
            cell.field = m_model->dataSource()->cellField(cell.node, cell.column);
    }
    return cell;
}

void TVQTableView::beforeMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                                     QItemSelectionModel::SelectionFlags command, MoveReason reason,
                                     bool &canMove)
{
    TVQDataSource *source = m_model ? m_model->dataSource() : nullptr;
    if (source && !source->beforeCurrentChangeHandlers.isEmpty())
        source->beforeCurrentChangeHandlers.fire(
            false, &TVQBeforeCurrentChangeEvent::beforeCurrentChange, cellOf(oldIndex),
            cellOf(newIndex), int(reason), &canMove);
    CorvaneTableView::beforeMoveCurrent(oldIndex, newIndex, command, reason, canMove);
}

void TVQTableView::afterMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                                    QItemSelectionModel::SelectionFlags command, MoveReason reason)
{
    CorvaneTableView::afterMoveCurrent(oldIndex, newIndex, command, reason);
    TVQDataSource *source = m_model ? m_model->dataSource() : nullptr;
    if (source && !source->afterCurrentChangeHandlers.isEmpty())
        source->afterCurrentChangeHandlers.fire(false,
                                                &TVQAfterCurrentChangeEvent::afterCurrentChange,
                                                cellOf(oldIndex), cellOf(newIndex), int(reason));
}

void TVQTableView::afterReset()
{
    if (!m_settingModel) {
        refreshLayout(false);
        restoreRows();
    }
    CorvaneTableView::afterReset();
    syncShownRows();
}

void TVQTableView::scrollContentsBy(int dx, int dy)
{
    CorvaneTableView::scrollContentsBy(dx, dy);
    if (dy)
        syncShownRows();
}

void TVQTableView::resizeEvent(QResizeEvent *event)
{
    CorvaneTableView::resizeEvent(event);
    syncShownRows();
}

void TVQTableView::syncShownRows()
{
    TVQGridDataSource *grid = gridDataSource();
    if (!grid || !grid->isActive() || !model())
        return;
    const int rows = model()->rowCount();
    TVQCustomRowNodeVector nodes;
    const auto add = [&](int row) {
        if (isRowHidden(row))
            return;
        if (TVQCustomRowNode *node = m_model->rowNode(dataIndex(model()->index(row, 0))))
            nodes.append(node);
    };
    const int frozen = qMin(fixedRowCount(), rows);
    int frozenHeight = 0;
    for (int row = 0; row < frozen; ++row) {
        add(row);
        frozenHeight += rowHeight(row);
    }
    const int first = qMax(frozen, rowAt(frozenHeight));
    const int bottom = rowAt(viewport()->height() - 1);
    const int last = bottom < 0 ? rows - 1 : bottom;
    for (int row = first; row <= last && row < rows; ++row)
        add(row);
    grid->syncShownRows(nodes);
}

void TVQTableView::refreshLayout(bool force)
{
    TVQGridDataSource *grid = gridDataSource();
    if (!grid || !grid->isActive() || !grid->gridSetting())
        return;
    if (force || !m_layoutApplied) {
        m_layoutApplied = true;
        applyLayout();
    }
    applyMerges();
    bool ascending = true;
    const int column = grid->currentSortColumn(&ascending);
    horizontalHeader()->setSortIndicator(column,
                                         ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TVQTableView::applyLayout()
{
    TVQGridDataSource *grid = gridDataSource();
    const QScopedValueRollback<bool> applying(m_applyingLayout, true);
    const TVQGridSetting *setting = grid->gridSetting();
    setShowHorizontalLines(setting->option(goHorzLine));
    setShowVerticalLines(setting->option(goVertLine));
    setGridLineWidth(setting->gridLineWidth());
    setAllowCopy(setting->option(goAllowCopyPaste));
    setAllowPaste(setting->option(goAllowCopyPaste));
    for (int column = 0; column < grid->columnCount(); ++column) {
        const bool visible = grid->isColumnVisible(column);
        setColumnHidden(column, !visible);
        if (visible && grid->columnWidth(column) > 0)
            setColumnWidth(column, grid->columnWidth(column));
    }
    setFixedColCount(grid->fixedEditCols());
    setFixedRowCount(grid->fixedEditRows());
    verticalHeader()->setVisible(grid->fixedCols() > 0);
    // One plain header shows every title row's caption: it is as tall as they are together.
    int titleHeight = 0;
    for (int row = 0; row < setting->titleRows()->count(); ++row)
        titleHeight += grid->titleRowHeight(row);
    if (titleHeight > 0)
        horizontalHeader()->setMinimumHeight(titleHeight);
    grid->applyInitialSort();
}

// Cells of a row with one non-zero merge id side by side show as one.
void TVQTableView::applyMerges()
{
    TVQDataSource *source = m_model->dataSource();
    TVQCustomRowNode *root = source->rootNode();
    clearSpans();
    for (int row = 0; row < root->childCount(); ++row) {
        int start = 0;
        for (int column = 1; column <= source->columnCount(); ++column) {
            const int first = source->mergeStyle(root, row, start);
            const bool same = column < source->columnCount() && first != 0 &&
                              source->mergeStyle(root, row, column) == first;
            if (same)
                continue;
            if (column - start > 1)
                setSpan(row, start, 1, column - start);
            start = column;
        }
    }
}

void TVQTableView::restoreRows()
{
    TVQDataSource *source = m_model ? m_model->dataSource() : nullptr;
    if (!source || !source->isActive())
        return;
    TVQCustomRowNode *root = source->rootNode();
    for (int row = 0; row < root->childCount(); ++row) {
        const qint16 height = root->childAt(row)->rowHeight();
        if (height >= 0)
            setRowHeight(row, height);
    }
    // The data source is the master: the view shows its current row after a rebuild.
    followDataSource(
        m_model->indexOfNode(source->currentRowNode(), qMax(0, source->currentColumn())));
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
    CorvaneTableView::setFixedColCount(qMax(0, frozen));
}

bool TVQTableView::canStartDrag(const QModelIndexList &indexes) const
{
    TVQDataSource *source = m_model ? m_model->dataSource() : nullptr;
    if (!source)
        return false;
    TVQCustomRowNodeVector nodes;
    for (const QModelIndex &index : indexes)
        nodes.append(m_model->rowNode(index));
    bool answer = true;
    if (!source->canDragHandlers.isEmpty())
        source->canDragHandlers.fire(false, &TVQCanDragEvent::canDrag, nodes, answer);
    return answer;
}

void TVQTableView::repaintRowNode(const QModelIndex &index, int column)
{
    if (!index.isValid())
        updateAll();
    else if (column >= 0)
        updateCell(index);
    else
        updateRow(index.row());
}

void TVQTableView::storeColumnWidth(int column, int, int newWidth, bool byUser)
{
    TVQGridDataSource *grid = gridDataSource();
    if (grid && byUser && !m_applyingLayout)
        grid->setColumnWidth(column, newWidth);
}

TVQRecordList TVQTableView::selectedRecords() const
{
    TVQRecordList records = tvq::getEngine(QString()).createRecordList();
    TVQDataSource *source = m_model ? m_model->dataSource() : nullptr;
    if (!source || !source->isActive() || !selectionModel())
        return records;
    // Walked by selection range and row, not by cell: a select-all of a wide grid holds
    // millions of indexes but only as many rows as the grid.
    QSet<const TVQCustomRowNode *> taken;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const TVQCustomRowNode *node =
                m_model->rowNode(m_model->index(row, range.left(), range.parent()));
            if (!node || node->rowKind() != 0 || taken.contains(node))
                continue;
            taken.insert(node);
            records.add(node->record());
        }
    }
    return records;
}
