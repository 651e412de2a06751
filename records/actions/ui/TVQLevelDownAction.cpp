/*
 * Runs the level-down operator on the current row and enables the action only while that operator
 * would accept the same row and level limit.
 */
#include "TVQLevelDownAction.h"

#include "TVQDataSource.h"

std::unique_ptr<TVQLevelDownOperator> TVQLevelDownAction::makeOperator()
{
    auto op = std::make_unique<TVQLevelDownOperator>();
    op->setCanLevelDownEvent(this);
    // Set on the action itself, here because the constructors are inherited and have no body of
    // their own.
    setEnabledByRecordRows(true);
    return op;
}

void TVQLevelDownAction::executeTarget()
{
    runOperatorEdit([this] {
        m_operator->execute(dataSource()->currentRowNode(), m_maxLevel, m_orderFieldName);
    });
}

bool TVQLevelDownAction::calcEnabled()
{
    if (!TVQDataSourceOperatorAction::calcEnabled() || dataSource()->currentRecord().isEmpty())
        return false;
    return hasSeveralRows() && m_operator->canLevelDown(dataSource()->currentRowNode(), m_maxLevel);
}
