#include "TVQInsertOperator.h"

#include "JXPData.h"
#include "TVQDataSource.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQViewNode.h"
#include "XKQTr.h"

#include <QScopeGuard>

namespace {

// The field takes the source's value, or null when the source's is null.
void copyField(const TVQRecord &record, const TVQRecord &source, const QString &field)
{
    if (source.isNull(field))
        record.setIsNull(field, true);
    else
        record.setValue(field, source.value(field));
}

// A null field takes the source's value; a set one keeps its own.
void fillWhenNull(const TVQRecord &record, const QString &field, const QVariant &value)
{
    if (!field.isEmpty() && record.isNull(field))
        record.setValue(field, value);
}

bool isBrotherView(const TVQViewNode *a, const TVQViewNode *b)
{
    return a != b && a->master() == b->master();
}

TVQRecord masterRecordOf(const TVQCustomRowNode *row)
{
    const QString key = row->viewNode()->detailKeyName();
    const TVQRecord record = row->record();
    return key.isEmpty() || record.isNull(key) ? TVQRecord() : record.masterRecord(key);
}

void setOrder(const TVQRecord &record, const TVQFieldSchema &field, qint64 value)
{
    if (field.dataType() == tvq::dtInt64)
        record.setAsInt64(field.fieldName(), value);
    else
        record.setAsInteger(field.fieldName(), int(value));
}

} // namespace

void TVQInsertOperator::addFieldValue(const QString &fieldName, const QString &expression)
{
    m_fieldValues.append({fieldName, expression});
}

const TVQViewNode *TVQInsertOperator::viewNodeOf(const TVQView &view) const
{
    return dataSource() ? dataSource()->viewNodeOfView(view) : nullptr;
}

// Without a row there is no level to compare with: the record is appended whatever the level.
QString TVQInsertOperator::insertError(const TVQView &view, TVQCustomRowNode *row, int level,
                                       bool before, bool option) const
{
    Q_UNUSED(before)
    Q_UNUSED(option)
    if (!dataSource() || dataSource()->rootNode()->childCount() == 0 || !row)
        return {};
    if (!isRecordRow(row))
        return QStringLiteral("The current node illegal");
    const TVQViewNode *target = viewNodeOf(view);
    const TVQViewNode *current = row->viewNode();
    if (current && target != current &&
        !(target && (current->master() == target || target->master() == current ||
                     isBrotherView(target, current))))
        return QStringLiteral("Inserted View Is Neither Current View nor Main View of Current View "
                              "nor Subview of Current View nor Brother View of Current View; "
                              "Unable to Insert");
    if (level != -1 && current) {
        if (!target || target->parentKeyName().isEmpty())
            return QStringLiteral("There Is No Parent Key; Unable to Move at Cross Level");
        if (target == current) {
            const int own = row->record().level(current->parentKeyName());
            if (level < own || level > own + 1)
                return QStringLiteral("Insert Only at Same and Lower Level, But Not at Higher "
                                      "Level and Cross-Level");
        } else if (current->master() == target) {
            const TVQRecord master = masterRecordOf(row);
            const int masterLevel = master.isEmpty() ? -1 : master.level(target->parentKeyName());
            if ((master.isEmpty() && level != 0) ||
                (!master.isEmpty() && level > masterLevel + 1) ||
                (!master.isEmpty() && level == masterLevel + 1 && priorBrother(row)))
                return QStringLiteral("Invalid parent view insertion level.");
        } else if (target->master() == current) {
            return QStringLiteral("The subviews insert level illegal");
        }
    }
    if (row->index() != -1 && dataSource()->matchRejectInsert(row, view))
        return QStringLiteral("Not Allowed to Insert");
    return {};
}

bool TVQInsertOperator::canInsert(const TVQView &view, TVQCustomRowNode *row, int level,
                                  bool before, bool option) const
{
    if (!insertError(view, row, level, before, option).isEmpty())
        return false;
    bool can = true;
    if (m_canInsert)
        m_canInsert->canInsert(view, row, before, can);
    return can;
}

void TVQInsertOperator::checkInsert(const TVQView &view, TVQCustomRowNode *row, int level,
                                    bool before, bool option) const
{
    raiseWhenNotEmpty(insertError(view, row, level, before, option));
}

