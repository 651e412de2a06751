/*
 * Places a new record in a view relative to a row and fills the fields that tie it to its
 * surroundings. The public entries check first, then run a step inside runEdit; placeAtRow picks
 * the step from how the row's view relates to the target view. Most steps fill keys, choose an
 * index and end in finishInsert, which inherits foreign keys, applies configured values, calls the
 * before-insert handler, inserts the record and numbers it. Keys filled through fillWhenNull leave
 * values already in the record alone. While m_deferredOrders is set, tree groups are collected
 * there and numbered once at the end.
 */
#include "TVQInsertOperator.h"

#include "JXPData.h"
#include "TVQDataSource.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQParsedExpr.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQViewNode.h"
#include "XKQTr.h"

#include <QLocale>
#include <QScopeGuard>

namespace {

// The field takes the source's value, or null when the source's is null.
void copyField(const TVQRecord &record, const TVQRecord &source, int index)
{
    if (source.isNullAt(index))
        record.field(index).setIsNull(true);
    else
        record.setValueAt(index, source.valueAt(index));
}

// A null field takes the value; a set one keeps its own.
void fillWhenNull(const TVQRecord &record, const QString &field, const QVariant &value)
{
    // An empty field name is skipped, so callers may pass a key name without testing it first.
    if (!field.isEmpty() && record.isNull(field))
        record.setValue(field, value);
}

// The field that ties a detail record to its master: the foreign key, or, for a view linked by
// an expression, the first field the expression goes through.
int linkFieldIndex(const TVQViewNode *node)
{
    if (node->detailKeyField() >= 0)
        return node->detailKeyField();
    const TVQParsedExpr &link = node->detailKeyExpression();
    // -1 means there is no link field; callers test for >= 0 before they use the index on a
    // record.
    if (link.isEmpty() || link.fieldRefCount() == 0)
        return -1;
    const TVQFieldSchema field =
        tvqQueryInterface<TVQFieldSchema>(link.fieldRef(0).intf(), iidITVQFieldSchema());
    return field.isEmpty() ? -1 : field.fieldIndex();
}

void setOrder(const TVQRecord &record, const TVQFieldSchema &field, qint64 value)
{
    // Only a 64-bit field gets the full value. For other types it is narrowed to int, so the
    // numbers of one group have to stay within the int range.
    if (field.dataType() == tvq::dtInt64)
        record.setAsInt64(field.fieldName(), value);
    else
        record.setAsInteger(field.fieldName(), int(value));
}

// A flat table's order value plus a step, in the order field's own type: a float or decimal
// order keeps its fractions, so no record below the insert position moves.
QVariant orderValueOf(const TVQRecord &record, const TVQFieldSchema &field, int step = 0)
{
    const QString name = field.fieldName();
    // The type of the variant matters later: a double takes the fixed-point branch of
    // orderLiteral, an integer its toString. With step 1 a decimal 2.5 gives 3.5; read as an
    // integer it would lose the half.
    switch (field.dataType()) {
    case tvq::dtDouble:
    case tvq::dtDecimal:
        return record.asFloat(name) + step;
    case tvq::dtInt64:
        return record.asInt64(name) + step;
    default:
        return record.asInteger(name) + step;
    }
}

// A number as the expression language reads it: no exponent, no group separators.
QString orderLiteral(const QVariant &value)
{
    // The default text of a double may switch to an exponent, as in 1e+20. The 'f' format writes
    // the digits out, and the shortest precision gives 2.5 rather than 2.500000.
    if (value.type() == QVariant::Double)
        return QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return value.toString();
}

} // namespace

void TVQInsertOperator::addFieldValue(const QString &fieldName, const QString &expression)
{
    // Nothing is checked here: a wrong field name or a null expression raises in applyFieldValues
    // at the first insert. A field added twice is set twice, and the later expression wins.
    m_fieldValues.append({fieldName, expression});
}

