// Moves a row among its brothers (brother mode), across its parent's boundary (cross-level
// mode) or past the next row (flat mode), by rewriting parent and foreign keys, moving records
// inside their table and swapping order numbers. The steps run inside an edit's brackets; the
// rows still show the state before the step while it runs.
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

    // Brother mode: the row and its next (prior) brother change places and order values.
    static void swapWithNextBrother(TVQCustomRowNode *row, const QString &orderFieldName);
    static void swapWithPriorBrother(TVQCustomRowNode *row, const QString &orderFieldName);
    // leaveParent: cross-level mode; otherwise flat mode.
    void moveDown(TVQCustomRowNode *row, bool leaveParent, const QString &orderFieldName);
    void moveUp(TVQCustomRowNode *row, bool leaveParent, const QString &orderFieldName);

    // The row becomes the first child of the target, a row of its own view.
    static void moveIntoNextParent(TVQCustomRowNode *row, TVQCustomRowNode *target);
    // The detail row becomes the first detail of the target, the next master row.
    static void moveToNextMaster(TVQCustomRowNode *row, TVQCustomRowNode *target,
                                 const QString &orderFieldName);
    // The detail row that the master row passes goes to the master row before it.
    void moveToPriorMaster(TVQCustomRowNode *master, TVQCustomRowNode *detail,
                           const QString &orderFieldName);
    // The first child leaves its parent upwards, to the target: the row of the parent's view
    // before the parent.
    static void moveOutOfParent(TVQCustomRowNode *row, TVQCustomRowNode *target,
                                const QString &orderFieldName);
    // Flat mode: the row goes past the next row of its view, which hands it its children.
    static void moveFlatDown(TVQCustomRowNode *next, TVQCustomRowNode *row);

private:
    // The row a cross-level move down goes to; the check and the step both ask it.
    static TVQCustomRowNode *crossLevelDownTarget(const TVQCustomRowNode *row);

    ITVQDataSourceQueryForeignKeyVal *m_queryForeignKey = nullptr;
};
