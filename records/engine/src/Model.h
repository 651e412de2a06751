// A model: databases, mode, extended properties, brackets and the change journal from which
// rollback and cancelled operations restore records exactly.
#pragma once

#include "FieldValue.h"

#include <QVector>

#include <memory>
#include <vector>

namespace tvqe {

class Database;
class ExtPropDefs;
class Model;
class Record;
class Table;

// Tables reach their model through this link, which the model clears when it goes away.
struct ModelLink
{
    Model *model = nullptr;
};

struct Change
{
    enum Kind { Insert, Delete, Move, Write, Reorder };
    Kind kind = Insert;
    Ref<Table> table;
    Ref<Record> record;
    int from = 0;
    int to = 0;
    int field = -1;
    FieldValue oldValue;
    quint64 oldUniqueId = 0;
    QVector<Ref<Record>> oldOrder;
};

class Model : public EngineObject<ITVQModel, iidITVQModel>
{
public:
    Model();
    ~Model() override;

    ITVQDatabase *createDatabase(const QString &name, const QString &alias) override;
    void addDatabase(ITVQDatabase *database) override;
    ITVQDatabase *databaseByName(const QString &name) override;
    ITVQTable *tableByName(const QString &databaseName, const QString &tableName) override;
    ITVQTable *findTable(const QString &tableName, const QString &databaseName) override;
    ITVQModel *duplicate(bool withRecords, bool withExtProps) override;
    void deleteRecords(ITVQRecordList *records) override;
    void beginBatch() override { ++m_batchDepth; }
    void endBatch() override;
    bool isModified() override { return m_modified; }
    void setModified(bool modified) override { m_modified = modified; }
    void beginPause() override { ++m_pauseDepth; }
    void endPause() override;
    void beginOperation() override;
    void endOperation() override;
    void cancelOperation() override;
    bool isInOperation() override { return !m_operationMarks.isEmpty(); }
    void beginTransaction() override;
    void endTransaction() override;
    void rollback() override;
    bool isInTransaction() override { return !m_transactionMarks.isEmpty(); }
    void beginUpdate() override { ++m_updateDepth; }
    void endUpdate() override;
    int databaseCount() override { return m_databases.size(); }
    ITVQDatabase *database(int index) override;
    int mode() override { return m_mode; }
    void setMode(const int &mode) override;
    QString name() override { return m_name; }
    void setName(const QString &name) override { m_name = name; }
    ITVQExtPropDefs *extPropDefs() override;
    void sortTableSchemas(ITVQTableSchemaList *list) override;

    // Engine-side access.
    int mode() const { return m_mode; }
    const QVector<Ref<Database>> &databases() const { return m_databases; }
    ExtPropDefs &extProps() { return *m_extProps; }
    const std::shared_ptr<ModelLink> &link() const { return m_link; }
    // Every top-level table of every database.
    QVector<Table *> tables() const;
    // A table by "Database.Table" or by table name in any database; null when absent.
    Table *resolveTable(const QString &reference) const;
    Database *appendDatabase(const QString &name, const QString &alias);
    // Drops databases, properties, journal and brackets before the model is loaded anew.
    void reset();
    void applyModeToTables();

    void recordInsert(Table *table, Record *record, int position);
    void recordDelete(Table *table, Record *record, int position);
    void recordMove(Table *table, int from, int to);
    void recordWrite(Record *record, int field, const FieldValue &oldValue);
    void recordReorder(Table *table, const QVector<Ref<Record>> &oldOrder);

protected:
    void *queryInterface(const IID &iid) override;

private:
    bool journaling() const;
    void append(Change change);
    void revertTo(size_t mark);
    void revert(Change &change);
    void dropJournalIfUnbracketed();
    [[noreturn]] void throwNotOpen(const char *bracket) const;

    std::shared_ptr<ModelLink> m_link;
    QString m_name;
    int m_mode = 0;
    bool m_modified = false;
    Ref<ExtPropDefs> m_extProps;
    QVector<Ref<Database>> m_databases;
    int m_batchDepth = 0;
    int m_updateDepth = 0;
    int m_pauseDepth = 0;
    QVector<size_t> m_transactionMarks;
    QVector<size_t> m_operationMarks;
    std::vector<Change> m_journal;
    bool m_reverting = false;
};

} // namespace tvqe