QString TVQInsertOperator::insertChildError(const TVQView &view, TVQCustomRowNode *row) const
{
    if (!isRecordRow(row) || !row->viewNode())
        return QStringLiteral("The current node illegal");
    const TVQViewNode *target = viewNodeOf(view);
    const TVQViewNode *current = row->viewNode();
    const bool noParentKey = !target || target->parentKeyName().isEmpty();
    if (target == current && noParentKey)
        return QStringLiteral("There Is No Parent Key at the Current View; Unable to Insert Child");
    if (current->master() == target && noParentKey)
        return QStringLiteral("There Is No Parent key at Current View; Child Cannot Be Inserted");
    if (dataSource() && dataSource()->matchRejectInsertChild(row, view))
        return QStringLiteral("Not Allowed to Insert Child");
    return {};
}

bool TVQInsertOperator::canInsertChild(const TVQView &view, TVQCustomRowNode *row, bool before,
                                       bool option) const
{
    if (!dataSource())
        return false;
    const bool ownView = row && row->viewNode() && viewNodeOf(view) == row->viewNode();
    const QString error =
        ownView ? insertChildError(view, row) : insertError(view, row, -1, before, option);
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
    const QString parentKey = row->viewNode()->parentKeyName();
    if (parentKey.isEmpty())
        return QStringLiteral("There Is No Parent Key at the Current View; Unable to Insert Child");
    if (row->record().isNull(parentKey))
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
    if (view.isEmpty() || !viewNodeOf(view))
        raiseTVQException(TVQ::tr("Invalid View. The View Is Not Available in the View Connector"));
}

TVQRecord TVQInsertOperator::insertRecord(const TVQView &view, TVQCustomRowNode *row,
                                          const TVQRecord &record, bool before, bool option,
                                          const QString &orderFieldName, int level)
{
    checkInsertRecord(view, row, level, before, option);
    runEdit([&] { placeAtRow(view, row, record, before, level, orderFieldName); });
    sendAfterInsert(record);
    return record;
}

void TVQInsertOperator::checkInsertRecord(const TVQView &view, TVQCustomRowNode *row, int level,
                                          bool before, bool option) const
{
    checkInsertView(view);
    checkInsert(view, row, level, before, option);
}

void TVQInsertOperator::placeAtRow(const TVQView &view, TVQCustomRowNode *row,
                                   const TVQRecord &record, bool before, int level,
                                   const QString &orderFieldName)
{
    const TVQViewNode *target = viewNodeOf(view);
    const TVQViewNode *current = row ? row->viewNode() : nullptr;
    if (!current)
        insertAppend(target, dataSource()->currentRowNode(), record, orderFieldName);
    else if (current == target)
        insertAtRow(target, row, level, before, record, orderFieldName);
    else if (isBrotherView(target, current))
        insertIntoBrotherView(target, row, before, record, orderFieldName);
    else if (target->master() == current)
        insertDetail(target, row, before, record, orderFieldName);
    else if (current->master() == target)
        insertIntoMasterView(target, row, level, before, record, orderFieldName);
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
    if (!record.isDeleted())
        selectRecord(record);
    logCommand();
    return record;
}

TVQRecord TVQInsertOperator::insert(const TVQView &view, TVQCustomRowNode *row, bool before,
                                    bool option, int level, const QString &orderFieldName)
{
    checkInsertView(view);
    return finishEntry(
        insertRecord(view, row, view.newRecord(), before, option, orderFieldName, level));
}

TVQRecord TVQInsertOperator::insertUnder(const TVQView &view, TVQCustomRowNode *row, bool before,
                                         bool option, int level, const QString &orderFieldName)
{
    Q_UNUSED(level)
    if (row && row->viewNode() && viewNodeOf(view) == row->viewNode())
        return insertChildRow(row, before, orderFieldName);
    return insert(view, row, before, option, -1, orderFieldName);
}

TVQRecord TVQInsertOperator::insertChildRow(TVQCustomRowNode *row, bool before,
                                            const QString &orderFieldName)
{
    checkRecordRow(row);
    const TVQView view = viewOfRow(row);
    checkInsertChild(view, row);
    const TVQRecord record = view.newRecord();
    runEdit([&] { insertChild(row, before, record, orderFieldName); });
    finishEntry(record);
    sendAfterInsert(record);
    return record;
}

