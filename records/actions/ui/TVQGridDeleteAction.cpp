/*
 * Deletes the selected record rows as a batch. executeTarget passes the confirmed rows to
 * deleteRows, and calcEnabled puts the selected rows and the same flags to canDeleteRows. The
 * operator's question about a single record goes to RecordCheck, the other events to the action
 * itself.
 */
#include "TVQGridDeleteAction.h"

#include "JXPData.h"
#include "XKQException.h"

std::unique_ptr<TVQDeleteOperator> TVQGridDeleteAction::makeOperator()
{
    auto op = std::make_unique<TVQDeleteOperator>();
    op->setLogCommandEvent(this);
    // m_recordCheck is declared before m_operator, so it outlives the operator that points at it.
    op->setCanDeleteEvent(&m_recordCheck);
    op->setCanBatchDeleteEvent(this);
    op->setBeforeDeleteEvent(this);
    op->setAfterDeleteEvent(this);
    op->setQueryForeignKeyValEvent(this);
    return op;
}

void TVQGridDeleteAction::executeTarget()
{
    const TVQCustomRowNodeVector nodes = confirmedRows(confirmText);
    if (!nodes.isEmpty())
        runOperatorEdit([&] { m_operator->deleteRows(nodes, cascade, allMustPass); });
}

bool TVQGridDeleteAction::calcEnabled()
{
    if (!TVQGridOperatorAction::calcEnabled() || !hasRows())
        return false;
    const TVQCustomRowNodeVector nodes = selectedRowNodes();
    return !nodes.isEmpty() && m_operator->canDeleteRows(nodes, cascade, allMustPass);
}

// An expression that cannot be evaluated on the record refuses it.
void TVQGridDeleteAction::RecordCheck::canDelete(TVQRecord record, bool &can)
{
    const QString expression = m_action->enabledExpression();
    if (expression.isEmpty()) {
        can = true;
    } else {
        try {
            const JXPData value = record.evaluate(expression);
            can = !value.isEmpty() && value.asBoolean();
        } catch (const XKQException &) {
            can = false;
        }
    }
    // Listeners are asked only about records that passed, so they can withdraw the permission but
    // not restore a refused one.
    if (can)
        emit m_action->canDelete(record, can);
}
