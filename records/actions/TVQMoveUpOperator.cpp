/*
 * Offers the move up as a question, a check and an action, all resting on moveUpError of the base
 * class.
 */
#include "TVQMoveUpOperator.h"

#include "TVQException.h"

bool TVQMoveUpOperator::canMoveUp(TVQCustomRowNode *row, bool brotherMode, bool crossLevel) const
{
    if (!moveUpError(row, brotherMode, crossLevel).isEmpty())
        return false;
    // Stays true when no sink is set.
    bool can = true;
    if (m_canMoveUp)
        m_canMoveUp->canMoveUp(row, can);
    return can;
}

void TVQMoveUpOperator::checkMoveUp(TVQCustomRowNode *row, bool brotherMode, bool crossLevel) const
{
    raiseWhenNotEmpty(moveUpError(row, brotherMode, crossLevel));
}

void TVQMoveUpOperator::execute(TVQCustomRowNode *row, bool brotherMode, bool crossLevel,
                                const QString &orderFieldName)
{
    runRowEdit(row, moveUpError(row, brotherMode, crossLevel), [&] {
        // The swap uses the prior brother without a null test; moveUpError has made sure of it for
        // this mode.
        if (brotherMode)
            swapWithPriorBrother(row, orderFieldName);
        else
            moveUp(row, crossLevel, orderFieldName);
    });
}