TVQRecord TVQInsertOperator::insertParentRow(TVQCustomRowNode *row, bool before,
                                             const QString &orderFieldName)
{
    checkRecordRow(row);
    checkInsertParent(row);
    const TVQRecord record = viewOfRow(row).newRecord();
    runEdit([&] { insertParent(row, before, record, orderFieldName); });
    finishEntry(record);
    sendAfterInsert(record);
    return record;
}

int TVQInsertOperator::insertPosition(const TVQViewNode *node, const TVQRecord &next,
                                      bool before) const
{
    const int index = node->viewIsTable() ? next.recNo() : node->view().indexOf(next);
    if (index < 0)
        return -1;
    return before ? index : index + 1;
}

int TVQInsertOperator::childPosition(const TVQViewNode *node, const TVQCustomRowNode *row,
                                     bool first) const
{
    const TVQCustomRowNode *child =
        first ? firstChildOfView(node, row) : lastChildOfView(node, row);
    return child ? insertPosition(node, child->record(), first) : -1;
}

void TVQInsertOperator::insertAppend(const TVQViewNode *node, const TVQCustomRowNode *row,
                                     const TVQRecord &record, const QString &orderFieldName)
{
    const QString foreignKey = node->detailKeyName();
    if (row && row->viewNode() && !foreignKey.isEmpty()) {
        if (row->viewNode() == node)
            fillWhenNull(record, foreignKey, row->record().value(foreignKey));
        else if (node->master() == row->viewNode())
            fillWhenNull(record, foreignKey, row->record().value(node->masterIndexName()));
    }
    finishInsert(node, nullptr, -1, record, orderFieldName);
}

void TVQInsertOperator::insertAtRow(const TVQViewNode *node, const TVQCustomRowNode *row, int level,
                                    bool before, const TVQRecord &record,
                                    const QString &orderFieldName)
{
    insertNextTo(node, row, row->record(), level, before, record, orderFieldName);
}

void TVQInsertOperator::insertNextTo(const TVQViewNode *node, const TVQCustomRowNode *row,
                                     const TVQRecord &current, int level, bool before,
                                     const TVQRecord &record, const QString &orderFieldName)
{
    const QString foreignKey = node->detailKeyName();
    if (!foreignKey.isEmpty() && record.isNull(foreignKey))
        copyField(record, current, foreignKey);
    const QString parentKey = node->parentKeyName();
    if (parentKey.isEmpty()) {
        finishInsert(node, row, insertPosition(node, current, before), record, orderFieldName);
        return;
    }
    // The check allows the row's own level (a brother) and one deeper (its first child).
    const bool asChild = level != -1 && level == current.level(parentKey) + 1;
    const int index = insertPosition(node, current, before && !asChild);
    if (asChild)
        fillWhenNull(record, parentKey, current.value(keyNameOf(node)));
    else if (!current.isNull(parentKey))
        fillWhenNull(record, parentKey, current.value(parentKey));
    finishInsert(node, row, index, record, orderFieldName);
}

void TVQInsertOperator::insertIntoBrotherView(const TVQViewNode *node, const TVQCustomRowNode *row,
                                              bool before, const TVQRecord &record,
                                              const QString &orderFieldName)
{
    const int count = node->view().recordCount();
    const int index = count == 0 ? -1 : (before ? 0 : count);
    const TVQViewNode *current = row->viewNode();
    const QString parentKey = node->parentKeyName();
    if (current->table() == node->table() && !current->parentKeyName().isEmpty() &&
        !parentKey.isEmpty() && !row->record().isNull(parentKey))
        fillWhenNull(record, parentKey, row->record().value(parentKey));
    const TVQCustomRowNode *parent = row->parent();
    if (current->master() && current->master()->table().tableKind() != tvq::tkPropTable && parent &&
        parent->viewNode())
        fillWhenNull(record, node->detailKeyName(), parent->record().primaryKeyValue());
    finishInsert(node, row, index, record, orderFieldName);
}