// Without a row only a view without a parent key refuses a level: there is no row level to
// compare with, and the record is appended whatever the level.
QString TVQInsertOperator::insertError(const TVQView &view, TVQCustomRowNode *row, int level,
                                       bool before, bool option) const
{
    // With no data source, or no nodes under its root, there is nothing to compare with, so the
    // insert is allowed whatever the view and level.
    if (!dataSource() || dataSource()->rootNode()->childCount() == 0)
        return {};
    // Worked out early for the case without a row, but with a row it is reported only after the
    // tests on the node and on the relation of the views, whose messages come first.
    const QString crossLevelError =
        level != -1 && parentKeyIndexOfView(view) == -1
            ? QStringLiteral("There Is No Parent Key; Unable to Move at Cross Level")
            : QString();
    if (!row)
        return crossLevelError;
    if (!isRecordRow(row))
        return QStringLiteral("The current node illegal");
    const TVQViewNode *current = row->viewNode();
    const bool ownView = current && current->view() == view;
    // The insert makes sense only if the target view is the row's own view, its master, its detail
    // or its brother. These are the relations placeAtRow has a step for, so the two lists must be
    // kept in line.
    if (current && !ownView && !isMasterViewOf(view, current) && !isDetailViewOf(current, view) &&
        !isBrotherViewOf(current, view))
        return QStringLiteral("Inserted View Is Neither Current View nor Main View of Current View "
                              "nor Subview of Current View nor Brother View of Current View; "
                              "Unable to Insert");
    if (!crossLevelError.isEmpty())
        return crossLevelError;
    if (level != -1 && current) {
        if (ownView) {
            // A row at level 2 accepts level 2 (a brother) and level 3 (a child); 1 and 4 are
            // refused.
            const int own = row->record().level();
            if (level < own || level > own + 1)
                return QStringLiteral("Insert Only at Same and Lower Level, But Not at Higher "
                                      "Level and Cross-Level");
        } else if (isMasterViewOf(view, current)) {
            const TVQRecord master = masterRecordOf(view, row);
            const int masterLevel = master.isEmpty() ? -1 : master.level();
            // Without a master record only level 0 is accepted. With a master at level 1, levels
            // up to 2 pass, but 2 makes the new record a child of that master, and then the row
            // must have no prior brother in its view.
            if ((master.isEmpty() && level != 0) ||
                (!master.isEmpty() && level > masterLevel + 1) ||
                (!master.isEmpty() && level == masterLevel + 1 &&
                 priorBrother(current->view(), row)))
                return QStringLiteral("Invalid parent view insertion level.");
        } else if (isDetailViewOf(current, view)) {
            // Below a master row a detail has no level to choose, so anything but -1 is refused.
            // insertUnder passes -1 for views other than the row's own.
            return QStringLiteral("The subviews insert level illegal");
        }
    }
    // The data source's own reject rules come last and are asked only for a row with an index.
    if (row->index() != -1 && dataSource()->matchRejectInsert(row, view, before, option, level))
        return QStringLiteral("Not Allowed to Insert");
    return {};
}

bool TVQInsertOperator::canInsert(const TVQView &view, TVQCustomRowNode *row, int level,
                                  bool before, bool option) const
{
    if (!insertError(view, row, level, before, option).isEmpty())
        return false;
    // The handler is asked only once the built-in rules have passed, so it can forbid an insert
    // but cannot allow one they refuse.
    bool can = true;
    if (m_canInsert)
        m_canInsert->canInsert(view, row, before, can);
    return can;
}

void TVQInsertOperator::checkInsert(const TVQView &view, TVQCustomRowNode *row, int level,
                                    bool before, bool option) const
{
    // Applies the same rules as canInsert but raises their text, and does not ask the can-insert
    // handler.
    raiseWhenNotEmpty(insertError(view, row, level, before, option));
}

QString TVQInsertOperator::insertChildError(const TVQView &view, TVQCustomRowNode *row) const
{
    if (!isRecordRow(row) || !row->viewNode())
        return QStringLiteral("The current node illegal");
    const TVQViewNode *current = row->viewNode();
    const bool noParentKey = parentKeyIndexOfView(view) == -1;
    if (current->view() == view && noParentKey)
        return QStringLiteral("There Is No Parent Key at the Current View; Unable to Insert Child");
    if (isMasterViewOf(view, current) && noParentKey)
        return QStringLiteral("There Is No Parent key at Current View; Child Cannot Be Inserted");
    // Without a data source there are no reject rules to ask, and the child is accepted on the key
    // tests alone.
    if (dataSource() && dataSource()->matchRejectInsertChild(row, view, false, false))
        return QStringLiteral("Not Allowed to Insert Child");
    return {};
}

