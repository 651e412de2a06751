/*
 * Answers, checks and carries out a level down, with levelDownError of the base class as the one
 * test behind all three entry points.
 */
#include "TVQLevelDownOperator.h"

bool TVQLevelDownOperator::canLevelDown(TVQCustomRowNode *row, int maxLevel) const
{
    if (!levelDownError(row, maxLevel).isEmpty())
        return false;
    // Without a sink this value stands, so the check text alone decides.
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
    checkRowNotNull(row); // a header or total row is left to the level check
    runRowEdit(row, levelDownError(row, maxLevel), [&] { levelDown(row, orderFieldName); });
}
