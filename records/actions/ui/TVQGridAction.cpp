/*
 * Derives an action's enabled and visible state from a table view's current row, and its work list
 * from the selection. setGridView holds and observes the data source the view has at that time,
 * while gridDataSource looks it up afresh through the model, so the two may differ later.
 * calcEnabled and selectedRowNodes test isActive before they touch the source.
 */
#include "TVQGridAction.h"

#include "TVQDataSource.h"
#include "TVQDataSourceModel.h"
#include "TVQTableView.h"

#include <QItemSelectionModel>
#include <QSet>

namespace {

bool isExpandRow(const TVQCustomRowNode *row)
{
    return row->rowKind() == 1 || row->rowKind() == 2;
}

} // namespace

TVQGridAction::~TVQGridAction()
{
    releaseHandlers();
    detach();
}

void TVQGridAction::detach()
{
    // Works from the stored pointer, not gridDataSource(): the view may be gone or show another
    // source by now, and the observer must leave the source it joined.
    if (!m_observedDataSource)
        return;
    TVQDataSource *old = m_observedDataSource;
    m_observedDataSource = nullptr;
    old->removeObserver(this);
    old->release();
}

void TVQGridAction::setGridView(TVQTableView *view)
{
    if (view == m_view)
        return;
    detach();
    m_view = view;
    m_observedDataSource = gridDataSource();
    if (m_observedDataSource) {
        m_observedDataSource->retain();
        m_observedDataSource->addObserver(this);
    }
}

TVQDataSource *TVQGridAction::gridDataSource() const
{
    const TVQDataSourceModel *model = m_view ? m_view->dataSourceModel() : nullptr;
    return model ? model->dataSource() : nullptr;
}

bool TVQGridAction::isActive() const
{
    const TVQDataSource *source = gridDataSource();
    return source && source->isActive();
}

bool TVQGridAction::calcEnabled()
{
    if (!handlerEnabled() || !isActive())
        return false;
    const TVQDataSource *source = gridDataSource();
    // An active source without rows leaves the action enabled. Once there are rows a current one
    // is needed: kind 0 gives true, kind 2 gives enabledOnExpandRows.
    if (source->rootNode()->childCount() == 0)
        return true;
    const TVQCustomRowNode *row = source->currentRowNode();
    if (!row)
        return false;
    return isExpandRow(row) ? enabledOnExpandRows : true;
}

bool TVQGridAction::calcVisible()
{
    if (!handlerVisible())
        return false;
    // An inactive source keeps the action visible, although calcEnabled turns it off.
    if (!isActive() || gridDataSource()->rootNode()->childCount() == 0)
        return true;
    const TVQCustomRowNode *row = gridDataSource()->currentRowNode();
    if (!row)
        return false;
    return isExpandRow(row) ? visibleOnExpandRows : true;
}

bool TVQGridAction::hasSelectedIndexes() const
{
    return m_view && m_view->selectionModel() && m_view->selectionModel()->hasSelection();
}

TVQCustomRowNodeVector TVQGridAction::selectedRowNodes() const
{
    TVQCustomRowNodeVector nodes;
    // An active source also proves that the view and its model exist, so both are used below
    // without a further test.
    if (!isActive() || !m_view->selectionModel())
        return nodes;
    const TVQDataSourceModel *model = m_view->dataSourceModel();
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        const QModelIndex current = m_view->selectionModel()->currentIndex();
        if (current.isValid())
            if (TVQCustomRowNode *node = model->rowNode(m_view->toDataIndex(current)))
                nodes.append(node);
        return nodes;
    }
    // One node per view row: a row is known by its first cell, which also tells rows of
    // different parents apart.
    QSet<QModelIndex> rows;
    for (const QModelIndex &index : selected) {
        // Selected cells (2,0), (2,1) and (4,1) under one parent give the row starts (2,0), (2,0)
        // and (4,0), so two rows are looked up.
        const QModelIndex rowStart = index.sibling(index.row(), 0);
        if (index.row() < 0 || rows.contains(rowStart))
            continue;
        rows.insert(rowStart);
        TVQCustomRowNode *node = model->rowNode(m_view->toDataIndex(index));
        if (node && node->rowKind() == 0)
            nodes.append(node);
    }
    return nodes;
}

bool TVQGridAction::isSingleWholeRowSelected() const
{
    // selectedRows lists a row only when all its columns are selected, so a few cells of one row
    // give 0 and the answer is false.
    return hasSelectedIndexes() && m_view->selectionModel()->selectedRows(0).size() == 1;
}

bool TVQGridAction::hasRows() const
{
    return isActive() && gridDataSource()->rootNode()->childCount() > 0;
}

int TVQGridAction::descendantCount() const
{
    return isActive() ? gridDataSource()->rootNode()->descendantCount() : 0;
}
