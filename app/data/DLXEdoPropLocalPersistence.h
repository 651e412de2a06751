// The local store of EDO properties, quantities and rebar details: one SQLite file per project
// ("DLXEdoDetailInfo.db" in the project folder) on one connection, pointed at the current
// project's file before every use. Reports failure only through its results.
#pragma once

#include "DLXEdoProperty.h"
#include "TVQModel.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class DLXEdoDetailInfo;
class DLXEdoDetailRows;
class TVQTable;

class QSqlError;
class QSqlQuery;

class DLXEdoPropLocalPersistence
{
public:
    // The kinds of detail rows.
    enum DetailKind { Properties = 1, Quantities = 2, BarDetails = 3 };
    // Column name -> accepted value texts.
    using Filter = QMultiHash<QString, QString>;

    DLXEdoPropLocalPersistence();
    ~DLXEdoPropLocalPersistence();
    DLXEdoPropLocalPersistence(const DLXEdoPropLocalPersistence &) = delete;
    DLXEdoPropLocalPersistence &operator=(const DLXEdoPropLocalPersistence &) = delete;

    // The shared store, pointed at the file.
    static DLXEdoPropLocalPersistence *instance(const QString &databasePath);
    // Closes the shared store's connection when its file lies in the folder, before the folder
    // is replaced or removed: the next use opens the file that is there then, not the one that was.
    static void releaseFilesIn(const QString &folder);

    // Reopens the connection on another file, when it is there; the same path changes nothing.
    void setDatabasePath(const QString &path);
    QString databasePath() const { return m_databasePath; }
    // Opens the connection when it is closed; false (and closed) when it cannot. A damaged
    // file is opened read-only.
    bool open();
    bool isOpen() const { return m_connection.isOpen(); }

    // Damage: a file SQLite finds malformed, or no database at all, is damaged from then on
    // (until its folder is released): it is read as far as it can be, and every writer fails,
    // so that the file stays as it was rather than being emptied or damaged further.
    // Reads through the whole file on a connection of its own (SQLite's quick check) and,
    // when the project has EDOs (detailsExpected), looks for their property table: answers
    // what could not be read, empty when the file reads whole. A missing file is whole (no
    // details were ever stored); it is not made.
    static QString verify(const QString &databasePath, bool detailsExpected);
    // What could not be read of the file, as verify or a read found it; empty while nothing is
    // known.
    static QString damageOf(const QString &databasePath);
    QString damage() const { return damageOf(m_databasePath); }

    // Append the chunk model's "EDOProp", "EDOQuantity" and "BarDetail" rows, all rows of one
    // call in one transaction: on any failure none of them stays (a failed commit is rolled
    // back, not left pending on the shared connection). When the transaction cannot begin, the
    // properties' writer closes the connection and the other two leave it open.
    bool saveEdoProperties(quint64 chunkId, const TVQModel &chunkModel);
    bool saveEdoQuantities(quint64 chunkId, const TVQModel &chunkModel);
    bool saveEdoBarDetails(quint64 chunkId, const TVQModel &chunkModel);
    // The same for an import's compact rows, all three kinds in one transaction; progress hears
    // the rows written so far of all rows to write, often (up to every 1,024 rows), and once
    // more when they are committed. The commit, which writes out and syncs what the rows left in
    // the page cache, runs on a worker thread: 'committing' is called on this thread every
    // kCommitTickMs while it lasts.
    using RowProgress = std::function<void(int written, int total)>;
    static constexpr int kCommitTickMs = 150;
    bool saveChunkRows(quint64 chunkId, const DLXEdoDetailRows &rows,
                       const RowProgress &progress = {},
                       const std::function<void()> &committing = {});
    // Deletes the chunk's rows of the element types' tables, then its quantity and rebar rows,
    // each DELETE on its own: a failing one ends the call (false, closed) with the earlier ones
    // done. A store without the quantity or rebar table fails at that table.
    bool deleteChunkRows(quint64 chunkId);

    // The commit of a model-data save, in one transaction: the chunk's earlier rows go
    // (quantities and rebar details by chunk, properties by the EDOs the model brings), the
    // model's rows come (none for an empty model), and the save is noted with its digest as
    // pending until the files that go with it are in place, and, when its client named it, as
    // a client save that was made.
    bool commitModelDataSave(quint64 chunkId, const TVQModel &chunkModel, const QByteArray &digest,
                             const QByteArray &clientSaveId = QByteArray());
    // The chunks of committed saves whose files may still wait to be put in place; nothing, with
    // the reason in 'failure', when the store cannot be read.
    std::optional<QList<quint64>> pendingModelDataSaves(QString *failure);
    bool finishModelDataSave(quint64 chunkId);
    // Whether a save of the chunk with that digest was committed.
    bool hasModelDataSave(quint64 chunkId, const QByteArray &digest);

