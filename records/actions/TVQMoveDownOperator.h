// Moves a row down: after its next brother, into the next parent, or past the row below it.
#pragma once

#include "TVQMoveOperator.h"

class TVQMoveDownOperator : public TVQMoveOperator
{
public:
    void setCanMoveDownEvent(ITVQDataSourceCanMoveDownEvent *sink) { m_canMoveDown = sink; }
    bool canMoveDown(TVQCustomRowNode *row, bool brotherMode, bool crossLevel) const;
    void checkMoveDown(TVQCustomRowNode *row, bool brotherMode, bool crossLevel) const;
    void execute(TVQCustomRowNode *row, bool brotherMode, bool crossLevel,
                 const QString &orderFieldName = QString());

private:
    ITVQDataSourceCanMoveDownEvent *m_canMoveDown = nullptr;
};
