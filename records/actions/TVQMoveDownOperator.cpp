/*
 * Offers the move down as a question, a check and an action, all resting on moveDownError with the
 * same two mode flags.
 */
#include "TVQMoveDownOperator.h"

#include "TVQException.h"

bool TVQMoveDownOperator::canMoveDown(TVQCustomRowNode *row, bool brotherMode,
                                      bool crossLevel) const
{
    if (!moveDownError(row, brotherMode, crossLevel).isEmpty())
        return false;
    // The sink is asked only about moves that passed the check, so it cannot allow a refused one.
    bool can = true;
    if (m_canMoveDown)
        m_canMoveDown->canMoveDown(row, can);
    return can;
}

void TVQMoveDownOperator::checkMoveDown(TVQCustomRowNode *row, bool brotherMode,
                                        bool crossLevel) const
{
    raiseWhenNotEmpty(moveDownError(row, brotherMode, crossLevel));
}

void TVQMoveDownOperator::execute(TVQCustomRowNode *row, bool brotherMode, bool crossLevel,
                                  const QString &orderFieldName)
{
    runRowEdit(row, moveDownError(row, brotherMode, crossLevel), [&] {
        // Brother mode wins over crossLevel, which then reaches the check but not the step.
        if (brotherMode)
            swapWithNextBrother(row, orderFieldName);
        else
            moveDown(row, crossLevel, orderFieldName);
    });
}
