// Moves a row among its brothers (brother mode), across its parent's boundary (cross-level
// mode) or past the next row (flat mode), by rewriting parent and foreign keys, moving records
// inside their table and swapping order numbers.
#pragma once

#include "TVQDataSourceEvents.h"
#include "TVQDataSourceOperator.h"

#include <QString>

class TVQMoveOperator : public TVQDataSourceOperator
{
public:
    void setQueryForeignKeyValEvent(ITVQDataSourceQueryForeignKeyVal *sink)
    {
        m_queryForeignKey = sink;
    }

    // Check texts: empty when the move is allowed.
    QString moveDownError(TVQCustomRowNode *row, bool brotherMode, bool crossLevel) const;
    QString moveUpError(TVQCustomRowNode *row, bool brotherMode, bool crossLevel) const;

protected:
    void moveDown(TVQCustomRowNode *row, bool leaveParent, const QString &orderFieldName);
    void moveUp(TVQCustomRowNode *row, bool leaveParent, const QString &orderFieldName);
    static void swapWithBrother(TVQCustomRowNode *row, TVQCustomRowNode *brother,
                                const QString &orderFieldName);

private:
    // The row a cross-level move down goes to; the check and the step both ask it.
    static TVQCustomRowNode *crossLevelDownTarget(const TVQCustomRowNode *row);
    void moveIntoNextParent(TVQCustomRowNode *row, TVQCustomRowNode *target);
    void moveToNextMaster(TVQCustomRowNode *row, TVQCustomRowNode *target,
                          const QString &orderFieldName);
    void moveToPriorMaster(TVQCustomRowNode *master, TVQCustomRowNode *detail,
                           const QString &orderFieldName);
    void moveOutOfParent(TVQCustomRowNode *row, TVQCustomRowNode *target,
                         const QString &orderFieldName);
    void moveFlatDown(TVQCustomRowNode *next, TVQCustomRowNode *row);

    ITVQDataSourceQueryForeignKeyVal *m_queryForeignKey = nullptr;
};
