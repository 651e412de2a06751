/*
 * Runs the move-down operator with the options kept in the shared move base, and passes the same
 * brother and level options to the enabled check, so both judge the same move.
 */
#include "TVQMoveDownAction.h"

#include "TVQDataSource.h"

std::unique_ptr<TVQMoveDownOperator> TVQMoveDownAction::makeOperator()
{
    auto op = std::make_unique<TVQMoveDownOperator>();
    op->setCanMoveDownEvent(this);
    op->setQueryForeignKeyValEvent(this);
    setEnabledByRecordRows(true);
    return op;
}

void TVQMoveDownAction::executeTarget()
{
    runOperatorEdit([this] {
        m_operator->execute(dataSource()->currentRowNode(), m_brotherMode, m_crossLevel,
                            m_orderFieldName);
    });
}

bool TVQMoveDownAction::calcEnabled()
{
    if (!TVQDataSourceOperatorAction::calcEnabled() || dataSource()->currentRecord().isEmpty())
        return false;
    // The order field is left out, as it is needed only when the move is carried out.
    return hasSeveralRows() &&
           m_operator->canMoveDown(dataSource()->currentRowNode(), m_brotherMode, m_crossLevel);
}