    // What became of a save that its client named by an id of its own, kept for
    // kClientSaveDays after the save: made, failed with its reason, or nothing known.
    static constexpr int kClientSaveDays = 90;
    struct ClientSave
    {
        enum Outcome { Unknown, Made, Failed } outcome = Unknown;
        QString failure;
    };
    ClientSave clientSave(const QByteArray &clientSaveId);
    // Notes a client save that failed (and wrote nothing), with the reason it was given.
    bool noteFailedClientSave(const QByteArray &clientSaveId, const QString &failure);

    // One EDO's details of a kind; properties are listed once per display name. Filter keys
    // that are not columns of the queried table give an empty list and close the connection, as
    // a failing query does. A read that meets damage ends with the rows read so far and notes
    // the file as damaged. The caller owns the objects.
    QVector<DLXEdoDetailInfo *> edoDetailList(int elementTypeId, quint64 edoId,
                                              const Filter *filter, int kind);
    // Properties (every display name) or quantities (every quantity type) of all listed EDOs,
    // listed by element type; an EDO whose rows meet damage gives those read before it, and the
    // others are read.
    QVector<DLXEdoDetailInfo *> edoDetailLists(const QHash<qint64, QVector<quint64>> &edoIds,
                                               int kind);
    // The filter as an SQL condition, " [key] in ('v1','v2')" per key, further keys joined by
    // "and"; values are SQL string literals. Empty for a null or empty filter.
    static QString buildFilterCondition(const Filter *filter);
    // The EDO ids of the rebar rows the filter accepts, one per row; kind must be 3.
    QList<quint64> edoIdsByBarFilter(const Filter *filter, int kind);

    // Element-type tables: property definitions per element type, and one wide table per element
    // type with one row per EDO and its property values in numbered columns.
    static constexpr int kPropertyColumns = 255;
    bool createElementTypeMetaTable();
    bool createElementTypePropertyTable(int elementTypeId);
    // Writes the definitions of the table's records (fields ElementTypeID, OrderCode, Name,
    // DisplayName, DisplayCatalog, ValueType, IsDisplay, OrderNo) and makes each element type's
    // wide table; all or nothing.
    bool saveElementTypeMeta(const TVQTable &definitions);
    // element type -> EDO -> property index -> property; one wide-table row per EDO, all or
    // nothing. Indexes outside the columns are refused.
    using ElementTypeProperties = QHash<int, QHash<quint64, QHash<int, DLXEdoProperty>>>;
    bool saveElementTypeProperties(quint64 chunkId, const ElementTypeProperties &properties);
    // Adds every definition to the hash, by element type and name; false when they could not
    // all be read.
    bool loadElementTypeMeta(QHash<int, QHash<QString, DLXEdoProperty>> &definitions);

private:
    // Notes the file as damaged when the error says SQLite found it malformed or no database;
    // the connection takes no writes from then on. Answers whether it did.
    bool noteDamage(const QSqlError &error);
    // Opens the connection for a read: a store never written has nothing to read, and the read
    // makes no file (an empty one would read as details lost).
    bool openExisting();
    bool execute(const QString &statement);
    // Runs the statement with the values bound in order; a failure closes the connection.
    bool runBound(QSqlQuery &query, const QString &statement, const QVariantList &values);
    // Rolls the open transaction back and closes the connection; false.
    bool abandon();
    // Commits the open transaction, or rolls it back when the commit fails.
    bool commitOrRollBack();
    // Commits the open transaction on a worker thread, calling 'tick' here meanwhile; false
    // (the transaction still open) when the commit fails.
    bool commitTicking(const std::function<void()> &tick);
    bool createDetailTable(int kind);
    bool saveDetails(int kind, quint64 chunkId, const TVQModel &chunkModel);
    // Inserts the model's rows of the kind in the open transaction; false on any failure.
    bool insertDetails(int kind, quint64 chunkId, const TVQModel &chunkModel);
    // Inserts rows of the kind through one prepared statement, each column's value from
    // value(row, column); false on any failure.
    bool insertRows(int kind, int rowCount,
                    const std::function<QVariant(int row, size_t column)> &value,
                    const std::function<void(int row)> &rowWritten = {});
    bool replaceChunkDetails(quint64 chunkId, const TVQModel &chunkModel);
    // The filter as a condition with one placeholder per value, its values appended to
    // 'values'; false (and the connection closed) when a key is not a column of the table.
    bool filterCondition(const QString &table, const Filter *filter, QString *condition,
                         QVariantList *values);

    QString m_databasePath;
    QSqlDatabase m_connection;
};
