/*
 * Moves a row by changing keys, table places and order values of records, while the tree of rows
 * is only read. The error functions name the first obstacle; moveDown and moveUp then pick a step
 * by mode and by the views of the rows involved. A cross-level move swaps with a brother as long
 * as there is one and goes to another parent only from the edge. The flat move up is the flat move
 * down of the row above, so both share one set of cases.
 */
#include "TVQMoveOperator.h"

#include "TVQDataSource.h"
#include "TVQException.h"
#include "TVQField.h"
#include "TVQTable.h"
#include "TVQViewNode.h"
#include "XKQTr.h"

namespace {

bool isFirstTopRow(const TVQCustomRowNode *row)
{
    return row->isTopLevel() && row->index() == 0;
}

// The detail row's foreign key takes the master row's key.
void attachToMaster(const TVQCustomRowNode *detail, const TVQCustomRowNode *master)
{
    const TVQViewNode *node = detail->viewNode();
    detail->record().setValue(node->detailKeyName(),
                              master->record().value(node->masterIndexName()));
}

} // namespace

// The first row of the parent's view from the row after the row's subtree on, that row
// included: the next parent right after the subtree is the target, not skipped.
TVQCustomRowNode *TVQMoveOperator::crossLevelDownTarget(const TVQCustomRowNode *row)
{
    const TVQView parentView = viewOfRow(row->parent());
    TVQCustomRowNode *next = nextNonDescendant(row);
    if (parentView.isEmpty() || !next)
        return nullptr;
    return viewOfRow(next) == parentView ? next : nextNodeOfView(parentView, next);
}

// In flat mode a data row below is enough here; whether the two rows fit together is decided in
// moveDown and moveFlatDown.
QString TVQMoveOperator::moveDownError(TVQCustomRowNode *row, bool brotherMode,
                                       bool crossLevel) const
{
    if (!isRecordRow(row))
        return TVQ::tr("The current node illegal");
    const TVQCustomRowNode *next = row->nextNode();
    if (!next || next->rowKind() != 0)
        return TVQ::tr("There Is No Data Row Following the Current Row; Unable to Move down");
    const TVQView view = viewOfRow(row);
    if (brotherMode && !nextBrother(view, row))
        return TVQ::tr("There Is No Follow-up Brother at Current Row, or Follow-up Brother Is Not "
                       "Same View; Unable to Move down");
    if (!brotherMode && crossLevel && !nextBrother(view, row) && !crossLevelDownTarget(row))
        return TVQ::tr("No followup record,can not move down");
    if (dataSource() && dataSource()->matchRejectMove(row, brotherMode, -1, crossLevel))
        return TVQ::tr("No Moving down");
    return {};
}

QString TVQMoveOperator::moveUpError(TVQCustomRowNode *row, bool brotherMode, bool crossLevel) const
{
    if (!isRecordRow(row))
        return TVQ::tr("The current node illegal");
    if (isFirstTopRow(row) || !row->priorNode() || row->priorNode()->rowKind() != 0)
        return TVQ::tr("First Row Cannot Be Moved up");
    const TVQView view = viewOfRow(row);
    if (brotherMode && !priorBrother(view, row))
        return TVQ::tr("There Is No Previous Brother at Current Row, or Previous Brother Is Not "
                       "Same View; Unable to Move up");
    const TVQCustomRowNode *parent = row->parent();
    // The parent needs a row of its own view before it, because moveUp hands that row to
    // moveOutOfParent, which uses it without a null test.
    if (!brotherMode && crossLevel && !priorBrother(view, row) &&
        !priorNodeOfViewBefore(viewOfRow(parent), parent))
        return TVQ::tr("There Is Neither Previous Brother, nor Parent, or Parent Has No Previsous "
                       "Node at Current Row; Unable to Move up");
    if (dataSource() && dataSource()->matchRejectMove(row, brotherMode, 1, crossLevel))
        return TVQ::tr("No Moving up");
    return {};
}

void TVQMoveOperator::swapWithNextBrother(TVQCustomRowNode *row, const QString &orderFieldName)
{
    const TVQCustomRowNode *next = nextBrother(viewOfRow(row), row);
    moveRecordTo(row, recNo(next));
    swapOrderValues(row->record(), next->record(), orderFieldName);
}

void TVQMoveOperator::swapWithPriorBrother(TVQCustomRowNode *row, const QString &orderFieldName)
{
    const TVQCustomRowNode *prior = priorBrother(viewOfRow(row), row);
    moveRecordTo(row, recNo(prior));
    swapOrderValues(row->record(), prior->record(), orderFieldName);
}

void TVQMoveOperator::moveDown(TVQCustomRowNode *row, bool leaveParent,
                               const QString &orderFieldName)
{
    if (leaveParent) {
        if (nextBrother(viewOfRow(row), row)) {
            swapWithNextBrother(row, orderFieldName);
            return;
        }
        TVQCustomRowNode *target = crossLevelDownTarget(row);
        if (!target)
            raiseTVQException(TVQ::tr("No followup record,can not move down"));
        if (target->viewNode() == row->viewNode())
            moveIntoNextParent(row, target);
        else
            moveToNextMaster(row, target, orderFieldName);
        return;
    }
    TVQCustomRowNode *next = row->nextNode();
    if (!next)
        return;
    // Three pairs are handled: two rows of one view, a master above its detail, and a detail above
    // a master. Another pair leaves the data as it is.
    if (next->viewNode() == row->viewNode())
        moveFlatDown(next, row);
    else if (isMasterViewOf(viewOfRow(row), next->viewNode()))
        moveToPriorMaster(row, next, orderFieldName);
    else if (isMasterViewOf(viewOfRow(next), row->viewNode()))
        moveToNextMaster(row, next, orderFieldName);
}