bool TVQInsertOperator::canInsertChild(const TVQView &view, TVQCustomRowNode *row, bool before,
                                       bool option) const
{
    if (!dataSource())
        return false;
    // Mirrors insertUnder: in the row's own view the new record would be a child, so the child
    // rules hold; in another view it is an ordinary insert at level -1.
    const QString error = viewOfRow(row) == view && !view.isEmpty()
                              ? insertChildError(view, row)
                              : insertError(view, row, -1, before, option);
    if (!error.isEmpty())
        return false;
    bool can = true;
    if (m_canInsertChild)
        m_canInsertChild->canInsertChild(view, row, before, can);
    return can;
}

void TVQInsertOperator::checkInsertChild(const TVQView &view, TVQCustomRowNode *row) const
{
    raiseWhenNotEmpty(insertChildError(view, row));
}

QString TVQInsertOperator::insertParentError(TVQCustomRowNode *row) const
{
    if (!isRecordRow(row) || !row->viewNode())
        return QStringLiteral("The current node illegal");
    if (!hasParentKey(row->viewNode()))
        return QStringLiteral("There Is No Parent Key at the Current View; Unable to Insert Child");
    // A new parent goes between the row and its present parent, so the row needs a parent key.
    // Only the key is tested: if it names a record that does not exist, the row passes, and
    // insertParent then makes the new record a top-level one.
    if (row->record().isNullAt(row->viewNode()->parentKeyField()))
        return QStringLiteral("Current Row Is Root Node, Parent Cannot Be Inserted");
    return {};
}

bool TVQInsertOperator::canInsertParent(TVQCustomRowNode *row, bool before) const
{
    if (!insertParentError(row).isEmpty())
        return false;
    bool can = true;
    if (m_canInsertParent)
        m_canInsertParent->canInsertParent(viewOfRow(row), row, before, can);
    return can;
}

void TVQInsertOperator::checkInsertParent(TVQCustomRowNode *row) const
{
    raiseWhenNotEmpty(insertParentError(row));
}

void TVQInsertOperator::checkInsertView(const TVQView &view) const
{
    if (!view.isEmpty() && view.table().tableKind() == tvq::tkPropTable)
        raiseTVQException(TVQ::tr("Not Allowed to Insert Record into Attribute Table"));
    // The steps use the result of viewNodeOf(view) without testing it, so a view without a node
    // has to be stopped here.
    if (!viewNodeOf(view))
        raiseTVQException(TVQ::tr("Invalid View. The View Is Not Available in the View Connector"));
}

TVQRecord TVQInsertOperator::insertRecord(const TVQView &view, TVQCustomRowNode *row,
                                          const TVQRecord &record, bool before, bool option,
                                          const QString &orderFieldName, int level)
{
    // The checks raise before runEdit is entered, so a refused insert starts no edit.
    checkInsertRecord(view, row, level, before, option);
    runEdit([&] { placeAtRow(view, row, record, before, option, level, orderFieldName); });
    // The handler is called after runEdit has returned, when the record is in place with its keys
    // and order number.
    sendAfterInsert(record);
    return record;
}

void TVQInsertOperator::checkInsertRecord(const TVQView &view, TVQCustomRowNode *row, int level,
                                          bool before, bool option) const
{
    checkInsertView(view);
    checkInsert(view, row, level, before, option);
}

// A view the check lets through always matches one of the relations; anything else is refused
// rather than reported as an insert that did not happen.
void TVQInsertOperator::placeAtRow(const TVQView &view, TVQCustomRowNode *row,
                                   const TVQRecord &record, bool before, bool option, int level,
                                   const QString &orderFieldName)
{
    // Without a row, or with a row that has no view node, the record is appended, and the data
    // source's current row rather than the given one supplies the foreign key.
    const TVQViewNode *current = row ? row->viewNode() : nullptr;
    if (!current)
        insertAppend(view, dataSource()->currentRowNode(), record, orderFieldName);
    else if (current->view() == view)
        insertAtRow(view, row, level, before, option, record, orderFieldName);
    else if (isBrotherViewOf(current, view))
        insertIntoBrotherView(view, row, level, before, option, record, orderFieldName);
    else if (isDetailViewOf(current, view))
        insertDetail(view, row, level, before, option, record, orderFieldName);
    else if (isMasterViewOf(view, current))
        insertIntoMasterView(view, row, level, before, option, record, orderFieldName);
    else
        raiseTVQException(TVQ::tr("This Operation Is Not Allowed"));
}

