// A table: its schema, its records in order, their ids and the look-ups over them.
#pragma once

#include "EngineObject.h"

#include <PointerTable.h>

#include <QHash>
#include <QVector>

#include <functional>
#include <memory>

namespace tvqe {

class Database;
class FieldSchema;
class Model;
class Record;
struct ModelLink;
class TableSchema;
class View;

class Table : public EngineObject<ITVQTable, iidITVQTable>
{
public:
    Table(int kind, std::shared_ptr<ModelLink> link, Database *database);
    ~Table() override;

    static Table *createNested(Record *owner, int fieldIndex);

    // The sink answers the unique ids of new records; null gives the task back to the engine.
    void setQueryIdValueEvent(IUnknown *sink) override;
    ITVQRecord *newRecord() override;
    ITVQRecord *addRecordWithValues(const QString &fieldName, const QVariant &value) override;
    void insertRecord(int index, ITVQRecord *record) override;
    void appendRecord(ITVQRecord *record) override;
    void appendRecords(ITVQRecordList *records) override;
    void deleteRecord(ITVQRecord *record) override;
    void moveRecord(int from, int to) override;
    void clear() override;
    ITVQRecord *locate(const QString &fieldName, const QVariant &value) override;
    ITVQRecord *findFirst(const QString &filter, int option) override;
    void sort(const QString &fields) override;
    ITVQRecord *recordById(int id) override;
    ITVQView *createView(const QString &filter, IUnknown *parameters) override;
    ITVQView *openView(const QString &filter, IUnknown *parameters) override;
    ITVQRecordList *selectRecords(const QString &filter, IUnknown *parameters) override;
    ITVQRecordList *selectRecordsIn(const QString &filter, int first, int count) override;
    ITVQFields *createFields() override;
    void copyRecordsFrom(ITVQTable *source) override;
    ITVQIndex *index() override;
    ITVQTableSchema *tableSchema() override;
    int tableKind() override { return m_kind; }
    int recordCount() override { return m_records.size(); }
    ITVQRecord *record(int index) override;
    ITVQIndexes *indexes() override;
    ITVQField *ownerField() override;
    int statusLevel() override { return m_status; }
    void setStatusLevel(const int &level) override { m_status = level; }
    ITVQModel *model() override;
    ITVQDatabase *database() override;
    QString name() override;
    void setName(const QString &name) override;
    QString tableName() override;
    ITVQRecord *findRecordByKey(const QVariant &key) override;
    ITVQRecord *recordByUniqueId(std::uint64_t uniqueId) override;
    IJXPData *evaluate(const QString &expression) override;
    ITVQExprEvaluator *createEvaluator(const QString &expression) override;
    ITVQParsedExpr *parseExpr(const QString &expression) override;
    IJXPEngine *expressionEngine() override;
    IUnknown *executeSql(const QString &statement, bool option) override;

    // Engine-side access.
    Model *modelImpl() const;
    Database *databaseImpl() const { return m_database; }
    void setDatabase(Database *database) { m_database = database; }
    void setLink(std::shared_ptr<ModelLink> link);
    TableSchema *schema() const { return m_schema.get(); }
    int status() const { return m_status; }
    int kind() const { return m_kind; }
    int recordCountValue() const { return m_records.size(); }
    Record *recordAt(int index) const;
    int positionOf(Record *record);
    int nextId() const { return m_nextId; }
    void setNextId(int id) { m_nextId = id; }
    void detachOwner() { m_ownerRecord = nullptr; }
    bool containsId(int id) const { return m_byId.contains(id); }
    bool containsUniqueId(quint64 uniqueId) const { return m_byUniqueId.contains(uniqueId); }
    Record *findUnique(quint64 uniqueId) const { return m_byUniqueId.value(uniqueId); }
    // Walks this table's records' nested tables too.
    void forEachNested(const std::function<void(Table *)> &visit);

    // Record placement without undo records (loading and undo).
    void placeRecord(int index, Record *record);
    void takeRecord(int index);
    // Deletes the table's records as deleteRecord does one by one, moving the rest once.
    void deleteRecords(const QVector<Record *> &records);
    void shiftRecord(int from, int to);
    void restoreOrder(const QVector<Ref<Record>> &order);
    // Appends or sorts without undo records or events (query results).
    void appendUnrecorded(Record *record);
    void sortUnrecorded(const QString &fields);
    const QVector<Ref<Record>> &records() const { return m_records; }

    void changeId(Record *record, int oldId, int newId);
    void changeUniqueId(Record *record, quint64 oldId, quint64 newId);
    void noteFieldWritten(Record *record, int fieldIndex);
    // Whether edits of this table raise events: operating level, and not while undoing.
    bool raisesEvents() const;
    void registerView(View *view) { m_views.append(view); }
    void unregisterView(View *view);
    Record *findByReference(int dataType, const QVariant &key);
    int detailKeyIndex(const QString &masterTableName, FieldSchema **key) const;
    QVector<Record *> matching(const QString &filter);
    // Records whose field equals the key, through a hash built on first use.
    QVector<Record *> lookup(int fieldIndex, const QVariant &key);

protected:
    void *queryInterface(const IID &iid) override;

private:
    void checkInsertable(Record *record);
    void assignIds(Record *record);
    quint64 newUniqueId(Record *record);
    void invalidatePositions() { m_positionsValid = false; }
    void invalidateLookups() { m_lookups.clear(); }
    template<class Call>
    void forViews(Call call);
    void notifyEvaluators();
    int checkedPosition(int index, int count) const;

    int m_kind;
    int m_status = 0;
    std::shared_ptr<ModelLink> m_link;
    Database *m_database;
    Ref<TableSchema> m_schema;
    QVector<Ref<Record>> m_records;
    int m_nextId = 1;
    QHash<int, Record *> m_byId;
    // Open-addressed: looked up for every element whenever the view reads an element's look.
    vmk::IdPointerTable<Record *> m_byUniqueId;
    bool m_positionsValid = true;
    QHash<int, QHash<QString, QVector<Record *>>> m_lookups;
    Ref<ITVQQueryIDValueEvent> m_queryIdSink;
    QVector<View *> m_views;
    View *m_wholeView = nullptr;
    Record *m_ownerRecord = nullptr;
    int m_ownerFieldIndex = -1;
};

} // namespace tvqe
