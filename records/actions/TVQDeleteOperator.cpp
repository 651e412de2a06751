#include "TVQDeleteOperator.h"

#include "TVQDataSource.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQException.h"
#include "TVQRecordKeyLookup.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "TVQViewNode.h"

#include <algorithm>
#include <functional>

namespace {

const QString illegalNode = QStringLiteral("The current node illegal");

// The first non-empty answer of check over the row and, with cascade, the rows below it. Walks
// the tree in place: the enabled state of the delete actions is asked on every row change.
QString firstError(TVQCustomRowNode *row, bool cascade,
                   const std::function<QString(TVQCustomRowNode *)> &check)
{
    QString error = check(row);
    if (!error.isEmpty() || !cascade)
        return error;
    const int level = row->level();
    for (TVQCustomRowNode *node = row->nextNode(); node && node->level() > level;
         node = node->nextNode()) {
        error = check(node);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

bool isDataRow(const TVQCustomRowNode *row)
{
    return row && row->rowKind() == 0;
}

// The nearest row before the given one that shows the same view and survives the delete;
// brothersOnly keeps to the row's own parent.
TVQCustomRowNode *priorSurvivor(const TVQCustomRowNode *row,
                                const QSet<const TVQCustomRowNode *> &deleted, bool brothersOnly)
{
    for (TVQCustomRowNode *node = row->priorNode(); node; node = node->priorNode()) {
        if (brothersOnly && node->level() < row->level())
            return nullptr;
        if (node->viewNode() == row->viewNode() && !deleted.contains(node) &&
            (!brothersOnly || node->parent() == row->parent()))
            return node;
    }
    return nullptr;
}

// The first row that survives the delete, stepping from the given row on.
TVQCustomRowNode *survivorFrom(const TVQCustomRowNode *row,
                               TVQCustomRowNode *(TVQCustomRowNode::*step)() const,
                               const QSet<const TVQCustomRowNode *> &deleted)
{
    TVQCustomRowNode *node = (row->*step)();
    while (node && deleted.contains(node))
        node = (node->*step)();
    return node;
}

TVQCustomRowNode *parentSurvivor(const TVQCustomRowNode *row,
                                 const QSet<const TVQCustomRowNode *> &deleted)
{
    for (TVQCustomRowNode *node = row->parent(); node; node = node->parent()) {
        if (node->viewNode() == row->viewNode() && !deleted.contains(node))
            return node;
    }
    return nullptr;
}

} // namespace

QString TVQDeleteOperator::deleteCheckText(TVQCustomRowNode *row) const
{
    if (!row)
        return illegalNode;
    if (dataSource() && dataSource()->matchRejectDelete(row, 0))
        return QStringLiteral("Not Allowed to Delete");
    return {};
}

QString TVQDeleteOperator::deleteError(TVQCustomRowNode *row, bool cascade) const
{
    if (!isRecordRow(row))
        return illegalNode;
    return firstError(row, cascade,
                      [this](TVQCustomRowNode *node) { return deleteCheckText(node); });
}

QString TVQDeleteOperator::deleteRowsError(const TVQCustomRowNodeVector &rows, bool cascade,
                                           bool allMustPass) const
{
    if (rows.isEmpty())
        return QStringLiteral("There is no record being selected; unable to delete");
    if (rows.size() == 1)
        return deleteError(rows.first(), cascade);
    // A missing row only fails its own check below; a header or total row refuses them all.
    if (!std::all_of(rows.begin(), rows.end(),
                     [](const TVQCustomRowNode *row) { return !row || isRecordRow(row); }))
        return illegalNode;
    QString first;
    for (TVQCustomRowNode *row : withDescendants(rows, cascade)) {
        const QString error = deleteCheckText(row);
        if (error.isEmpty() && !allMustPass)
            return {};
        if (!error.isEmpty() && (allMustPass || first.isEmpty())) {
            if (allMustPass)
                return error;
            first = error;
        }
    }
    return first;
}

bool TVQDeleteOperator::canDeleteRow(TVQCustomRowNode *row, bool cascade) const
{
    if (!deleteError(row, cascade).isEmpty())
        return false;
    bool can = true;
    if (m_canDelete)
        m_canDelete->canDelete(recordOfRow(row), can);
    return can;
}

void TVQDeleteOperator::checkDeleteRow(TVQCustomRowNode *row, bool cascade) const
{
    raiseWhenNotEmpty(deleteError(row, cascade));
}

bool TVQDeleteOperator::canDeleteRows(const TVQCustomRowNodeVector &rows, bool cascade,
                                      bool allMustPass) const
{
    if (!deleteRowsError(rows, cascade, allMustPass).isEmpty())
        return false;
    bool can = true;
    if (m_canBatchDelete)
        m_canBatchDelete->canBatchDelete(rows, can);
    return can;
}

void TVQDeleteOperator::checkDeleteRows(const TVQCustomRowNodeVector &rows, bool cascade,
                                        bool allMustPass) const
{
    raiseWhenNotEmpty(deleteRowsError(rows, cascade, allMustPass));
}

bool TVQDeleteOperator::refuses(TVQCustomRowNode *row) const
{
    if (!deleteCheckText(row).isEmpty())
        return true;
    bool can = true;
    if (m_canDelete && isRecordRow(row))
        m_canDelete->canDelete(recordOfRow(row), can);
    return !can;
}

// The rows of all that stay: those the rules or the can-delete event refuse and, with cascade,
// every row above one of them, since deleting a row takes its whole subtree. Each row is asked
// once and each row above is marked once, so deep trees stay linear.
QSet<const TVQCustomRowNode *> TVQDeleteOperator::keptRows(const TVQCustomRowNodeVector &all,
                                                           bool cascade) const
{
    QSet<const TVQCustomRowNode *> kept;
    for (TVQCustomRowNode *row : all) {
        if (kept.contains(row) || !refuses(row))
            continue;
        kept.insert(row);
        for (const TVQCustomRowNode *node = row->parent(); cascade && node && !kept.contains(node);
             node = node->parent())
            kept.insert(node);
    }
    return kept;
}

void TVQDeleteOperator::addRows(Deletion &deletion, TVQCustomRowNode *row, bool cascade) const
{
    for (TVQCustomRowNode *node : withDescendants({row}, cascade)) {
        if (deletion.rowSet.contains(node))
            continue;
        deletion.rowSet.insert(node);
        deletion.rows.append(node);
        const TVQRecord record = recordOfRow(node);
        if (!record.isEmpty()) {
            deletion.records.append(record);
            deletion.rowOfRecord.insert(record.intf(), node);
        }
    }
}

// The row that becomes current after deleting one row: the row after it (after its subtree with
// cascade) unless that is a header or total row, else the row before it, whatever its kind.
TVQRecord TVQDeleteOperator::recordAfterRow(const TVQCustomRowNode *row, bool cascade)
{
    TVQCustomRowNode *next = cascade ? nextNonDescendant(row) : row->nextNode();
    return isDataRow(next) ? next->record() : recordOfRow(row->priorNode());
}

// The row that becomes current after deleting several: the row after the last of them, else
// the row before the first; a header or total row there selects nothing. Rows going too are
// passed over, so a selection out of grid order never selects a deleted record.
TVQRecord TVQDeleteOperator::recordAfterRows(const TVQCustomRowNodeVector &all,
                                             const Deletion &deletion)
{
    if (TVQCustomRowNode *next =
            survivorFrom(all.last(), &TVQCustomRowNode::nextNode, deletion.rowSet))
        return recordOfRow(next);
    return recordOfRow(survivorFrom(all.first(), &TVQCustomRowNode::priorNode, deletion.rowSet));
}

void TVQDeleteOperator::deleteRow(TVQCustomRowNode *row, bool cascade)
{
    checkRowNotNull(row);
    checkDeleteRow(row, cascade);
    Deletion deletion;
    addRows(deletion, row, cascade);
    const TVQRecord record = row->record();
    const TVQRecord current = recordAfterRow(row, cascade);
    remove(deletion, cascade);
    selectRecord(current);
    logCommand();
    if (m_afterDelete)
        m_afterDelete->afterDelete(record);
}

void TVQDeleteOperator::deleteRows(const TVQCustomRowNodeVector &rows, bool cascade,
                                   bool allMustPass)
{
    checkRowsNotNull(rows);
    checkDeleteRows(rows, cascade, allMustPass);
    const TVQCustomRowNodeVector all = withDescendants(rows, cascade);
    const QSet<const TVQCustomRowNode *> kept = keptRows(all, cascade);
    Deletion deletion;
    for (TVQCustomRowNode *row : all) {
        if (!kept.contains(row) && !deletion.rowSet.contains(row))
            addRows(deletion, row, cascade);
    }
    if (deletion.records.isEmpty())
        return;
    const TVQRecord current = recordAfterRows(all, deletion);
    remove(deletion, cascade);
    selectRecord(current);
    logCommand();
}

void TVQDeleteOperator::remove(Deletion &deletion, bool cascade)
{
    runEdit([&] {
        if (cascade) {
            // The engine does not cascade: descendants and details that no row shows go too.
            deletion.records = TVQRecordKeyLookup().withDependents(deletion.records);
        } else {
            handOverAll(deletion);
        }
        const TVQRecordList list = tvq::getEngine().createRecordList();
        for (const TVQRecord &record : deletion.records) {
            if (m_beforeDelete)
                m_beforeDelete->beforeDelete(record, rowOfRecord(deletion, record));
            list.add(record);
        }
        deletion.records.first().table().model().deleteRecords(list);
    });
}

// Records the cascade adds beyond the deleted rows are told the row that shows them, if any.
TVQCustomRowNode *TVQDeleteOperator::rowOfRecord(const Deletion &deletion,
                                                 const TVQRecord &record) const
{
    if (TVQCustomRowNode *row = deletion.rowOfRecord.value(record.intf()))
        return row;
    return dataSource()->rowNodeOfRecord(record);
}

void TVQDeleteOperator::prepareDelete(TVQCustomRowNode *row, bool cascade)
{
    prepareDeleteAll({row}, cascade);
}

void TVQDeleteOperator::prepareDeleteAll(const TVQCustomRowNodeVector &rows, bool cascade)
{
    if (cascade)
        return;
    Deletion deletion;
    for (TVQCustomRowNode *row : rows)
        addRows(deletion, row, false);
    handOverAll(deletion);
}

void TVQDeleteOperator::handOverAll(Deletion &deletion)
{
    TVQRecordKeyLookup lookup;
    for (TVQCustomRowNode *row : qAsConst(deletion.rows))
        handOver(row, deletion, lookup);
}

// Children in the row's own table go to its prior surviving brother, else to its surviving
// parent, else to the top level; detail records go to the prior surviving row of the view,
// else to the surviving parent, else lose their master.
void TVQDeleteOperator::handOver(TVQCustomRowNode *row, Deletion &deletion,
                                 TVQRecordKeyLookup &lookup)
{
    const TVQViewNode *node = row->viewNode();
    const TVQRecord record = row->record();
    if (!node || record.isEmpty())
        return;
    if (hasParentKey(node)) {
        const TVQCustomRowNode *brother = priorSurvivor(row, deletion.rowSet, true);
        const TVQCustomRowNode *receiver = brother ? brother : parentSurvivor(row, deletion.rowSet);
        const QString keyName = keyNameOf(node);
        const QVector<TVQRecord> children =
            lookup.find(node->table(), node->parentKeyName(), record.value(keyName));
        for (const TVQRecord &child : children) {
            if (receiver)
                child.setValue(node->parentKeyName(), receiver->record().value(keyName));
            else
                child.setIsNull(node->parentKeyName(), true);
        }
        placeAfterOwnRows(receiver, node, children, deletion);
    }
    const TVQCustomRowNode *prior = priorSurvivor(row, deletion.rowSet, false);
    const TVQCustomRowNode *receiver = prior ? prior : parentSurvivor(row, deletion.rowSet);
    for (const TVQViewNode *detail : node->children()) {
        if (detail->detailKeyName().isEmpty() || detail->masterIndexName().isEmpty())
            continue;
        const QVector<TVQRecord> details =
            lookup.find(detail->table(), detail->detailKeyName(),
                        row->record().value(detail->masterIndexName()));
        for (const TVQRecord &record : details)
            setForeignKey(row, record, detail->detailKeyName(),
                          receiver ? receiver->record() : TVQRecord(), detail->masterIndexName());
        placeAfterOwnRows(receiver, detail, details, deletion);
    }
}

void TVQDeleteOperator::placeAfterOwnRows(const TVQCustomRowNode *receiver, const TVQViewNode *view,
                                          QVector<TVQRecord> records, Deletion &deletion)
{
    if (!receiver || records.isEmpty())
        return;
    const auto key = qMakePair(receiver, view);
    TVQRecord anchor = deletion.handedOver.value(key);
    for (int i = receiver->childCount() - 1; anchor.isEmpty() && i >= 0; --i) {
        const TVQCustomRowNode *child = receiver->childAt(i);
        if (child->viewNode() == view && !deletion.rowSet.contains(child))
            anchor = child->record();
    }
    std::sort(records.begin(), records.end(),
              [](const TVQRecord &a, const TVQRecord &b) { return a.recNo() < b.recNo(); });
    // A receiver without rows of its own keeps the records where they are.
    for (const TVQRecord &record : qAsConst(records)) {
        if (anchor.isEmpty())
            break;
        const int from = record.recNo();
        const int to = from < anchor.recNo() ? anchor.recNo() : anchor.recNo() + 1;
        if (from != to)
            record.table().moveRecord(from, to);
        anchor = record;
    }
    deletion.handedOver.insert(key, records.last());
}

void TVQDeleteOperator::setForeignKey(TVQCustomRowNode *row, const TVQRecord &detail,
                                      const QString &fieldName, const TVQRecord &receiver,
                                      const QString &receiverKeyName)
{
    if (!receiver.isEmpty()) {
        detail.setValue(fieldName, receiver.value(receiverKeyName));
        return;
    }
    bool handled = false;
    if (m_queryForeignKey)
        m_queryForeignKey->queryForeignKeyVal(row, detail, handled);
    if (!handled)
        detail.setIsNull(fieldName, true);
}
