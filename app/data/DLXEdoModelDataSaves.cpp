// Model-data saves in the detail store: a save's rows and its note are committed in one
// transaction, so after a crash the note alone tells whether the save happened.
#include "DLXEdoPropLocalPersistence.h"

#include "DLXEdoDetailColumns.h"
#include "TVQDatabase.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

using namespace edodetail;

namespace {

// chunk_id is the primary key, so a chunk has one row here and a later save takes the place of the
// earlier one, digest included. pending is 1 from commitModelDataSave until finishModelDataSave
// sets it to 0.
const QString kCreateSaves =
    QStringLiteral("CREATE TABLE IF NOT EXISTS [model_data_saves] ([chunk_id] INT64 PRIMARY KEY, "
                   "[digest] BLOB, [pending] INT)");
// One row per save a client named, whatever it saved: a failure is null for a save made.
const QString kCreateClientSaves =
    QStringLiteral("CREATE TABLE IF NOT EXISTS [client_saves] ([save_id] BLOB PRIMARY KEY, "
                   "[saved_at] INT64, [failure] TEXT)");

// Values bind by position, so their order must match the question marks. Each call prepares
// afresh, which lets one query object serve several statements in turn; after a false, its
// lastError() holds the reason.
bool run(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Notes a client's save with its failure (null: made) and drops the notes past their time.
bool noteClientSave(QSqlQuery &query, const QByteArray &saveId, const QVariant &failure)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // With 90 days this is 90 * 24 * 60 * 60 = 7,776,000 seconds. A note exactly that old stays,
    // because the DELETE compares with a strict "less than".
    const qint64 kept = qint64(DLXEdoPropLocalPersistence::kClientSaveDays) * 24 * 60 * 60;
    // A repeated save id overwrites its earlier note, so a failed save that is tried again and
    // succeeds ends up as made.
    return run(query, QStringLiteral("INSERT OR REPLACE INTO [client_saves] VALUES (?, ?, ?)"),
               {saveId, now, failure}) &&
           run(query, QStringLiteral("DELETE FROM [client_saves] WHERE [saved_at] < ?"),
               {now - kept});
}

} // namespace

// Needs the open transaction and the detail tables that commitModelDataSave prepares: a false can
// come after rows were already deleted, and only the caller's rollback brings them back.
bool DLXEdoPropLocalPersistence::replaceChunkDetails(quint64 chunkId, const TVQModel &chunkModel)
{
    QSqlQuery remove(m_connection);
    for (int kind : {Quantities, BarDetails}) {
        if (!run(
                remove,
                QStringLiteral("DELETE FROM [%1] WHERE [chunk_id] = ?").arg(detailTable(kind).name),
                {qint64(chunkId)}))
            return false;
    }
    // Property rows carry no chunk: they belong to the EDOs the chunk brings.
    const TVQTable properties =
        chunkModel.database(0).tableByName(detailTable(Properties).sourceName);
    // Only EDOs named in this model lose their property rows; those of an EDO that an earlier save
    // brought and this one lacks stay. A repeated EDOID merely deletes nothing the second time.
    for (int row = 0; !properties.isEmpty() && row < properties.recordCount(); ++row) {
        if (!run(remove,
                 QStringLiteral("DELETE FROM [%1] WHERE [edo_id] = ?")
                     .arg(detailTable(Properties).name),
                 {properties.record(row).asString(QStringLiteral("EDOID"))}))
            return false;
    }
    remove.finish();
    // Inserts wait until all deletes are done, otherwise a delete could take rows that were just
    // inserted. insertDetails refuses an empty source table, which fails the whole replacement.
    for (int kind : {Properties, Quantities, BarDetails}) {
        if (!insertDetails(kind, chunkId, chunkModel))
            return false;
    }
    return true;
}

// Once this returns true, the chunk is listed by pendingModelDataSaves until finishModelDataSave
// is called for it. Both outcomes leave the connection closed.
bool DLXEdoPropLocalPersistence::commitModelDataSave(quint64 chunkId, const TVQModel &chunkModel,
                                                     const QByteArray &digest,
                                                     const QByteArray &clientSaveId)
{
    if (!open())
        return false;
    // An empty model leaves the detail tables untouched: nothing is created, deleted or inserted
    // there, and only the notes are written.
    const bool withRows = !chunkModel.isEmpty();
    bool ready = execute(kCreateSaves) && (clientSaveId.isEmpty() || execute(kCreateClientSaves));
    for (int kind : {Properties, Quantities, BarDetails})
        ready = ready && (!withRows || createDetailTable(kind));
    // The tables are made before the transaction begins, so they remain even if the save is later
    // rolled back. There is nothing to roll back yet, hence a plain close instead of abandon().
    if (!ready || !m_connection.transaction()) {
        m_connection.close();
        return false;
    }
    if (withRows && !replaceChunkDetails(chunkId, chunkModel))
        return abandon();
    QSqlQuery note(m_connection);
    // Saving a chunk again sets pending back to 1, even if its earlier save was finished. The null
    // string variant is stored as SQL NULL, which clientSave reads as Made.
    if (!run(note, QStringLiteral("INSERT OR REPLACE INTO [model_data_saves] VALUES (?, ?, 1)"),
             {qint64(chunkId), digest}) ||
        (!clientSaveId.isEmpty() &&
         !noteClientSave(note, clientSaveId, QVariant(QVariant::String))))
        return abandon();
    note.finish();
    if (!m_connection.commit())
        return abandon();
    m_connection.close();
    return true;
}