void TVQInsertOperator::sendAfterInsert(const TVQRecord &record) const
{
    if (m_afterInsert)
        m_afterInsert->afterInsert(record);
}

TVQRecord TVQInsertOperator::finishEntry(const TVQRecord &record)
{
    // In insert() the after-insert handler has already run and may have deleted the record. A
    // deleted record is not selected, but the command is still logged.
    if (!record.isDeleted())
        selectRecord(record);
    logCommand();
    return record;
}

TVQRecord TVQInsertOperator::insert(const TVQView &view, TVQCustomRowNode *row, bool before,
                                    bool option, int level, const QString &orderFieldName)
{
    // insertRecord checks the view again, but this check has to come before view.newRecord() in
    // the call below, so that no record is created for a view that is refused.
    checkInsertView(view);
    return finishEntry(
        insertRecord(view, row, view.newRecord(), before, option, orderFieldName, level));
}

TVQRecord TVQInsertOperator::insertUnder(const TVQView &view, TVQCustomRowNode *row, bool before,
                                         bool option, int level, const QString &orderFieldName)
{
    if (row && !view.isEmpty() && viewOfRow(row) == view)
        return insertChildRow(row, before, option, level, orderFieldName);
    // The level counts only within the row's own tree. For another view it is replaced by -1,
    // since insertError refuses any other level for a detail view.
    return insert(view, row, before, option, -1, orderFieldName);
}

TVQRecord TVQInsertOperator::insertChildRow(TVQCustomRowNode *row, bool before, bool option,
                                            int level, const QString &orderFieldName)
{
    Q_UNUSED(option)
    Q_UNUSED(level)
    checkRowNotNull(row);
    const TVQView view = viewOfRow(row);
    checkInsertChild(view, row);
    const TVQRecord record = view.newRecord();
    runEdit([&] { insertChild(row, before, record, orderFieldName); });
    // The order differs from insert(): here the record is selected and the command logged before
    // the after-insert handler runs.
    finishEntry(record);
    sendAfterInsert(record);
    return record;
}

TVQRecord TVQInsertOperator::insertParentRow(TVQCustomRowNode *row, bool before, bool option,
                                             const QString &orderFieldName)
{
    Q_UNUSED(option)
    checkRowNotNull(row);
    checkInsertParent(row);
    const TVQRecord record = viewOfRow(row).newRecord();
    // For a new parent, before does not choose a position: it arrives as includeRow and decides
    // whether the row itself goes under the new record or only its following brothers.
    runEdit([&] { insertParent(row, before, record, orderFieldName); });
    finishEntry(record);
    sendAfterInsert(record);
    return record;
}

int TVQInsertOperator::childPosition(const TVQView &view, const TVQCustomRowNode *row,
                                     bool first) const
{
    const TVQCustomRowNode *child =
        first ? firstChildOfView(view, row) : lastChildOfView(view, row);
    return child ? insertPosition(view, child->record(), first) : -1;
}

void TVQInsertOperator::insertAppend(const TVQView &view, TVQCustomRowNode *row,
                                     const TVQRecord &record, const QString &orderFieldName)
{
    const TVQViewNode *node = viewNodeOf(view);
    const QString foreignKey = node->detailKeyName();
    // The foreign key comes from the row's own key field if the row is in the same view, as both
    // share a master, or from the master's index field if the row is the master. Any other row
    // gives no key, and the field stays as it is.
    if (row && row->viewNode() && node->detailKeyField() >= 0) {
        if (row->viewNode() == node)
            fillWhenNull(record, foreignKey, row->record().value(foreignKey));
        else if (isDetailViewOf(row->viewNode(), view))
            fillWhenNull(record, foreignKey, row->record().value(node->masterIndexName()));
    }
    // The null row is also what the before-insert handler receives, so it must be ready for an
    // insert without one.
    finishInsert(view, nullptr, -1, record, orderFieldName);
}

void TVQInsertOperator::insertAtRow(const TVQView &view, TVQCustomRowNode *row, int level,
                                    bool before, bool option, const TVQRecord &record,
                                    const QString &orderFieldName)
{
    Q_UNUSED(option)
    if (!row) {
        finishInsert(view, nullptr, -1, record, orderFieldName);
        return;
    }
    insertNextTo(view, row, row->record(), level, before, record, orderFieldName);
}

