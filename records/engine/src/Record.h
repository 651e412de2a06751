// One record: its identities, its place in a table and its field values. A record object lives
// as long as anyone holds it; after removal from its table it answers isDeleted.
#pragma once

#include "FieldValue.h"

#include <memory>
#include <vector>

namespace tvqe {

class Field;
class Model;
class Table;
class TableSchema;

class Record : public EngineObject<ITVQRecord, iidITVQRecord>
{
public:
    explicit Record(Table *home);
    ~Record() override;

    ITVQField *findField(const QString &name) override;
    void refreshLevel() override {}
    int level(const QString &parentKeyField) override;
    bool hasParent(const QString &parentKeyField) override;
    bool isDeleted() override { return m_wasInserted && !m_inTable; }
    ITVQRecord *masterRecord(const QString &foreignKeyField) override;
    ITVQRecord *masterRecordAt(int foreignKeyFieldIndex) override;
    ITVQRecord *parentRecord(const QString &parentKeyField) override;
    ITVQRecordList *detailRecords(const QString &detailTable, const QString &filter,
                                  bool option) override;
    ITVQTable *table() override;
    int recNo() override;
    int id() override { return m_id; }
    void setId(int id) override;
    QVariant primaryKeyValue() override;
    void setPrimaryKeyValue(const QVariant &value) override;
    std::uint64_t uniqueId() override { return m_uniqueId; }
    void setUniqueId(std::uint64_t uniqueId) override;
    int fieldCount() override;
    ITVQField *field(int index) override;
    ITVQField *fieldByName(const QString &name) override;
    int fieldIndexOf(const QString &name) override;
    void storeValueAt(int index, const QVariant &value) override;
    QVariant readValueAt(int index) override;
    QString readStringAt(int index) override;
    int readIntegerAt(int index) override;
    qint64 readInt64At(int index) override;
    quint64 readUInt64At(int index) override;
    double readFloatAt(int index) override;
    bool readBooleanAt(int index) override;
    bool readIsNullAt(int index) override;
    int tag() override { return m_tag; }
    void setTag(int tag) override { m_tag = tag; }
    IJXPData *evaluate(const QString &expression) override;
    QString evaluateAsString(const QString &expression) override;
    ITVQExprEvaluator *createEvaluator(const QString &expression) override;
    ITVQParsedExpr *parseExpr(const QString &expression) override;
    bool isDetailOf(ITVQRecord *master) override;
    IJXPEngine *expressionEngine() override;
    void setMasterRecord(ITVQRecord *master, const QString &foreignKeyField) override;

    // Engine-side access.
    Table *home() const { return m_table; }
    TableSchema *schema() const { return m_schema.get(); }
    bool inTable() const { return m_inTable; }
    void attach();
    void detach();
    // The table is going away: the record belongs to no table any more.
    void orphan();
    int cachedPosition() const { return m_position; }
    void setCachedPosition(int position) { m_position = position; }
    void setIds(int id, quint64 uniqueId);
    void setTagValue(int tag) { m_tag = tag; }
    Model *model() const;

    int checkedIndex(int index);
    const FieldValue &valueAt(int index);
    // The data type of the field at the index.
    int dataTypeAt(int index);
    // Replaces a field's value and states, recording the old ones for undo.
    void writeValue(int index, FieldValue value, bool expressionUpdate = false);
    // The same without undo record (loading, undo itself).
    void restoreValue(int index, FieldValue value);
    Table *nestedTableAt(int index);
    // The record of the foreign key at the index, or null.
    Record *masterOf(int index);
    // The record that this one's own parent-key field refers to, or null.
    Record *parentOf(const QString &parentKeyField);

private:
    // The table expressions on the record are parsed over; throws for a record without one.
    Table *evaluationTable() const;
    void syncLayout();
    // Asks the before-update sinks, which see the new value and may refuse it.
    void beforeUpdate(int index, const FieldValue &value, bool expressionUpdate);
    void afterUpdate(int index, bool expressionUpdate);
    void afterWrite(int index);

    Table *m_table;
    Ref<Table> m_keepTable;
    Ref<TableSchema> m_schema;
    bool m_inTable = false;
    bool m_wasInserted = false;
    int m_id = 0;
    quint64 m_uniqueId = 0;
    int m_tag = 0;
    int m_position = -1;
    int m_layoutSeen = 0;
    // A std::vector keeps its data pointer here: a field read touches the record and the field,
    // where a QVector's header would be a third place in memory.
    std::vector<FieldValue> m_values;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<Field>> m_retiredFields;
};

} // namespace tvqe
