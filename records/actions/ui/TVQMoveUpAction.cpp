/*
 * Runs the move-up operator with the shared move options and asks it beforehand whether the
 * current row may move.
 */
#include "TVQMoveUpAction.h"

#include "TVQDataSource.h"

std::unique_ptr<TVQMoveUpOperator> TVQMoveUpAction::makeOperator()
{
    auto op = std::make_unique<TVQMoveUpOperator>();
    op->setCanMoveUpEvent(this);
    op->setQueryForeignKeyValEvent(this);
    setEnabledByRecordRows(true);
    return op;
}

void TVQMoveUpAction::executeTarget()
{
    runOperatorEdit([this] {
        m_operator->execute(dataSource()->currentRowNode(), m_brotherMode, m_crossLevel,
                            m_orderFieldName);
    });
}

bool TVQMoveUpAction::calcEnabled()
{
    if (!TVQDataSourceOperatorAction::calcEnabled())
        return false;
    TVQCustomRowNode *row = dataSource()->currentRowNode();
    // Tests the row rather than its record, so a row without a record still reaches canMoveUp and
    // the operator decides.
    return row && hasSeveralRows() && m_operator->canMoveUp(row, m_brotherMode, m_crossLevel);
}