void TVQInsertOperator::insertNextTo(const TVQView &view, TVQCustomRowNode *row,
                                     const TVQRecord &current, int level, bool before,
                                     const TVQRecord &record, const QString &orderFieldName)
{
    const TVQViewNode *node = viewNodeOf(view);
    const int link = linkFieldIndex(node);
    // Keeps the new record under the same master as its neighbour. It is done before the level is
    // looked at, as flat and tree views both need it, and a link the caller has set is kept.
    if (link >= 0 && record.isNullAt(link))
        copyField(record, current, link);
    // A view without a parent key has no levels, so only before decides the position and level is
    // ignored.
    if (!hasParentKey(node)) {
        finishInsert(view, row, insertPosition(view, current, before), record, orderFieldName);
        return;
    }
    // A brother of the reference record, which is the current one at its own level and the
    // nearest row before it at a higher level; one level deeper the first child.
    const QString parentKey = node->parentKeyName();
    const int own = current.level();
    TVQRecord reference;
    int index = -1;
    // With the current record at level 2, levels -1 and 2 give a brother of it, level 1 a brother
    // of the nearest level 1 row before it, and level 3 a child.
    if (level == -1 || level == own) {
        reference = current;
        index = insertPosition(view, current, before);
    } else if (level < own) {
        // Without a row, or with no row at that level, the record falls back to a brother of the
        // current one. With an ancestor found, it goes after that ancestor and before has no
        // effect.
        const TVQCustomRowNode *ancestor = row ? priorRowAtLevel(row, level) : nullptr;
        reference = ancestor ? ancestor->record() : current;
        index = ancestor ? insertPosition(view, reference, false)
                         : insertPosition(view, current, before);
    } else if (level == own + 1) {
        // The reference stays empty in this branch, so the block below does not run and the parent
        // key remains the current record's key.
        fillWhenNull(record, parentKey, current.value(keyNameOf(node)));
        index = insertPosition(view, current, false);
    }
    // A top-level reference has a null parent key; the new record's key is then left alone, which
    // makes it top-level too unless the caller has set one.
    if (!reference.isEmpty() && !reference.isNull(parentKey))
        fillWhenNull(record, parentKey, reference.value(parentKey));
    finishInsert(view, row, index, record, orderFieldName);
}

void TVQInsertOperator::insertIntoBrotherView(const TVQView &view, TVQCustomRowNode *row, int level,
                                              bool before, bool option, const TVQRecord &record,
                                              const QString &orderFieldName)
{
    Q_UNUSED(level)
    Q_UNUSED(option)
    const TVQViewNode *node = viewNodeOf(view);
    const int count = view.recordCount();
    // The position is an end of the whole view, not a place near the row: in a view of 5 records
    // before gives 0 and otherwise 5, while an empty view gives -1, an append.
    const int index = count == 0 ? -1 : (before ? 0 : count);
    const TVQViewNode *current = row->viewNode();
    const QString parentKey = node->parentKeyName();
    // A parent key refers to records of its own table, so it can be copied only between two views
    // that show the same table and both have such a key.
    if (current->table() == node->table() && hasParentKey(current) && hasParentKey(node) &&
        !row->record().isNull(parentKey))
        fillWhenNull(record, parentKey, row->record().value(parentKey));
    const TVQCustomRowNode *parent = row->parent();
    // Brother views hang under the same master row, so its primary key serves as the foreign key.
    // A property table as master gives none.
    if (current->master() && current->master()->table().tableKind() != tvq::tkPropTable && parent &&
        parent->viewNode() && node->detailKeyField() >= 0)
        fillWhenNull(record, node->detailKeyName(), parent->record().primaryKeyValue());
    finishInsert(view, row, index, record, orderFieldName);
}

