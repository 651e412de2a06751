/*
 * Answers, checks and carries out a level up, each time from the text that levelUpError returns.
 */
#include "TVQLevelUpOperator.h"

bool TVQLevelUpOperator::canLevelUp(TVQCustomRowNode *row) const
{
    if (!levelUpError(row).isEmpty())
        return false;
    bool can = true;
    if (m_canLevelUp)
        m_canLevelUp->canLevelUp(row, can);
    return can;
}

void TVQLevelUpOperator::checkLevelUp(TVQCustomRowNode *row) const
{
    raiseWhenNotEmpty(levelUpError(row));
}

void TVQLevelUpOperator::execute(TVQCustomRowNode *row, bool adoptFollowing,
                                 const QString &orderFieldName)
{
    checkRowNotNull(row); // a header or total row is left to the level check
    // adoptFollowing plays no part in the check: whether the brothers come along does not change
    // whether the row may go up.
    runRowEdit(row, levelUpError(row), [&] { levelUp(row, adoptFollowing, orderFieldName); });
}