// The new master record takes over the row (with before) and its later brothers, each with the
// rows of its view below it. Under a master row it follows that row; at the top level it
// follows the row's master record, as its brother, and gets no order number.
void TVQInsertOperator::insertIntoMasterView(const TVQViewNode *node, const TVQCustomRowNode *row,
                                             int level, bool before, const TVQRecord &record,
                                             const QString &orderFieldName)
{
    const TVQViewNode *detail = row->viewNode();
    TVQCustomRowNodeVector moved;
    if (before)
        moved.append(const_cast<TVQCustomRowNode *>(row));
    for (TVQCustomRowNode *next = nextBrother(row); next; next = nextBrother(next))
        moved.append(next);
    moved = withDescendants(moved, true);
    const TVQCustomRowNode *parent = row->parent();
    if (parent && parent->viewNode() == node) {
        insertAtRow(node, parent, level, false, record, orderFieldName);
    } else {
        const TVQRecord master = masterRecordOf(row);
        const int position = master.isEmpty() ? 0 : insertPosition(node, master, false);
        const QString parentKey = node->parentKeyName();
        if (!master.isEmpty() && !parentKey.isEmpty())
            fillWhenNull(record, parentKey, master.value(parentKey));
        placeRecord(node, row, position, record);
    }
    const QString masterKey = record.asString(detail->masterIndexName());
    for (const TVQCustomRowNode *moving : moved) {
        if (moving->viewNode() == detail)
            moving->record().setAsString(detail->detailKeyName(), masterKey);
    }
}

void TVQInsertOperator::insertDetail(const TVQViewNode *node, const TVQCustomRowNode *row,
                                     bool before, const TVQRecord &record,
                                     const QString &orderFieldName)
{
    fillWhenNull(record, node->detailKeyName(), row->record().value(node->masterIndexName()));
    finishInsert(node, row, childPosition(node, row, before), record, orderFieldName);
}

// A child takes every foreign key of its parent, then the parent's key as its parent key.
void TVQInsertOperator::insertChild(const TVQCustomRowNode *row, bool before,
                                    const TVQRecord &record, const QString &orderFieldName)
{
    const TVQViewNode *node = row->viewNode();
    const TVQRecord parent = row->record();
    const TVQFieldSchemas fields = node->table().tableSchema().fieldSchemas();
    for (int i = 0; i < fields.count(); ++i) {
        if (fields.item(i).fieldKind() == tvq::fkForeignKey)
            copyField(record, parent, fields.item(i).fieldName());
    }
    record.setValue(node->parentKeyName(), parent.value(keyNameOf(node)));
    finishInsert(node, row, childPosition(node, row, before), record, orderFieldName);
}

// The new record becomes the next brother of the row's parent and the parent of the row's
// following brothers (and of the row itself when asked). Above a top-level parent, or with no
// parent record at all, the new record is a top-level record: its parent key stays null.
void TVQInsertOperator::insertParent(const TVQCustomRowNode *row, bool includeRow,
                                     const TVQRecord &record, const QString &orderFieldName)
{
    const TVQViewNode *node = row->viewNode();
    const TVQRecord current = row->record();
    if (!node->detailKeyName().isEmpty())
        copyField(record, current, node->detailKeyName());
    const QString parentKey = node->parentKeyName();
    const TVQRecord parent = current.isNull(parentKey)
                                 ? TVQRecord()
                                 : node->table().findRecordByKey(current.value(parentKey));
    if (parent.isEmpty() || parent.isNull(parentKey))
        record.setIsNull(parentKey, true);
    else
        record.setValue(parentKey, parent.value(parentKey));
    TVQCustomRowNodeVector adopted;
    if (includeRow)
        adopted.append(const_cast<TVQCustomRowNode *>(row));
    for (TVQCustomRowNode *next = nextBrother(row); next; next = nextBrother(next))
        adopted.append(next);
    const TVQCustomRowNode *parentRow = row->parent();
    const int index = parentRow && parentRow->viewNode() == node
                          ? insertPosition(node, parentRow->record(), false)
                          : -1;
    finishInsert(node, row, index, record, orderFieldName, [&] {
        const QVariant key = record.value(keyNameOf(node));
        for (const TVQCustomRowNode *child : adopted)
            child->record().setValue(parentKey, key);
    });
}

void TVQInsertOperator::finishInsert(const TVQViewNode *node, const TVQCustomRowNode *row,
                                     int index, const TVQRecord &record,
                                     const QString &orderFieldName,
                                     const std::function<void()> &afterInsert)
{
    placeRecord(node, row, index, record);
    if (afterInsert)
        afterInsert();
    assignOrderNumber(node, record, index, orderFieldName);
}

void TVQInsertOperator::placeRecord(const TVQViewNode *node, const TVQCustomRowNode *row, int index,
                                    const TVQRecord &record) const
{
    inheritForeignKeys(node, record);
    applyFieldValues(record, const_cast<TVQCustomRowNode *>(row));
    node->view().insertRecord(index, record);
}