// The new master record takes over the row (with before) and its later brothers, each with the
// rows of its view below it. Under a master row it follows that row; at the top level it
// follows the row's master record, as its brother, and gets no order number.
void TVQInsertOperator::insertIntoMasterView(const TVQView &view, TVQCustomRowNode *row, int level,
                                             bool before, bool option, const TVQRecord &record,
                                             const QString &orderFieldName)
{
    const TVQViewNode *detail = row->viewNode();
    // The rows are collected before the insert, while they still hang where they are; their keys
    // are changed only at the end.
    const TVQCustomRowNodeVector moved = brothersWithDescendants(row, before);
    TVQCustomRowNode *parent = row->parent();
    // Only a row of the master view is a place for a master record: a detail row's parent may
    // be a row of its own tree.
    if (parent && parent->viewNode() && parent->viewNode()->view() == view) {
        insertAtRow(view, parent, level, false, option, record, orderFieldName);
    } else {
        const TVQRecord master = masterRecordOf(view, row);
        // With no master record above the row, the new one goes to the top of the master view, at
        // 0.
        const int position = master.isEmpty() ? 0 : insertPosition(view, master, false);
        const TVQViewNode *masterNode = viewNodeOf(view);
        if (!master.isEmpty() && hasParentKey(masterNode)) {
            const QString parentKey = masterNode->parentKeyName();
            fillWhenNull(record, parentKey, master.value(parentKey));
        }
        // placeRecord rather than finishInsert, so foreign keys and field values are filled but
        // assignOrderNumber is not reached.
        placeRecord(view, row, position, record);
    }
    // Read only now, because the configured field values or the before-insert handler may have set
    // the field during placeRecord. Changing the detail key of each collected row is what moves it
    // under the new master.
    const QString masterKey = record.asString(detail->masterIndexName());
    for (const TVQCustomRowNode *moving : moved)
        moving->record().setAsString(detail->detailKeyName(), masterKey);
}

void TVQInsertOperator::insertDetail(const TVQView &view, TVQCustomRowNode *row, int level,
                                     bool before, bool option, const TVQRecord &record,
                                     const QString &orderFieldName)
{
    Q_UNUSED(level)
    Q_UNUSED(option)
    const TVQViewNode *node = viewNodeOf(view);
    if (node->detailKeyField() >= 0) {
        fillWhenNull(record, node->detailKeyName(), row->record().value(node->masterIndexName()));
    } else if (const int link = linkFieldIndex(node); link >= 0) {
        // Linked by an expression: the new record goes the way its neighbour detail goes.
        const TVQCustomRowNode *neighbour =
            before ? firstChildOfView(view, row) : lastChildOfView(view, row);
        // Without a neighbour there is nothing to copy, and the link field keeps what the caller
        // gave it.
        if (neighbour)
            copyField(record, neighbour->record(), link);
    }
    finishInsert(view, row, childPosition(view, row, before), record, orderFieldName);
}

// A child takes every foreign key of its parent, then the parent's key as its parent key.
void TVQInsertOperator::insertChild(TVQCustomRowNode *row, bool before, const TVQRecord &record,
                                    const QString &orderFieldName)
{
    const TVQViewNode *node = row->viewNode();
    const TVQView view = node->view();
    const TVQRecord parent = row->record();
    const TVQFieldSchemas fields = node->table().tableSchema().fieldSchemas();
    for (int i = 0; i < fields.count(); ++i) {
        // Here copyField overwrites, with null too, so a value the caller set in a foreign key
        // does not survive.
        if (fields.item(i).fieldKind() == tvq::fkForeignKey)
            copyField(record, parent, i);
    }
    // Must follow the loop: if the parent key is itself a foreign key, the loop has just copied
    // the parent's own value into it, which would make the record a brother of the row instead of
    // its child.
    record.setValue(node->parentKeyName(), parent.value(keyNameOf(node)));
    finishInsert(view, row, childPosition(view, row, before), record, orderFieldName);
}

// The new record becomes the next brother of the row's parent and the parent of the row's
// following brothers (and of the row itself when asked). Above a top-level parent, or with no
// parent record at all, the new record is a top-level record: its parent key stays null.
void TVQInsertOperator::insertParent(TVQCustomRowNode *row, bool includeRow,
                                     const TVQRecord &record, const QString &orderFieldName)
{
    const TVQViewNode *node = row->viewNode();
    const TVQView view = node->view();
    const TVQRecord current = row->record();
    if (node->detailKeyField() >= 0)
        copyField(record, current, node->detailKeyField());
    const QString parentKey = node->parentKeyName();
    // The result is empty both for a null key and for a key that finds no record; the two cases
    // are handled alike below.
    const TVQRecord parent = current.isNull(parentKey)
                                 ? TVQRecord()
                                 : node->table().findRecordByKey(current.value(parentKey));
    if (parent.isEmpty() || parent.isNull(parentKey))
        record.setIsNull(parentKey, true);
    else
        record.setValue(parentKey, parent.value(parentKey));
    // Collected while the rows are still children of the old parent. If A has the children B, C
    // and D and the row is C, D goes under the new record, C as well with includeRow, and B stays
    // under A.
    const TVQCustomRowNodeVector adopted = brothersFrom(row, includeRow);
    const TVQCustomRowNode *parentRow = parentOfView(view, row);
    const int index = parentRow ? insertPosition(view, parentRow->record(), false) : -1;
    // The key is read in the callback, after the insert, so that the children get the value the
    // record really has once field values and the handler have run.
    finishInsert(view, row, index, record, orderFieldName, [&] {
        const QVariant key = record.value(keyNameOf(node));
        for (const TVQCustomRowNode *child : adopted)
            child->record().setValue(parentKey, key);
    });
}

