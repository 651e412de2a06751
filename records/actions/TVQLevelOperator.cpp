/*
 * Holds the tests and the data changes behind moving a tree row one level deeper or higher. The
 * error functions return the first reason against the change, and the steps rely on them: they use
 * the prior brother or the parent without a null test, so the check has to come first. A step
 * rewrites the parent key, then places the record, then adjusts the order field if there is one.
 * Neighbours are found through the rows, while changes go to the records.
 */
#include "TVQLevelOperator.h"

#include "TVQDataSource.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQViewNode.h"

namespace {

bool hasRowReference(const TVQCustomRowNode *row)
{
    return row->viewNode()->table().tableSchema().hasRowReference();
}

bool hasOrderField(const TVQRecord &record, const QString &name)
{
    return !record.findField(name).isEmpty();
}

} // namespace

// Later tests lean on earlier ones: the parent key and the row references are looked up through
// the view node that the first test has made sure of.
QString TVQLevelOperator::levelDownError(TVQCustomRowNode *row, int maxLevel) const
{
    if (!isRecordRow(row) || !row->viewNode())
        return QStringLiteral("The current node illegal");
    if (!hasParentKey(row->viewNode()))
        return QStringLiteral("There Is No Parent Key; Unable to Move at Cross Level");
    if (!priorBrother(viewOfRow(row), row))
        return QStringLiteral(
            "There Is No Previous Brother Node at Current Row; Level Cannot Be Moved down");
    if (hasRowReference(row))
        return QStringLiteral("There Exists Row Reference Relation; Unable to Move");
    if (dataSource() && dataSource()->matchRejectLevel(row, 0, -1, 0))
        return QStringLiteral("No Downgrading");
    // The subtree sinks with the row, so its deepest level counts: if that is 2 it becomes 3,
    // which a maxLevel of 3 allows and 2 refuses.
    if (maxLevel != -1 && maxLevel < maxSubtreeLevel(row) + 1)
        return QStringLiteral("Exceed Max Level");
    return {};
}

QString TVQLevelOperator::levelUpError(TVQCustomRowNode *row) const
{
    if (!isRecordRow(row) || !row->viewNode())
        return QStringLiteral("The current node illegal");
    if (!hasParentKey(row->viewNode()))
        return QStringLiteral("There Is No Parent Key; Unable to Move at Cross Level");
    const QString noTarget =
        QStringLiteral("There Is No Parent Node or Follow-up Brother Node at Current "
                       "Row; Level Cannot Be Moved up");
    const TVQView view = viewOfRow(row);
    // A row without a parent but with a next brother passes here and is stopped after the
    // reference test, so a row reference is reported first.
    if (!parentOfView(view, row) && !nextBrother(view, row))
        return noTarget;
    if (hasRowReference(row))
        return QStringLiteral("There Exists Row Reference Relation; Unable to Move");
    if (!parentOfView(view, row))
        return noTarget;
    if (dataSource() && dataSource()->matchRejectLevel(row, 0, 1, 0))
        return QStringLiteral("No Upgrading");
    return {};
}

// Only the moved record changes: it follows the new parent's last child and takes the next
// order value after it.
void TVQLevelOperator::levelDown(TVQCustomRowNode *row, const QString &orderFieldName)
{
    const TVQViewNode *node = row->viewNode();
    const TVQView view = viewOfRow(row);
    const TVQCustomRowNode *prior = priorBrother(view, row);
    const TVQRecord record = row->record();
    record.setValue(node->parentKeyName(), prior->record().value(keyNameOf(node)));
    // Must be the old last child: if the rows already followed the new key, this could find the
    // row itself. When the prior brother has no children, the record keeps its place and order
    // value.
    const TVQCustomRowNode *last = lastChildOfView(view, prior);
    if (!last)
        return;
    moveRecordTo(row, isLastRecord(last) ? recNo(last) : recNo(last) + 1);
    const QString order = orderField(orderFieldName);
    if (hasOrderField(record, order) && hasOrderField(last->record(), order))
        record.setAsInteger(order, last->record().asInteger(order) + 1);
}

// The order numbers run across the whole tree: every row after the former parent moves up by
// one, whatever its view, when its record has a field of that name.
void TVQLevelOperator::levelUp(TVQCustomRowNode *row, bool adoptFollowing,
                               const QString &orderFieldName) const
{
    const TVQViewNode *node = row->viewNode();
    const QString parentKey = node->parentKeyName();
    const TVQCustomRowNode *parent = row->parent();
    const TVQCustomRowNodeVector following =
        adoptFollowing ? brothersFrom(row, false) : TVQCustomRowNodeVector();
    const TVQRecord record = row->record();
    const TVQRecord parentRecord = parent->record();
    // A null key is passed on as null, which puts the row on the parent's own level.
    if (parentRecord.isNull(parentKey))
        record.setIsNull(parentKey, true);
    else
        record.setValue(parentKey, parentRecord.value(parentKey));
    moveRecordTo(row, isLastRecord(parent) ? recNo(parent) : recNo(parent) + 1);
    const QVariant key = record.value(keyNameOf(node));
    for (const TVQCustomRowNode *brother : following)
        brother->record().setValue(parentKey, key);

    const QString order = orderField(orderFieldName);
    if (!hasOrderField(parentRecord, order))
        return;
    // With the parent at 4, rows at 5 and 6 go to 6 and 7 and the row takes 5. The loop may raise
    // the row's own value too, but the last line overwrites it.
    const int base = parentRecord.asInteger(order);
    for (const TVQCustomRowNode *other = dataSource()->firstNode(); other;
         other = other->nextNode()) {
        if (other == parent)
            continue;
        const TVQRecord otherRecord = other->record();
        if (!otherRecord.isEmpty() && hasOrderField(otherRecord, order) &&
            otherRecord.asInteger(order) > base)
            otherRecord.setAsInteger(order, otherRecord.asInteger(order) + 1);
    }
    record.setAsInteger(order, base + 1);
}
