// A source or target table of a transfer rule: a database name and a table name (or the
// "Master.NestedField" form of a nested table), resolved by preparation to its schema.
#pragma once

#include "TVQModel.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"

#include <QString>
#include <QVector>

class TVQSourceTables;
class TVQTargetTables;

class TVQTransferTable
{
public:
    TVQTransferTable();
    virtual ~TVQTransferTable();
    virtual void prepare(const TVQModel &model) = 0;
    virtual int indexInList() const = 0;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name; }
    QString tableName() const { return m_tableName; }
    void setTableName(const QString &name) { m_tableName = name; }
    QString fullName() const;
    bool hasName(const QString &databaseName, const QString &tableName) const;
    const TVQTableSchema &tableSchema() const { return m_tableSchema; }
    bool isNested() const;

protected:
    QString m_databaseName;
    QString m_tableName;
    TVQTableSchema m_tableSchema;
};

class TVQSourceTable : public TVQTransferTable
{
public:
    explicit TVQSourceTable(TVQSourceTables *owner);
    void prepare(const TVQModel &model) override;
    int indexInList() const override;

    TVQSourceTables *owner() const { return m_owner; }
    QString matchingConditions() const { return m_matchingConditions; }
    void setMatchingConditions(const QString &conditions) { m_matchingConditions = conditions; }
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter.trimmed(); }
    bool isQuery() const { return m_isQuery; }
    void setIsQuery(bool isQuery) { m_isQuery = isQuery; }
    bool requireMasterTarget() const { return m_requireMasterTarget; }
    void setRequireMasterTarget(bool value) { m_requireMasterTarget = value; }
    bool ignoreDetailWhenOverride() const { return m_ignoreDetailWhenOverride; }
    void setIgnoreDetailWhenOverride(bool value) { m_ignoreDetailWhenOverride = value; }
    bool checkMasterOverride() const { return m_checkMasterOverride; }
    void setCheckMasterOverride(bool value) { m_checkMasterOverride = value; }
    const TVQTable &queryTable() const { return m_queryTable; }
    TVQSourceTable *masterSourceTable() const { return m_masterSourceTable; }
    bool enabled() const { return m_enabled; }
    // Enabled, and so is the master source table of a nested table, up the whole chain.
    bool isEnabled() const;

    // Per source record number: the target records it produced and the mode of each
    // (0 inserted, 1 overridden).
    TVQRecordList targetRecordAt(int index) const;
    void setTargetRecordAt(int index, const TVQRecordList &records);
    int targetRecordCount() const { return m_targetRecords.size(); }
    QVector<int> transferModesAt(int index) const;
    void setTransferModesAt(int index, const QVector<int> &modes);
    void reserveRecordSlots(int count);
    // Adds one produced target record to the slot of a source record number.
    void recordTarget(int index, const TVQRecord &target, int mode);

private:
    TVQSourceTables *m_owner;
    QString m_matchingConditions;
    QString m_filter;
    bool m_isQuery = false;
    bool m_requireMasterTarget = true;
    bool m_ignoreDetailWhenOverride = false;
    TVQTable m_queryTable;
    QVector<TVQRecordList> m_targetRecords;
    QVector<QVector<int>> m_transferModes;
    TVQSourceTable *m_masterSourceTable = nullptr;
    bool m_enabled = false;
    bool m_checkMasterOverride = true;
};

class TVQTargetTable : public TVQTransferTable
{
public:
    explicit TVQTargetTable(TVQTargetTables *owner);
    void prepare(const TVQModel &model) override;
    int indexInList() const override;

    TVQTargetTables *owner() const { return m_owner; }
    bool isMaster() const { return m_isMaster; }
    void setIsMaster(bool isMaster) { m_isMaster = isMaster; }
    int transferMode() const { return m_transferMode; }
    void setTransferMode(int mode) { m_transferMode = mode; }
    int overrideMode() const { return m_overrideMode; }
    void setOverrideMode(int mode) { m_overrideMode = mode; }
    int parentKeyFieldIndex() const { return m_parentKeyFieldIndex; }
    QString parentKeyFieldName() const { return m_parentKeyFieldName; }
    void setParentKeyFieldName(const QString &name) { m_parentKeyFieldName = name.trimmed(); }

private:
    TVQTargetTables *m_owner;
    bool m_isMaster = false;
    int m_transferMode = 0;
    int m_overrideMode = 1;
    int m_parentKeyFieldIndex = -1;
    QString m_parentKeyFieldName;
};

namespace tvq {

// The schema of a table named by database and table name ("Master.Field" names the nested
// table of that field); throws the given messages for a missing database or table.
TVQTableSchema findTableSchema(const TVQModel &model, const QString &databaseName,
                               const QString &tableName, const QString &noDatabaseMessage,
                               const QString &noTableMessage);
// The schema of the master table that holds a nested table; empty for other tables.
TVQTableSchema nestedMasterSchema(const TVQTableSchema &schema);
// The master table schema of a foreign-key field schema; empty for other kinds.
TVQTableSchema foreignKeyMasterSchema(const TVQFieldSchema &schema);
// The engine table whose records hold a table's records: the master table for a nested one.
TVQTable tableHoldingRecords(const TVQTableSchema &schema);

} // namespace tvq
