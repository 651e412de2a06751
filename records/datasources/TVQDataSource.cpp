/*
 * Builds rows from the records of engine views and keeps them, and the current row, in step as the
 * views change. Opening attaches to the views and builds the rows; closing detaches and drops
 * them. Notifications patch a single row where that is possible and otherwise ask for a rebuild,
 * which waits until the outermost beginUpdate and endUpdate pair closes. A rebuild deletes the row
 * nodes, so what must outlive it (current record, collapsed rows, row heights) is remembered by
 * record and not by node.
 */
#include "TVQDataSource.h"

#include "TVQFieldSchema.h"
#include "TVQRowNode.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQViewAttachment.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

TVQDataSource::TVQDataSource()
    : m_root(std::make_unique<TVQCustomRowNode>(nullptr, nullptr))
{}

TVQDataSource::~TVQDataSource()
{
    // Has to run while the members still exist, so that the views stop notifying an object that is
    // going away. A subclass's override of close is not reached from here.
    TVQDataSource::close();
}

HRESULT TVQDataSource::DoQueryInterface(const IID &iid, void **out)
{
    if (iid == iidITVQViewObserver())
        return answerInterface(this, static_cast<ITVQViewObserver *>(this), out);
    return GNoRefInterfaceObject::DoQueryInterface(iid, out);
}

int TVQDataSource::retain()
{
    return m_refCount++;
}