void TVQInsertOperator::finishInsert(const TVQView &view, TVQCustomRowNode *row, int index,
                                     const TVQRecord &record, const QString &orderFieldName,
                                     const std::function<void()> &afterInsert)
{
    placeRecord(view, row, index, record);
    if (afterInsert)
        afterInsert();
    // Numbering comes last because it counts records: the brothers are selected from the table and
    // the neighbours read from the view, and both have to contain the new record.
    assignOrderNumber(view, record, index, orderFieldName);
}

void TVQInsertOperator::placeRecord(const TVQView &view, TVQCustomRowNode *row, int index,
                                    const TVQRecord &record) const
{
    // Inherited keys come first, so that the expressions evaluated next can read them and a
    // configured value can replace them. Both are done before the record enters the view.
    inheritForeignKeys(view, record);
    applyFieldValues(record, row);
    view.insertRecord(index, record);
}

void TVQInsertOperator::inheritForeignKeys(const TVQView &view, const TVQRecord &record) const
{
    const TVQViewNode *node = viewNodeOf(view);
    if (!node || !node->master())
        return;
    const int foreignKey = node->detailKeyField();
    // Without a foreign key value there is no master to look up, so the steps have to fill that
    // key before placeRecord is called.
    if (foreignKey < 0 || record.isNullAt(foreignKey))
        return;
    const TVQTable masterTable = node->master()->table();
    const TVQRecord master =
        masterTable.locate(node->masterIndexName(), record.valueAt(foreignKey));
    if (master.isEmpty())
        return;
    const TVQTableSchema masterSchema = masterTable.tableSchema();
    const TVQTableSchema ownSchema = node->table().tableSchema();
    const TVQFieldSchemas fields = ownSchema.fieldSchemas();
    for (int i = 0; i < fields.count(); ++i) {
        const TVQFieldSchema field = fields.item(i);
        if (field.fieldKind() != tvq::fkForeignKey)
            continue;
        const QString third = TVQForeignKeyFieldSchema::from(field).masterTableName();
        // Links to the master's table and to the record's own table are skipped: they say which
        // master and which parent the record has, and the steps have dealt with them already.
        if (masterSchema.testTableName(third) || ownSchema.testTableName(third))
            continue;
        const TVQForeignKeyFieldSchema link = masterSchema.foreignKeyTo(third);
        // For example, an order line with its own key to the customers gets the customer of its
        // order. If the order has no such link or it is null, the line's key stays as it is.
        if (link.isEmpty() || master.isNull(link.fieldName()))
            continue;
        // Only the first key to that table takes the master's link: a second key to it has a
        // meaning of its own that the master's single link does not give.
        fillWhenNull(record, ownSchema.foreignKeyTo(third).fieldName(),
                     master.value(link.fieldName()));
    }
}

void TVQInsertOperator::applyFieldValues(const TVQRecord &record, TVQCustomRowNode *row) const
{
    for (const auto &pair : m_fieldValues) {
        if (record.findField(pair.first).isEmpty())
            raiseTVQException(TVQ::tr("The field name [%1] is invalid").arg(pair.first));
        // Only a null string is refused; an empty one that is not null goes on to be evaluated.
        if (pair.second.isNull())
            raiseTVQException(TVQ::tr("[%1.FieldValues] Field name [%2] is null value.")
                                  .arg(record.table().tableName(), pair.first));
        // Values are set one by one, so a later expression can use an earlier result: once A is 5,
        // an expression for B that adds 1 to A gives 6. It also overwrites any key filled before.
        record.setValue(pair.first, record.evaluate(pair.second).value());
    }
    // The handler runs after the field values and so has the last word on the record before it is
    // inserted. The row may be null.
    if (m_beforeInsert)
        m_beforeInsert->beforeInsertEvent(record, row);
}