std::optional<QList<quint64>> DLXEdoPropLocalPersistence::pendingModelDataSaves(QString *failure)
{
    if (!open()) {
        *failure = m_connection.lastError().text();
        return std::nullopt;
    }
    // A file SQLite cannot read lists no tables; only a schema that was read says there is no
    // save to finish.
    QSqlQuery query(m_connection);
    // Stays unset until the schema has been read, so callers can tell "could not read" (nullopt)
    // from "no pending saves" (an empty list).
    std::optional<QList<quint64>> chunks;
    if (run(query,
            QStringLiteral("SELECT count(*) FROM [sqlite_master] WHERE [type] = 'table' AND "
                           "[name] = 'model_data_saves'"),
            {}) &&
        query.next()) {
        // count(*) gives a row even when no table matches: a store without the table yields 0 and
        // so an empty list, not a failure.
        const bool listed = query.value(0).toInt() > 0;
        chunks.emplace();
        if (listed &&
            !run(query,
                 QStringLiteral("SELECT [chunk_id] FROM [model_data_saves] WHERE [pending] = 1"),
                 {}))
            chunks.reset();
        // The cast back to quint64 undoes the qint64 cast used when binding, so ids above the
        // signed range, stored as negative numbers, come back unchanged.
        while (chunks && query.next())
            chunks->append(quint64(query.value(0).toLongLong()));
    }
    // The error text is taken before finish(), which can clear it.
    if (!chunks)
        *failure = query.lastError().text();
    query.finish();
    m_connection.close();
    return chunks;
}

// Also true when the chunk has no row, since an UPDATE that matches nothing succeeds; calling it
// twice does no harm.
bool DLXEdoPropLocalPersistence::finishModelDataSave(quint64 chunkId)
{
    if (!open())
        return false;
    QSqlQuery query(m_connection);
    const bool done = run(
        query, QStringLiteral("UPDATE [model_data_saves] SET [pending] = 0 WHERE [chunk_id] = ?"),
        {qint64(chunkId)});
    query.finish();
    m_connection.close();
    return done;
}

// Pending and finished saves both count. A false can also mean that the store could not be opened
// or queried.
bool DLXEdoPropLocalPersistence::hasModelDataSave(quint64 chunkId, const QByteArray &digest)
{
    if (!open())
        return false;
    bool found = false;
    if (m_connection.tables(QSql::Tables).contains(QStringLiteral("model_data_saves"))) {
        QSqlQuery query(m_connection);
        found = run(query,
                    QStringLiteral("SELECT 1 FROM [model_data_saves] WHERE [chunk_id] = ? AND "
                                   "[digest] = ?"),
                    {qint64(chunkId), digest}) &&
                query.next();
    }
    m_connection.close();
    return found;
}

// Unknown covers an id never noted, a note already dropped for its age, and a store that could not
// be read.
DLXEdoPropLocalPersistence::ClientSave
DLXEdoPropLocalPersistence::clientSave(const QByteArray &clientSaveId)
{
    ClientSave save;
    if (!open())
        return save;
    if (m_connection.tables(QSql::Tables).contains(QStringLiteral("client_saves"))) {
        QSqlQuery query(m_connection);
        if (run(query, QStringLiteral("SELECT [failure] FROM [client_saves] WHERE [save_id] = ?"),
                {clientSaveId}) &&
            query.next()) {
            // Whether the column is NULL decides the outcome, not its text: a stored empty text
            // still means Failed.
            save.outcome = query.isNull(0) ? ClientSave::Made : ClientSave::Failed;
            save.failure = query.value(0).toString();
        }
    }
    m_connection.close();
    return save;
}

// Writes outside any save's transaction, so rolling back the failed save does not take this note
// with it.
bool DLXEdoPropLocalPersistence::noteFailedClientSave(const QByteArray &clientSaveId,
                                                      const QString &failure)
{
    if (!open())
        return false;
    QSqlQuery query(m_connection);
    const bool noted = execute(kCreateClientSaves) && noteClientSave(query, clientSaveId, failure);
    query.finish();
    m_connection.close();
    return noted;
}
