/*
 * Resolves the configured names of source and target tables to schemas, and keeps per source
 * record which target records it produced. Preparing a source table drops earlier results, finds
 * its schema and master, then decides whether the table takes part. Preparing a target table finds
 * its schema and the key that links its records to parents in the same table. During the transfer,
 * recordTarget() fills slots that reserveRecordSlots() must have created, and the bounds-checked
 * getters read them back.
 */
#include "TVQTransferTable.h"

#include "JXPData.h"
#include "TVQDataTransferExceptions.h"
#include "TVQDataTransferRule.h"
#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQNestedTableFieldSchema.h"
#include "TVQTables.h"
#include "TVQTransferTables.h"
#include "XKQTr.h"

namespace tvq {

TVQTableSchema findTableSchema(const TVQModel &model, const QString &databaseName,
                               const QString &tableName, const QString &noDatabaseMessage,
                               const QString &noTableMessage)
{
    const TVQDatabase database = model.databaseByName(databaseName);
    if (database.isEmpty())
        raiseTVQExceptionFmt(noDatabaseMessage, databaseName);
    // Stays empty through every failed lookup, so the single check at the end reports a missing
    // master, a missing field, a field that is not a nested table and a missing plain table alike.
    TVQTableSchema result;
    const int dot = tableName.indexOf(QLatin1Char('.'));
    // Only the first dot splits the name: "Orders.Lines" looks for field "Lines" in table
    // "Orders", and "A.B.C" for field "B.C" in table "A".
    if (dot >= 0) {
        const TVQTable master = database.tables().tableByName(tableName.left(dot));
        if (!master.isEmpty()) {
            const TVQFieldSchema field =
                master.tableSchema().fieldSchemas().itemByName(tableName.mid(dot + 1));
            if (!field.isEmpty() && field.fieldKind() == fkNestedTable)
                result = TVQNestedTableFieldSchema::from(field).nestedTableSchema();
        }
    } else {
        const TVQTable table = database.tables().tableByName(tableName);
        if (!table.isEmpty())
            result = table.tableSchema();
    }
    if (result.isEmpty())
        raiseTVQExceptionFmt(noTableMessage, tableName);
    return result;
}

// Climbs one level, from the nested table to the table that owns its field. For a nested table
// inside another nested table, callers repeat the step, as isEnabled() does by recursion.
TVQTableSchema nestedMasterSchema(const TVQTableSchema &schema)
{
    if (schema.isEmpty() || schema.tableKind() != tkNestedTable)
        return {};
    const TVQFieldSchema owner = schema.ownerFieldSchema();
    return owner.isEmpty() ? TVQTableSchema() : owner.tableSchema();
}

TVQTableSchema foreignKeyMasterSchema(const TVQFieldSchema &schema)
{
    const TVQForeignKeyFieldSchema foreignKey = TVQForeignKeyFieldSchema::from(schema);
    return foreignKey.isEmpty() ? TVQTableSchema() : foreignKey.masterTableSchema();
}

TVQTable tableHoldingRecords(const TVQTableSchema &schema)
{
    const TVQTableSchema master = nestedMasterSchema(schema);
    return master.isEmpty() ? schema.table() : master.table();
}

} // namespace tvq

TVQTransferTable::TVQTransferTable()
    : m_databaseName(QStringLiteral("DB"))
{}

TVQTransferTable::~TVQTransferTable() = default;

QString TVQTransferTable::fullName() const
{
    return m_databaseName + QLatin1Char('.') + m_tableName;
}

bool TVQTransferTable::hasName(const QString &databaseName, const QString &tableName) const
{
    return m_databaseName.compare(databaseName, Qt::CaseInsensitive) == 0 &&
           m_tableName.compare(tableName, Qt::CaseInsensitive) == 0;
}

// False until preparation has set the schema, even if the name has the "Master.Field" form.
bool TVQTransferTable::isNested() const
{
    return !m_tableSchema.isEmpty() && m_tableSchema.tableKind() == tvq::tkNestedTable;
}

TVQSourceTable::TVQSourceTable(TVQSourceTables *owner)
    : m_owner(owner)
{}

int TVQSourceTable::indexInList() const
{
    return m_owner->indexOf(this);
}

bool TVQSourceTable::isEnabled() const
{
    if (!isNested())
        return m_enabled;
    // A nested table whose master has no source table counts as enabled; the table rule that
    // reads it reports the missing master.
    const TVQSourceTable *master =
        m_owner->findTableBySchema(tvq::nestedMasterSchema(m_tableSchema));
    // The recursion climbs to the outermost master, so a disabled table switches off everything
    // nested below it. The comparison with this stops the recursion if the lookup returns the
    // table itself.
    return m_enabled && (!master || master == this || master->isEnabled());
}

TVQRecordList TVQSourceTable::targetRecordAt(int index) const
{
    return index >= 0 && index < m_targetRecords.size() ? m_targetRecords.at(index)
                                                        : TVQRecordList();
}

// Replaces the records only; a caller that changes their number must also call
// setTransferModesAt(), or the modes no longer line up with them.
void TVQSourceTable::setTargetRecordAt(int index, const TVQRecordList &records)
{
    if (index >= 0 && index < m_targetRecords.size())
        m_targetRecords[index] = records;
}

QVector<int> TVQSourceTable::transferModesAt(int index) const
{
    return index >= 0 && index < m_transferModes.size() ? m_transferModes.at(index)
                                                        : QVector<int>();
}