void TVQInsertOperator::numberBrothers(const BrotherGroup &group)
{
    const TVQRecordList brothers = group.table.selectRecords(group.filter);
    // The whole group is renumbered from 1, which also closes gaps: brothers numbered 1, 2 and 5
    // become 1, 2 and 3.
    for (int i = 0; i < brothers.count(); ++i)
        setOrder(brothers.record(i), group.order, i + 1);
}

void TVQInsertOperator::runWithOrdersDeferred(const std::function<void()> &step)
{
    QHash<QString, BrotherGroup> groups;
    m_deferredOrders = &groups;
    // The member points to a local hash, so it must be cleared even when the step throws. In that
    // case the collected groups are dropped without being numbered.
    const auto stopDeferring = qScopeGuard([this] { m_deferredOrders = nullptr; });
    step();
    // Cleared before the loop as well, so that nothing can add to the hash while it is being
    // walked.
    m_deferredOrders = nullptr;
    for (const BrotherGroup &group : qAsConst(groups))
        numberBrothers(group);
}

// In a tree table the new record's brothers are numbered 1..n in table order; in a flat table
// the records from the insert position on move up by one and the new record takes the freed
// number; an appended record follows the last one.
void TVQInsertOperator::assignOrderNumber(const TVQView &view, const TVQRecord &record, int index,
                                          const QString &orderFieldName) const
{
    const TVQTable table = view.table();
    const TVQTableSchema schema = table.tableSchema();
    const TVQFieldSchemas fields = schema.fieldSchemas();
    const int orderIndex = fields.indexOf(orderField(orderFieldName));
    // A table without the order field is not numbered, and that is no error.
    if (orderIndex == -1)
        return;
    const TVQFieldSchema order = fields.item(orderIndex);
    const QString name = order.fieldName();
    // A foreign key of the table to itself is what marks it as a tree.
    const TVQForeignKeyFieldSchema parentKey = schema.foreignKeyTo(table.tableName());
    if (!parentKey.isEmpty()) {
        const QString key = parentKey.fieldName();
        const TVQRecord parent = record.isNull(key) ? TVQRecord() : record.masterRecord(key);
        // The filter picks the brothers: all records with a null parent key, or those whose key
        // equals the parent's id, such as 7.
        const QString filter = parent.isEmpty()
                                   ? QStringLiteral("IsNull(%1)").arg(key)
                                   : QStringLiteral("%1 = %2").arg(key).arg(parent.id());
        if (m_deferredOrders) {
            // Table, order field and filter together name the group, so ten records inserted under
            // one parent leave one entry and cause one numbering. The filter is run at the end and
            // then finds all ten.
            m_deferredOrders->insert(table.tableName() + QLatin1Char('|') + name +
                                         QLatin1Char('|') + filter,
                                     {table, order, filter});
            return;
        }
        numberBrothers({table, order, filter});
        return;
    }
    view.touch();
    // The count includes the new record, so count - 1 is the last place and an index below it
    // means that records follow.
    const int count = view.recordCount();
    if (index != -1 && index < count - 1) {
        // The record that stood at the index is now one further on. Inserting at 1 among the
        // orders 1, 2, 3 frees 2: the old 2 and 3 become 3 and 4. At 0 the value is fixed at 0, so
        // all three move up and the new record gets 0.
        const QVariant freed =
            index >= 1 ? orderValueOf(view.record(index + 1), order) : QVariant(0);
        // The statement names the table, not the view, so records that the view does not show move
        // up as well and keep their place among the others.
        table.executeUpdate(QStringLiteral("Update %1 Set %2 = %3 + 1 Where %4 >= %5")
                                .arg(table.tableName(), name, name, name, orderLiteral(freed)));
        // Set only after the update; otherwise the new record would meet the condition itself and
        // be moved up too.
        record.setValue(name, freed);
        return;
    }
    // The new record is the last, so count - 2 is the one before it: after an order of 3 it gets
    // 4, after a decimal 2.5 it gets 3.5. The first record of a view gets 1.
    record.setValue(name, count < 2 ? QVariant(1) : orderValueOf(view.record(count - 2), order, 1));
}
