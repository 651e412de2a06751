/*
 * Runs the level-up operator on the current row, inside the shared edit wrapper, and asks the same
 * operator whether the row may rise.
 */
#include "TVQLevelUpAction.h"

#include "TVQDataSource.h"

std::unique_ptr<TVQLevelUpOperator> TVQLevelUpAction::makeOperator()
{
    auto op = std::make_unique<TVQLevelUpOperator>();
    op->setCanLevelUpEvent(this);
    setEnabledByRecordRows(true);
    return op;
}

void TVQLevelUpAction::executeTarget()
{
    runOperatorEdit([this] {
        m_operator->execute(dataSource()->currentRowNode(), m_adoptFollowing, m_orderFieldName);
    });
}

bool TVQLevelUpAction::calcEnabled()
{
    // The base check must pass before the data source is used for the record.
    if (!TVQDataSourceOperatorAction::calcEnabled() || dataSource()->currentRecord().isEmpty())
        return false;
    return hasSeveralRows() && m_operator->canLevelUp(dataSource()->currentRowNode());
}
