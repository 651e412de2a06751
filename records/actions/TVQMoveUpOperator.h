// Moves a row up: before its prior brother, out of its parent, or past the row above it.
#pragma once

#include "TVQMoveOperator.h"

class TVQMoveUpOperator : public TVQMoveOperator
{
public:
    void setCanMoveUpEvent(ITVQDataSourceCanMoveUpEvent *sink) { m_canMoveUp = sink; }
    bool canMoveUp(TVQCustomRowNode *row, bool brotherMode, bool crossLevel) const;
    void checkMoveUp(TVQCustomRowNode *row, bool brotherMode, bool crossLevel) const;
    void execute(TVQCustomRowNode *row, bool brotherMode, bool crossLevel,
                 const QString &orderFieldName = QString());

private:
    ITVQDataSourceCanMoveUpEvent *m_canMoveUp = nullptr;
};
