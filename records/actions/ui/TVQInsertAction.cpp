/*
 * Turns the stored insert settings into one call on the insert operator, and asks that operator
 * the matching question for the enabled state. The switches in insert and calcEnabled cover the
 * same kinds with the same fallback and must be changed together, or the action would be enabled
 * for a different insert than the one it runs. Row and view are looked up again on each call.
 */
#include "TVQInsertAction.h"

#include "TVQDataSource.h"
#include "TVQViewNode.h"

// Runs as the initializer of m_operator, before the members declared after it are set, so it may
// hand out this but must not read the insert settings.
std::unique_ptr<TVQInsertOperator> TVQInsertAction::makeOperator()
{
    auto op = std::make_unique<TVQInsertOperator>();
    op->setCanInsertEvent(this);
    op->setCanInsertChildEvent(this);
    op->setCanInsertParentEvent(this);
    op->setBeforeInsertEvent(this);
    op->setAfterInsertEvent(this);
    return op;
}

TVQView TVQInsertAction::insertView() const
{
    // A negative index, an absent data source or an absent node all end in an empty view.
    const TVQViewNode *node =
        dataSource() && insertViewIndex >= 0 ? dataSource()->viewNodeAt(insertViewIndex) : nullptr;
    return node ? node->view() : TVQView();
}

// Needs an attached data source, which it uses without a null check.
TVQCustomRowNode *TVQInsertAction::currentParent() const
{
    TVQCustomRowNode *row = dataSource()->currentRowNode();
    return !dataSource()->currentRecord().isEmpty() && row ? row->parent() : nullptr;
}

void TVQInsertAction::executeTarget()
{
    runOperatorEdit([this] {
        const TVQRecord record = insert();
        // An empty record and one that comes back already deleted both count as failure.
        m_lastInsertSucceeded = !record.isEmpty() && !record.isDeleted();
    });
}

TVQRecord TVQInsertAction::insert()
{
    TVQCustomRowNode *row = dataSource()->currentRowNode();
    const TVQView view = insertView();
    switch (m_insertKind) {
    case AtRow:
        return m_operator->insert(view, row, m_insertFlag, m_insertOption, m_insertLevel,
                                  m_orderFieldName);
    case UnderParent:
        // Child inserts pass -1 as the level, so m_insertLevel only matters for the calls to
        // insert. Without a parent the code falls through to the same rowless insert as NoRow.
        if (TVQCustomRowNode *parent = currentParent())
            return m_operator->insertUnder(view, parent, m_insertFlag, m_insertOption, -1,
                                           m_orderFieldName);
        return m_operator->insert(view, nullptr, m_insertFlag, m_insertOption, m_insertLevel,
                                  m_orderFieldName);
    case NoRow:
        return m_operator->insert(view, nullptr, m_insertFlag, m_insertOption, m_insertLevel,
                                  m_orderFieldName);
    case UnderRow:
        return m_operator->insertUnder(view, row, m_insertFlag, m_insertOption, -1,
                                       m_orderFieldName);
    case ParentOfRow:
        // Takes no view, yet calcEnabled still refuses this kind while insertViewIndex is -1.
        return m_operator->insertParentRow(row, m_insertFlag, m_insertOption, m_orderFieldName);
    default:
        return TVQRecord();
    }
}

bool TVQInsertAction::calcEnabled()
{
    // The base check comes first because the lines below use the data source directly.
    if (!TVQDataSourceOperatorAction::calcEnabled() || insertViewIndex == -1)
        return false;
    TVQCustomRowNode *row = dataSource()->currentRowNode();
    const TVQView view = insertView();
    switch (m_insertKind) {
    case AtRow:
        return m_operator->canInsert(view, row, m_insertLevel, m_insertFlag, m_insertOption);
    case UnderParent:
        if (TVQCustomRowNode *parent = currentParent())
            return m_operator->canInsertChild(view, parent, m_insertFlag, m_insertOption);
        return m_operator->canInsert(view, nullptr, m_insertLevel, m_insertFlag, m_insertOption);
    case NoRow:
        return m_operator->canInsert(view, nullptr, m_insertLevel, m_insertFlag, m_insertOption);
    case UnderRow:
        return m_operator->canInsertChild(view, row, m_insertFlag, m_insertOption);
    case ParentOfRow:
        return m_operator->canInsertParent(row, m_insertFlag);
    default:
        return false;
    }
}