void TVQInsertOperator::inheritForeignKeys(const TVQViewNode *node, const TVQRecord &record)
{
    const QString foreignKey = node->detailKeyName();
    if (!node->master() || foreignKey.isEmpty() || record.isNull(foreignKey))
        return;
    const TVQTable masterTable = node->master()->table();
    const TVQRecord master = masterTable.locate(node->masterIndexName(), record.value(foreignKey));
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
        if (masterSchema.testTableName(third) || ownSchema.testTableName(third))
            continue;
        const TVQForeignKeyFieldSchema link = masterSchema.foreignKeyTo(third);
        if (link.isEmpty() || master.isNull(link.fieldName()))
            continue;
        fillWhenNull(record, field.fieldName(), master.value(link.fieldName()));
    }
}

void TVQInsertOperator::applyFieldValues(const TVQRecord &record, TVQCustomRowNode *row) const
{
    for (const auto &pair : m_fieldValues) {
        if (record.findField(pair.first).isEmpty())
            raiseTVQException(TVQ::tr("The field name [%1] is invalid").arg(pair.first));
        if (pair.second.isNull())
            raiseTVQException(TVQ::tr("[%1.FieldValues] Field name [%2] is null value.")
                                  .arg(record.table().tableName(), pair.first));
        record.setValue(pair.first, record.evaluate(pair.second).value());
    }
    if (m_beforeInsert)
        m_beforeInsert->beforeInsertEvent(record, row);
}

void TVQInsertOperator::numberBrothers(const BrotherGroup &group)
{
    const TVQRecordList brothers = group.table.selectRecords(group.filter);
    for (int i = 0; i < brothers.count(); ++i)
        setOrder(brothers.record(i), group.order, i + 1);
}

void TVQInsertOperator::runWithOrdersDeferred(const std::function<void()> &step)
{
    QHash<QString, BrotherGroup> groups;
    m_deferredOrders = &groups;
    const auto stopDeferring = qScopeGuard([this] { m_deferredOrders = nullptr; });
    step();
    m_deferredOrders = nullptr;
    for (const BrotherGroup &group : qAsConst(groups))
        numberBrothers(group);
}

// In a tree table the new record's brothers are numbered 1..n in table order; in a flat table
// the records from the insert position on move up by one and the new record takes the freed
// number; an appended record follows the last one.
void TVQInsertOperator::assignOrderNumber(const TVQViewNode *node, const TVQRecord &record,
                                          int index, const QString &orderFieldName) const
{
    const TVQTable table = node->table();
    const TVQTableSchema schema = table.tableSchema();
    const TVQFieldSchemas fields = schema.fieldSchemas();
    const int orderIndex = fields.indexOf(orderField(orderFieldName));
    if (orderIndex == -1)
        return;
    const TVQFieldSchema order = fields.item(orderIndex);
    const QString name = order.fieldName();
    const TVQForeignKeyFieldSchema parentKey = schema.foreignKeyTo(table.tableName());
    if (!parentKey.isEmpty()) {
        const QString key = parentKey.fieldName();
        const TVQRecord parent = record.isNull(key) ? TVQRecord() : record.masterRecord(key);
        const QString filter = parent.isEmpty()
                                   ? QStringLiteral("IsNull(%1)").arg(key)
                                   : QStringLiteral("%1 = %2").arg(key).arg(parent.id());
        if (m_deferredOrders) {
            m_deferredOrders->insert(table.tableName() + QLatin1Char('|') + name +
                                         QLatin1Char('|') + filter,
                                     {table, order, filter});
            return;
        }
        numberBrothers({table, order, filter});
        return;
    }
    const TVQView view = node->view();
    view.touch();
    const int count = view.recordCount();
    if (index != -1 && index < count - 1) {
        const qint64 freed = index >= 1 ? view.record(index + 1).asInt64(name) : 0;
        for (int i = 0; i < table.recordCount(); ++i) {
            const TVQRecord other = table.record(i);
            if (other.recNo() != record.recNo() && !other.isNull(name) &&
                other.asInt64(name) >= freed)
                setOrder(other, order, other.asInt64(name) + 1);
        }
        setOrder(record, order, freed);
        return;
    }
    setOrder(record, order, count < 2 ? 1 : view.record(count - 2).asInt64(name) + 1);
}
