// A model: databases, mode, extended properties, brackets and the change journal from which
// rollback and cancelled operations restore records exactly.
#pragma once

#include "FieldValue.h"

#include <QVector>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tvqe {

class Database;
class ExtPropDefs;
class ModelEventLists;
class DatabaseEventLists;
class TableEventLists;
class Evaluator;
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
    FieldValue newValue;
    // Record-stream field entries of the values, kept in operating mode for commands.
    QByteArray oldEntry;
    QByteArray newEntry;
    quint64 oldUniqueId = 0;
    int oldNextId = 1; // of the table, before an insert
    QVector<Ref<Record>> oldOrder;
    QVector<Ref<Record>> newOrder;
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
    // The mode set without events, while the engine itself rebuilds the model.
    void setModeSilently(int mode)
    {
        m_mode = mode;
        applyModeToTables();
    }

    void recordInsert(Table *table, Record *record, int position, int nextIdBefore);
    void recordDelete(Table *table, Record *record, int position);
    void recordMove(Table *table, int from, int to);
    // Whether field writes are journalled, and with record-stream entries for commands.
    bool journaling() const;
    bool keepsCommands() const { return m_mode == 2 && !m_reverting; }
    QByteArray fieldEntry(Record *record, int field);
    // Values and entries as (before, after).
    void recordWrite(Record *record, int field, const std::pair<FieldValue, FieldValue> &values,
                     quint64 oldUniqueId, const std::pair<QByteArray, QByteArray> &entries);
    void recordReorder(Table *table, const QVector<Ref<Record>> &oldOrder);
    ITVQCommand *fetchCommand() override;
    ITVQCommand *createCommand(std::uint16_t type) override;
    ITVQModelEventLists *modelEvents() override;
    ITVQDatabaseEventLists *databaseEvents() override;
    ITVQTableEventLists *tableEvents() override;
    // Adds a table to one of the model's databases between its insert events.
    void insertTable(Database *database, Table *table, const std::function<void()> &append);
    // Removes or moves a table of one of the model's databases between its events.
    void removeTable(Database *database, int index, const std::function<void()> &remove);
    void moveTable(Database *database, int from, int to, const std::function<void()> &move);
    void deleteDatabase(int index) override;
    void moveDatabase(int from, int to) override;
    void applyUpdate(ITVQCommand *command) override;
    IJXPEngine *expressionEngine() override;
    ITVQTable *openQuery(const QString &statement, int option) override;
    ITVQModel *getSubModel(ITVQSubModelInfo *info, bool option1, bool option2,
                           int option3) override;
    void registerEvaluator(Evaluator *evaluator) { m_evaluators.append(evaluator); }
    void unregisterEvaluator(Evaluator *evaluator) { m_evaluators.removeAll(evaluator); }
    // Any record of the model changed: evaluators may have to compute again.
    void notifyEvaluators();
    // Events are raised for edits, not while changes are undone or redone.
    bool raisesEvents() const { return !m_reverting; }
    // Nor while the engine rebuilds the model from its stream: a load is no insertion.
    bool raisesInsertEvents() const { return raisesEvents() && !m_rebuilding; }
    // Throws unless the model is in design mode.
    void checkDesignMode(const QString &what) const;
    void setRebuilding(bool rebuilding) { m_rebuilding = rebuilding; }
    // Runs an undo or redo without recording its changes.
    template<class Work>
    void unrecorded(Work work)
    {
        const bool was = m_reverting;
        m_reverting = true;
        try {
            work();
        } catch (...) {
            m_reverting = was;
            throw;
        }
        m_reverting = was;
    }

protected:
    void *queryInterface(const IID &iid) override;

private:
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
    Ref<ModelEventLists> m_events;
    Ref<DatabaseEventLists> m_databaseEvents;
    Ref<TableEventLists> m_tableEvents;
    QVector<Ref<Database>> m_databases;
    int m_batchDepth = 0;
    int m_updateDepth = 0;
    int m_pauseDepth = 0;
    QVector<size_t> m_transactionMarks;
    QVector<size_t> m_operationMarks;
    // A deque: a bracket that inserts a million records grows it without moving what it holds.
    std::deque<Change> m_journal;
    bool m_reverting = false;
    bool m_rebuilding = false;
    QVector<Evaluator *> m_evaluators;
};

} // namespace tvqe
