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
    checkRecordRow(row); // a missing row is refused in the user's language, as by every edit
    runRowEdit(row, levelUpError(row), [&] { levelUp(row, adoptFollowing, orderFieldName); });
}