void TVQMoveOperator::moveUp(TVQCustomRowNode *row, bool leaveParent, const QString &orderFieldName)
{
    if (!leaveParent) {
        // Moving the row above down past this one gives the same sequence. That row exists because
        // moveUpError refuses a row without one.
        moveDown(row->priorNode(), false, orderFieldName);
        return;
    }
    if (priorBrother(viewOfRow(row), row)) {
        swapWithPriorBrother(row, orderFieldName);
        return;
    }
    TVQCustomRowNode *parent = row->parent();
    moveOutOfParent(row, priorNodeOfViewBefore(viewOfRow(parent), parent), orderFieldName);
}

void TVQMoveOperator::moveIntoNextParent(TVQCustomRowNode *row, TVQCustomRowNode *target)
{
    const TVQViewNode *node = row->viewNode();
    row->record().setValue(node->parentKeyName(), target->record().value(keyNameOf(node)));
    const TVQCustomRowNode *first = firstChildOfView(viewOfRow(row), target);
    // A record already ahead of the first child stays where it is. With the first child at 3 and
    // the row at 8, the row goes to 3.
    if (first && recNo(first) < recNo(row))
        moveRecordTo(row, recNo(first));
}

void TVQMoveOperator::moveToNextMaster(TVQCustomRowNode *row, TVQCustomRowNode *target,
                                       const QString &orderFieldName)
{
    attachToMaster(row, target);
    const TVQCustomRowNode *first = firstChildOfView(viewOfRow(row), target);
    if (!first)
        return;
    // A row coming from further up leaves a gap that pulls the first detail back by one: from 2,
    // with that detail at 6, the row goes to 5. The test for 0 keeps the number from going
    // negative.
    moveRecordTo(row, recNo(first) != 0 ? recNo(first) - 1 : 0);
    swapOrderValues(row->record(), first->record(), orderFieldName);
}

// The master's own record stays put: it passes the detail because the detail is handed to the
// master before it.
void TVQMoveOperator::moveToPriorMaster(TVQCustomRowNode *master, TVQCustomRowNode *detail,
                                        const QString &orderFieldName)
{
    const TVQCustomRowNode *previous = priorNodeOfView(viewOfRow(master), master);
    if (!previous) {
        // With no master before, the sink may supply the key and report it as handled; otherwise
        // the detail's foreign key becomes null.
        bool handled = false;
        if (m_queryForeignKey)
            m_queryForeignKey->queryForeignKeyVal(master, detail->record(), handled);
        if (!handled)
            detail->record().setIsNull(detail->viewNode()->detailKeyName(), true);
        return;
    }
    attachToMaster(detail, previous);
    const TVQCustomRowNode *last = lastChildOfView(viewOfRow(detail), previous);
    if (!last)
        return;
    // One more than the table's last record would lie past the end, so in that case the detail
    // takes that record's number.
    moveRecordTo(detail, isLastRecord(last) ? recNo(last) : recNo(last) + 1);
    swapOrderValues(detail->record(), last->record(), orderFieldName);
}

void TVQMoveOperator::moveOutOfParent(TVQCustomRowNode *row, TVQCustomRowNode *target,
                                      const QString &orderFieldName)
{
    const TVQCustomRowNode *parent = row->parent();
    const TVQViewNode *node = row->viewNode();
    if (target->viewNode() != node) {
        attachToMaster(row, target);
        const TVQCustomRowNode *last = lastChildOfView(viewOfRow(row), target);
        if (last && recNo(row) < recNo(last))
            moveRecordTo(row, recNo(last));
        return;
    }
    const TVQRecord record = row->record();
    // With the row at level 2, a target at level 1 or 0 becomes its new parent; one at level 2 or
    // deeper becomes its brother, and the row copies that target's parent key.
    if (target->level() < row->level()) {
        record.setValue(node->parentKeyName(), target->record().value(keyNameOf(node)));
        // The row goes directly before its old parent: with the parent at 6, a row from 3 goes to
        // 5, as its own gap pulls the parent back, and a row from 9 goes to 6.
        moveRecordTo(row, recNo(row) < recNo(parent) ? recNo(parent) - 1 : recNo(parent));
        swapOrderValues(record, parent->record(), orderFieldName);
        return;
    }
    const TVQRecord targetRecord = target->record();
    if (targetRecord.isNull(node->parentKeyName()))
        record.setIsNull(node->parentKeyName(), true);
    else
        record.setValue(node->parentKeyName(), targetRecord.value(node->parentKeyName()));
    moveRecordTo(row, isLastRecord(target) ? recNo(target) : recNo(target) + 1);
}

void TVQMoveOperator::moveFlatDown(TVQCustomRowNode *next, TVQCustomRowNode *row)
{
    const TVQViewNode *node = row->viewNode();
    // Raised before anything is changed. It also stops a tree row whose next row is its own child,
    // one level deeper.
    if (hasParentKey(node) && next->level() != row->level())
        raiseTVQException(TVQ::tr("This Operation Is Not Allowed"));
    moveRecordTo(row, recNo(next));
    // The row now stands between next and the children of next, so these must point to the row: by
    // parent key within the same view, by foreign key for details.
    for (int i = 0; i < next->childCount(); ++i) {
        const TVQCustomRowNode *child = next->childAt(i);
        if (child->viewNode() == node)
            child->record().setValue(node->parentKeyName(), row->record().value(keyNameOf(node)));
        else if (child->viewNode()->master() == node)
            attachToMaster(child, row);
    }
}