int TVQDataSource::release()
{
    const int count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

void TVQDataSource::setViews(const QVector<TVQView> &views)
{
    m_viewNodes.clear();
    for (const TVQView &view : views) {
        if (!view.isEmpty())
            m_viewNodes.addView(view);
    }
}

void TVQDataSource::setNodeDefs(const QVector<TVQDataSourceNodeDef> &defs)
{
    m_viewNodes.clear();
    for (const TVQDataSourceNodeDef &def : defs)
        m_viewNodes.addNodeDef(def);
}

TVQViewNode *TVQDataSource::viewNodeOfView(const TVQView &view) const
{
    for (TVQViewNode *node : m_viewNodes.nodes()) {
        if (node->view() == view)
            return node;
    }
    return nullptr;
}

void TVQDataSource::setActive(bool active)
{
    if (active == m_active)
        return;
    if (active)
        open();
    else
        close();
    m_active = active;
    m_observers.reset();
}

void TVQDataSource::open()
{
    m_opening = true;
    try {
        if (TVQViewNode *first = m_viewNodes.firstTopLevelNode()) {
            first->prepare();
            attachViews();
            buildRows();
        }
    } catch (...) {
        // A half-opened data source must not stay attached to views or keep half its rows; its
        // observers saw none of them, so they are not reset.
        m_opening = false;
        closeRows();
        throw;
    }
    m_active = true;
    m_opening = false;
}

void TVQDataSource::close()
{
    closeRows();
}

void TVQDataSource::closeRows()
{
    // Cleared also when detaching raises: a mark left standing would stop every rebuild.
    const QScopedValueRollback<bool> closing(m_closing, true);
    // Detached first, so that no notification arrives for rows that are being deleted.
    detachViews();
    dropRows();
    m_active = false;
}

void TVQDataSource::attachViews()
{
    attachViewObserver(this, m_viewNodes.nodes(), m_attachedViews);
}

void TVQDataSource::detachViews()
{
    detachViewObserver(this, m_attachedViews);
}

void TVQDataSource::dropRows()
{
    // The look-up holds raw node pointers, so it is emptied together with the nodes.
    // m_currentRecord stays, since syncCurrentNode finds the new current row through it.
    m_rowsOfRecord.clear();
    m_root->deleteChildren();
    m_currentNode = nullptr;
}

void TVQDataSource::buildRows()
{
    dropRows();
    if (TVQViewNode *first = m_viewNodes.firstTopLevelNode()) {
        // Dropped on every exit, a failed build included: the next build must read the views
        // as they are then, not keys grouped from their old content.
        const auto dropKeyHashes = qScopeGuard([first] { first->clearKeyHashes(); });
        buildNodeRows(first, m_root.get());
    }
}

void TVQDataSource::refresh()
{
    // The order matters: both saves read the old nodes, which buildRows deletes, and both restores
    // need the new ones.
    saveCollapsedState();
    saveRowHeights();
    buildRows();
    restoreCollapsedState();
    restoreRowHeights();
}

void TVQDataSource::saveCollapsedState()
{
    for (TVQCustomRowNode *node = firstNode(); node; node = node->nextNode()) {
        // Keyed by record: if one of several rows of a record is collapsed, all of them are after
        // the rebuild, unless a restore handler decides otherwise.
        if (!node->isExpanded())
            m_collapsedRecords.insert(node->record().intf());
        if (!saveExpandedHandlers.isEmpty()) {
            bool flag = true;
            saveExpandedHandlers.fire(false, &TVQSaveExpandedEvent::saveExpanded, node->record(),
                                      flag);
        }
    }
}

void TVQDataSource::restoreCollapsedState()
{
    for (TVQCustomRowNode *node = firstNode(); node; node = node->nextNode()) {
        bool expanded = !m_collapsedRecords.contains(node->record().intf());
        if (!restoreExpandedHandlers.isEmpty())
            restoreExpandedHandlers.fire(false, &TVQRestoreExpandedEvent::restoreExpanded,
                                         node->record(), expanded);
        // Rows are only ever collapsed here.
        if (!expanded)
            node->setExpanded(false);
    }
    m_collapsedRecords.clear();
}

void TVQDataSource::saveRowHeights()
{
    for (TVQCustomRowNode *node = firstNode(); node; node = node->nextNode()) {
        // -1 is the initial value and means that no height was set. If a record has several rows,
        // the last one visited wins.
        if (node->rowHeight() != -1)
            m_rowHeights.insert(node->record().intf(), node->rowHeight());
    }
}

void TVQDataSource::restoreRowHeights()
{
    for (TVQCustomRowNode *node = firstNode(); node; node = node->nextNode()) {
        auto it = m_rowHeights.constFind(node->record().intf());
        if (it != m_rowHeights.constEnd())
            node->setRowHeight(it.value());
    }
    m_rowHeights.clear();
}

// Rows and look-ups.

TVQCustomRowNode *TVQDataSource::firstNode() const
{
    return m_root->childAt(0);
}

TVQCustomRowNode *TVQDataSource::lastNode() const
{
    TVQCustomRowNode *node = m_root.get();
    while (node->childCount() > 0)
        node = node->childAt(node->childCount() - 1);
    return node == m_root.get() ? nullptr : node;
}

TVQCustomRowNode *TVQDataSource::childNode(TVQCustomRowNode *parent, int index) const
{
    return (parent ? parent : m_root.get())->childAt(index);
}

int TVQDataSource::rowCount(TVQCustomRowNode *parent, int row, int column) const
{
    // Null and -1 address the root, so the answer is the number of top-level rows, while (null, 2,
    // 0) counts the children of the third top-level row. Children hang under column 0 only.
    if (!parent && row == -1)
        return m_root->childCount();
    if (column != 0)
        return 0;
    const TVQCustomRowNode *node = childNode(parent, row);
    return node ? node->childCount() : 0;
}

bool TVQDataSource::hasChildren(TVQCustomRowNode *parent, int row, int column) const
{
    return column == 0 && rowCount(parent, row, column) > 0;
}

TVQCustomRowNodeVector TVQDataSource::rowNodesOfRecord(const TVQRecord &record) const
{
    return m_rowsOfRecord.values(record.intf()).toVector();
}

TVQCustomRowNode *TVQDataSource::rowNodeOfRecord(const TVQRecord &record) const
{
    return m_rowsOfRecord.value(record.intf(), nullptr);
}

TVQCustomRowNode *TVQDataSource::rowNodeInView(const TVQRecord &record, const TVQView &view) const
{
    // Entries with the same key stand next to each other in the hash, so the scan ends at the
    // first other key.
    for (auto it = m_rowsOfRecord.constFind(record.intf());
         it != m_rowsOfRecord.constEnd() && it.key() == record.intf(); ++it) {
        if (it.value()->viewNode()->view() == view)
            return it.value();
    }
    return nullptr;
}

void TVQDataSource::collectNodes(TVQCustomRowNodeVector &list, TVQCustomRowNode *node) const
{
    TVQCustomRowNode *start = node ? node : m_root.get();
    // The invisible root is not listed. A row comes before its descendants, and the list is added
    // to, not cleared.
    if (start != m_root.get())
        list.append(start);
    for (int i = 0; i < start->childCount(); ++i)
        collectNodes(list, start->childAt(i));
}

// Current row.

void TVQDataSource::notifyCurrentChanged(TVQCustomRowNode *node, int column)
{
    // The bracket holds back a rebuild that an observer asks for until the notification is
    // through. If it is the outermost one, endUpdate then rebuilds, and row pointers taken before
    // this call are gone when it returns.
    beginUpdate();
    try {
        m_observers.currentChanged(node, column);
    } catch (...) {
        endUpdate();
        throw;
    }
    endUpdate();
}

void TVQDataSource::setCurrentNode(TVQCustomRowNode *node)
{
    if (node == m_currentNode)
        return;
    m_currentNode = node;
    // A null node leaves m_currentRecord as it was.
    if (node)
        m_currentRecord = node->record();
    notifyCurrentChanged(node, m_currentColumn);
}

void TVQDataSource::setCurrentCell(TVQCustomRowNode *node, int column)
{
    if (node == m_currentNode && (column == m_currentColumn || column == -1))
        return;
    m_currentNode = node;
    if (node)
        m_currentRecord = node->record();
    // -1 or a column out of range keeps the current column; the notification below goes out all
    // the same.
    if (column >= 0 && column < columnCount())
        m_currentColumn = column;
    notifyCurrentChanged(m_currentNode, m_currentColumn);
}

void TVQDataSource::setCurrentRecord(const TVQRecord &record)
{
    if (m_currentNode && m_currentNode->record() == record)
        return;
    if (!m_currentNode && record.isEmpty())
        return;
    setCurrentNode(rowNodeOfRecord(record));
}

void TVQDataSource::moveFirst()
{
    setCurrentNode(firstNode());
}

void TVQDataSource::movePrior()
{
    // priorNode answers null at the first row, and passing that on would clear the current row
    // instead of staying put.
    if (m_currentNode && m_currentNode != firstNode())
        setCurrentNode(m_currentNode->priorNode());
}

void TVQDataSource::moveNext()
{
    if (m_currentNode && m_currentNode != lastNode())
        setCurrentNode(m_currentNode->nextNode());
}

void TVQDataSource::moveLast()
{
    setCurrentNode(lastNode());
}

bool TVQDataSource::isAtFirst() const
{
    // Without rows there is no current row and no first row: both are null.
    return m_currentNode == firstNode();
}

bool TVQDataSource::isAtLast() const
{
    // No current row counts as being at the end, even when there are rows; isAtFirst answers false
    // in that case.
    return !m_currentNode || m_currentNode == lastNode();
}

namespace {

bool isLiveRecordRow(const TVQCustomRowNode *node)
{
    return node->rowKind() == 0 && !node->record().isEmpty() && !node->record().isDeleted();
}

} // namespace

void TVQDataSource::checkCurrentRecord(const TVQRecord &record)
{
    if (!record.isEmpty()) {
        m_currentRecord = record;
        return;
    }
    // Without a current row there is no current record: the rebuild that follows starts again
    // at the first row.
    m_currentRecord = m_currentNode ? m_currentNode->record() : TVQRecord();
    if (m_currentRecord.isEmpty() || !m_currentRecord.isDeleted())
        return;
    // A deleted current record came from the current row.
    TVQCustomRowNode *replacement = nullptr;
    // Looks for the nearest live row after the deleted one, and only then before it: with rows A,
    // B, C, deleting B takes C and deleting C takes B. Only the record is set here; its node is
    // looked up again after the rebuild.
    for (TVQCustomRowNode *n = m_currentNode->nextNode(); n && !replacement; n = n->nextNode())
        replacement = isLiveRecordRow(n) ? n : nullptr;
    for (TVQCustomRowNode *n = m_currentNode->priorNode(); n && !replacement; n = n->priorNode())
        replacement = isLiveRecordRow(n) ? n : nullptr;
    if (replacement) {
        m_currentRecord = replacement->record();
        return;
    }
    m_currentRecord = TVQRecord();
    m_currentNode = nullptr;
    notifyCurrentChanged(nullptr, m_currentColumn);
}

void TVQDataSource::syncCurrentNode()
{
    if (m_updateCount > 0)
        return;
    if (m_currentRecord.isEmpty()) {
        m_currentNode = nullptr;
        notifyCurrentChanged(nullptr, m_currentColumn);
        return;
    }
    if (TVQCustomRowNode *node = rowNodeOfRecord(m_currentRecord)) {
        // After a rebuild m_currentNode is null, so setCurrentNode sees a change and notifies even
        // when the record stayed the same.
        setCurrentNode(node);
    } else if (m_root->childCount() == 0) {
        m_currentRecord = TVQRecord();
        m_currentNode = nullptr;
        notifyCurrentChanged(nullptr, m_currentColumn);
    } else {
        setCurrentNode(firstNode());
    }
}

// Engine notifications.

void TVQDataSource::beginUpdate()
{
    ++m_updateCount;
}

void TVQDataSource::endUpdate()
{
    --m_updateCount;
    if (m_closing || m_updateCount != 0 || !m_rebuildPending)
        return;
    // Cleared before the work: the current-row notification below opens and closes a bracket of
    // its own, which would start another rebuild while the mark stands.
    m_rebuildPending = false;
    refresh();
    // Observers have to let go of the old rows before they hear of the new current one.
    m_observers.reset();
    if (m_currentRecord.isEmpty() && m_root->childCount() > 0)
        m_currentRecord = firstNode()->record();
    syncCurrentNode();
}

void TVQDataSource::markRebuildNow()
{
    // The bracket serves both cases: with none open the count goes 0, 1, 0 and the rebuild runs at
    // once; inside one it goes 1, 2, 1 and the rebuild waits for the outer endUpdate.
    beginUpdate();
    m_rebuildPending = true;
    endUpdate();
}

bool TVQDataSource::insertsInPlace(const TVQViewNode *viewNode) const
{
    // The fast path must give the row the builder would give it: a top-level node built flat.
    if (viewNode->master())
        return false;
    return viewNode->parentKeyField() < 0 || viewNode->table().statusLevel() != 2;
}

int TVQDataSource::topLevelInsertPosition(const TVQView &view, int index) const
{
    if (m_root->childCount() == 0)
        return 0;
    const int count = view.recordCount();
    // The nearest following record with a row gives its index, as the new row goes in front of it:
    // for view A, B, X, C and rows A, B, C, index 2 finds C at 2. If none follows, the nearest
    // preceding one gives its index plus 1. The final -1 tells the caller to rebuild.
    for (int i = index + 1; i < count; ++i) {
        if (TVQCustomRowNode *row = rowNodeInView(view.record(i), view))
            return row->index();
    }
    for (int i = index - 1; i >= 0; --i) {
        if (TVQCustomRowNode *row = rowNodeInView(view.record(i), view))
            return row->index() + 1;
    }
    return -1;
}

TVQCustomRowNode *TVQDataSource::insertTopLevelRow(TVQViewNode *viewNode, const TVQRecord &record,
                                                   int position)
{
    const auto dropKeyHashes = qScopeGuard([viewNode] { viewNode->clearKeyHashes(); });
    TVQCustomRowNode *row = createRowNode(viewNode, m_root.get(), record, position);
    buildDetailRows(viewNode, row);
    return row;
}

void TVQDataSource::recordInserted(ITVQView *viewIntf, int index)
{
    // The pending rebuild will read the view with this record in it.
    if (m_rebuildPending)
        return;
    viewIntf->AddRef();
    const TVQView view(viewIntf);
    TVQViewNode *viewNode = viewNodeOfView(view);
    if (!viewNode)
        return;
    const TVQRecord record = view.record(index);
    const int position = insertsInPlace(viewNode) ? topLevelInsertPosition(view, index) : -1;
    if (position < 0) {
        // Rebuilt at once unless an update bracket is open: the rows must not wait for an
        // engine that does not bracket its record notifications.
        checkCurrentRecord(record);
        markRebuildNow();
        return;
    }
    TVQCustomRowNode *row = insertTopLevelRow(viewNode, record, position);
    setCurrentNode(row);
    m_observers.rowInserted(m_root.get(), position);
}

void TVQDataSource::recordDeleted(int)
{
    // Must come before the rebuild, because the search for a replacement walks the old rows around
    // the deleted one. It runs even when a rebuild is already pending, since the current record
    // has to be settled either way.
    checkCurrentRecord(TVQRecord());
    markRebuildNow();
}

void TVQDataSource::recordMoved(ITVQView *viewIntf, int from, int to)
{
    if (m_rebuildPending || from == to)
        return;
    viewIntf->AddRef();
    const TVQView view(viewIntf);
    const TVQRecord moved = view.record(to);
    TVQCustomRowNode *row = rowNodeInView(moved, view);
    if (!row)
        return;
    // The record now next to the moved one, on the side it came from, held the target place
    // before, and its row still does: when A, B, C, D becomes B, C, A, D (from 0 to 2), it is C,
    // whose row index 2 is the target.
    const TVQRecord neighbour = view.record(from < to ? to - 1 : to + 1);
    TVQCustomRowNode *neighbourRow = neighbour.isEmpty() ? nullptr : rowNodeInView(neighbour, view);
    // Under another parent the neighbour's index says nothing about the place among this row's
    // siblings.
    if (!neighbourRow || neighbourRow->parent() != row->parent()) {
        markRebuildNow();
        return;
    }
    const int oldIndex = row->index();
    const int newIndex = neighbourRow->index();
    row->parent()->moveChild(oldIndex, newIndex);
    m_observers.rowMoved(row->parent(), oldIndex, newIndex);
}

bool TVQDataSource::isKeyField(const TVQField &field) const
{
    // Matched by table and field position. A changed key can hang rows under another parent, which
    // a rebuild sorts out.
    const TVQTableSchema schema = field.fieldSchema().tableSchema();
    const int index = field.fieldIndex();
    for (const TVQViewNode *node : m_viewNodes.nodes()) {
        if (node->table().tableSchema() == schema &&
            (index == node->detailKeyField() || index == node->parentKeyField() ||
             index == node->ownKeyField()))
            return true;
        // The key the detail rows are matched against lives in the master's table.
        if (node->master() && node->master()->table().tableSchema() == schema &&
            index == node->masterKeyField())
            return true;
    }
    return false;
}

void TVQDataSource::fieldUpdated(ITVQField *fieldIntf)
{
    if (m_rebuildPending)
        return;
    fieldIntf->AddRef();
    const TVQField field(fieldIntf);
    // Other fields change only what cells show, which the cell and field triggers repaint.
    if (isKeyField(field))
        markRebuildNow();
}

void TVQDataSource::viewChanged()
{
    // Marks only: the next endUpdate that brings the count to 0 rebuilds. Until then insertions,
    // moves and field updates are skipped, as the rebuild covers them.
    m_rebuildPending = true;
}

void TVQDataSource::viewNotified() {}

// Rule matcher: the base data source rejects nothing.

bool TVQDataSource::matchRejectDelete(TVQCustomRowNode *, int)
{
    return false;
}

bool TVQDataSource::matchRejectInsertChild(TVQCustomRowNode *, const TVQView &, int, int)
{
    return false;
}

bool TVQDataSource::matchRejectInsert(TVQCustomRowNode *, const TVQView &, int, int, int)
{
    return false;
}

bool TVQDataSource::matchRejectMove(TVQCustomRowNode *, int, int, int)
{
    return false;
}

bool TVQDataSource::matchRejectLevel(TVQCustomRowNode *, int, int, int)
{
    return false;
}
