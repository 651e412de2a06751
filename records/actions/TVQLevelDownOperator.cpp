#include "TVQLevelDownOperator.h"

bool TVQLevelDownOperator::canLevelDown(TVQCustomRowNode *row, int maxLevel) const
{
    if (!levelDownError(row, maxLevel).isEmpty())
        return false;
    bool can = true;
    if (m_canLevelDown)
        m_canLevelDown->canLevelDown(row, can);
    return can;
}

void TVQLevelDownOperator::checkLevelDown(TVQCustomRowNode *row, int maxLevel) const
{
    raiseWhenNotEmpty(levelDownError(row, maxLevel));
}

void TVQLevelDownOperator::execute(TVQCustomRowNode *row, int maxLevel,
                                   const QString &orderFieldName)
{
    checkRecordRow(row); // a missing row is refused in the user's language, as by every edit
    runRowEdit(row, levelDownError(row, maxLevel), [&] { levelDown(row, orderFieldName); });
}
