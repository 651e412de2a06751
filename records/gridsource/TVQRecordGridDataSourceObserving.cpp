// The record grid's place between the engine's views, which it observes, and the item models
// that observe it: references, the current position and rebuilds when the views change.
#include "TVQRecordGridDataSource.h"

#include "TVQCustomRowNode.h"
#include "TVQFieldSchema.h"
#include "TVQRecordGridSetting.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQViewAttachment.h"
#include "TVQViewNode.h"

HRESULT TVQRecordGridDataSource::DoQueryInterface(const IID &iid, void **out)
{
    if (iid == iidITVQViewObserver())
        return answerInterface(this, static_cast<ITVQViewObserver *>(this), out);
    return GNoRefInterfaceObject::DoQueryInterface(iid, out);
}

int TVQRecordGridDataSource::retain()
{
    return ++m_refCount;
}

int TVQRecordGridDataSource::release()
{
    const int count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

void TVQRecordGridDataSource::attachViews()
{
    attachViewObserver(this, m_tree.nodes(), m_attachedViews);
}

void TVQRecordGridDataSource::detachViews()
{
    detachViewObserver(this, m_attachedViews);
}

// A field whose change moves records between the views' rows: a detail or parent key.
bool TVQRecordGridDataSource::isLinkField(const TVQField &field) const
{
    const TVQTableSchema schema = field.fieldSchema().tableSchema();
    const int index = field.fieldIndex();
    for (const TVQViewNode *node : m_tree.nodes()) {
        if (node->table().tableSchema() == schema &&
            (index == node->detailKeyField() || index == node->parentKeyField()))
            return true;
    }
    return false;
}

void TVQRecordGridDataSource::fieldUpdated(ITVQField *fieldIntf)
{
    if (m_rebuildPending)
        return;
    fieldIntf->AddRef();
    if (!isLinkField(TVQField(fieldIntf)))
        return;
    beginUpdate();
    m_rebuildPending = true;
    endUpdate();
}

void TVQRecordGridDataSource::viewChanged()
{
    m_rebuildPending = true;
}

void TVQRecordGridDataSource::beginUpdate()
{
    ++m_updateDepth;
}

void TVQRecordGridDataSource::endUpdate()
{
    --m_updateDepth;
    if (m_updateDepth != 0 || !m_rebuildPending)
        return;
    m_rebuildPending = false;
    try {
        rebuild();
        // The cells of a record setting that got another record compile against it now. A cell
        // that fails to compile closes the grid, as it would have at opening.
        if (m_active && m_setting)
            m_setting->setUpdating(false);
    } catch (...) {
        close();
        m_observers.reset();
        throw;
    }
    m_observers.reset();
}

TVQCustomRowNode *TVQRecordGridDataSource::childNode(TVQCustomRowNode *parent, int index) const
{
    return (parent ? parent : m_root.get())->childAt(index);
}

bool TVQRecordGridDataSource::hasChildNodes(TVQCustomRowNode *parent, int row, int column) const
{
    if (!parent && row == -1)
        return m_root->childCount() > 0;
    if (column != 0)
        return false;
    const TVQCustomRowNode *node = childNode(parent, row);
    return node && node->childCount() > 0;
}

void TVQRecordGridDataSource::setCurrent(TVQCustomRowNode *node, int column)
{
    if (node == m_currentNode && (column == m_currentColumn || column == -1))
        return;
    m_currentNode = node;
    if (column >= 0 && column < m_columnCount)
        m_currentColumn = column;
    m_observers.currentChanged(m_currentNode, m_currentColumn);
}

void TVQRecordGridDataSource::setCurrentNode(TVQCustomRowNode *node)
{
    if (node == m_currentNode)
        return;
    m_currentNode = node;
    m_observers.currentChanged(m_currentNode, m_currentColumn);
}

void TVQRecordGridDataSource::setCurrentColumn(int column)
{
    if (column == m_currentColumn)
        return;
    m_currentColumn = column;
    m_observers.currentChanged(m_currentNode, m_currentColumn);
}

void TVQRecordGridDataSource::setCurrentRecord(const TVQRecord &record)
{
    setCurrentNode(rowNodeOfRecord(record));
}