void TVQSourceTable::setTransferModesAt(int index, const QVector<int> &modes)
{
    if (index >= 0 && index < m_transferModes.size())
        m_transferModes[index] = modes;
}

void TVQSourceTable::reserveRecordSlots(int count)
{
    if (count > 0 && count != m_targetRecords.size()) {
        m_targetRecords.resize(m_targetRecords.size() + count);
        m_transferModes.resize(m_transferModes.size() + count);
    }
}

void TVQSourceTable::recordTarget(int index, const TVQRecord &target, int mode)
{
    // A record number without a slot is dropped silently, so the slots have to be reserved before
    // records are produced.
    if (index < 0 || index >= m_targetRecords.size())
        return;
    TVQRecordList &records = m_targetRecords[index];
    // Slots start without a list; the engine creates one when the first target record arrives.
    if (records.isEmpty())
        records = tvq::getEngine().createRecordList();
    records.add(target);
    // Appended together with the record, so the mode at a position describes the record at that
    // position. One source record can produce several.
    m_transferModes[index].append(mode);
}

void TVQSourceTable::prepare(const TVQModel &model)
{
    m_targetRecords.clear();
    m_transferModes.clear();
    if (m_isQuery) {
        // For a query, m_filter holds the query itself, and the schema comes from its result. That
        // is why the filter check at the end leaves queries out.
        m_queryTable = model.openQuery(m_filter, 0);
        if (m_queryTable.isEmpty())
            throw TVQSourceTableException(
                TVQ::tr("[%1] filter criteria [%2] illegal]").arg(fullName(), m_filter), this);
        m_tableSchema = m_queryTable.tableSchema();
    } else {
        m_tableSchema = tvq::findTableSchema(model, m_databaseName, m_tableName,
                                             QStringLiteral("Illegal source database name [%1]"),
                                             QStringLiteral("Illegal source table name [%1]"));
    }
    // Stays null for a flat table, and for a nested one whose master is not among the source
    // tables.
    m_masterSourceTable = nullptr;
    if (isNested()) {
        const TVQTable master = tvq::nestedMasterSchema(m_tableSchema).table();
        m_masterSourceTable = m_owner->findTable(master.database().name(), master.tableName());
    }
    const QString conditions = m_matchingConditions.trimmed();
    // Enabled is the default, so a table without matching conditions takes part.
    m_enabled = true;
    if (!conditions.isEmpty()) {
        // A malformed condition stops the preparation with an exception, while a well-formed one
        // that fails during evaluation only disables the table.
        if (!m_tableSchema.isExpressionOfKind(conditions, 1))
            throw TVQSourceTableException(TVQ::tr("Invalid Matching Conditions[%2] for Table[%1]")
                                              .arg(fullName(), conditions),
                                          this);
        try {
            // A nested table's condition is evaluated on its master's table. The master's schema
            // is set by its own prepare(), so masters have to be prepared before the tables nested
            // in them.
            const TVQTableSchema on =
                m_masterSourceTable ? m_masterSourceTable->tableSchema() : m_tableSchema;
            m_enabled = tvq::tableHoldingRecords(on).evaluate(conditions).asBoolean();
        } catch (...) {
            // Reached by every exception type, not just the engine's own, so no evaluation error
            // gets past this point.
            m_enabled = false;
        }
    }
    // Asks isEnabled() rather than m_enabled, so a wrong filter is also tolerated when only a
    // master is disabled.
    if (isEnabled() && !m_isQuery && !m_filter.isEmpty() &&
        !m_tableSchema.isExpressionOfKind(m_filter, 1))
        throw TVQSourceTableException(
            TVQ::tr("[%1] filter criteria [%2] illegal]").arg(fullName(), m_filter), this);
}

TVQTargetTable::TVQTargetTable(TVQTargetTables *owner)
    : m_owner(owner)
{}

int TVQTargetTable::indexInList() const
{
    return m_owner->indexOf(this);
}

void TVQTargetTable::prepare(const TVQModel &model)
{
    m_tableSchema = tvq::findTableSchema(model, m_databaseName, m_tableName,
                                         QStringLiteral("Illegal target database name [%1]"),
                                         QStringLiteral("Illegal destination table name [%1]"));
    // A configured parent key must be a foreign key from the table to itself. In a table
    // Departments, a key to Departments is accepted, while a key to Companies throws.
    if (!m_parentKeyFieldName.isEmpty()) {
        const TVQFieldSchemas fields = m_tableSchema.fieldSchemas();
        m_parentKeyFieldIndex = fields.indexOf(m_parentKeyFieldName);
        // A name that is not found gives index -1, which must not reach item(); the empty schema
        // used instead leads to the same exception as a field of the wrong kind.
        const TVQFieldSchema field =
            m_parentKeyFieldIndex < 0 ? TVQFieldSchema() : fields.item(m_parentKeyFieldIndex);
        if (field.isEmpty() || field.fieldKind() != tvq::fkForeignKey ||
            tvq::foreignKeyMasterSchema(field) != m_tableSchema)
            throw TVQTargetTableException(TVQ::tr("The target table [%1] parent key field [%2] "
                                                  "illegal")
                                              .arg(fullName(), m_parentKeyFieldName),
                                          this);
        return;
    }
    // Without a configured name, the table's own foreign key to itself serves as the parent key if
    // it has one.
    const TVQForeignKeyFieldSchema self = m_tableSchema.foreignKeyTo(m_tableSchema.tableName());
    if (!self.isEmpty())
        m_parentKeyFieldIndex = self.fieldIndex();
}
