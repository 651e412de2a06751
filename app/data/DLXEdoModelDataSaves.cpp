// Model-data saves in the detail store: a save's rows and its note are committed in one
// transaction, so after a crash the note alone tells whether the save happened.
#include "DLXEdoPropLocalPersistence.h"

#include "DLXEdoDetailColumns.h"
#include "TVQDatabase.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QSqlQuery>

using namespace edodetail;

namespace {

const QString kCreateSaves =
    QStringLiteral("CREATE TABLE IF NOT EXISTS [model_data_saves] ([chunk_id] INT64 PRIMARY KEY, "
                   "[digest] BLOB, [pending] INT)");

bool run(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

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
    for (int row = 0; !properties.isEmpty() && row < properties.recordCount(); ++row) {
        if (!run(remove,
                 QStringLiteral("DELETE FROM [%1] WHERE [edo_id] = ?")
                     .arg(detailTable(Properties).name),
                 {properties.record(row).asString(QStringLiteral("EDOID"))}))
            return false;
    }
    remove.finish();
    for (int kind : {Properties, Quantities, BarDetails}) {
        if (!insertDetails(kind, chunkId, chunkModel))
            return false;
    }
    return true;
}

bool DLXEdoPropLocalPersistence::commitModelDataSave(quint64 chunkId, const TVQModel &chunkModel,
                                                     const QByteArray &digest)
{
    if (!open())
        return false;
    const bool withRows = !chunkModel.isEmpty();
    bool ready = execute(kCreateSaves);
    for (int kind : {Properties, Quantities, BarDetails})
        ready = ready && (!withRows || createDetailTable(kind));
    if (!ready || !m_connection.transaction()) {
        m_connection.close();
        return false;
    }
    if (withRows && !replaceChunkDetails(chunkId, chunkModel))
        return abandon();
    QSqlQuery note(m_connection);
    if (!run(note, QStringLiteral("INSERT OR REPLACE INTO [model_data_saves] VALUES (?, ?, 1)"),
             {qint64(chunkId), digest}))
        return abandon();
    note.finish();
    if (!m_connection.commit())
        return abandon();
    m_connection.close();
    return true;
}

QList<quint64> DLXEdoPropLocalPersistence::pendingModelDataSaves()
{
    QList<quint64> chunks;
    if (!open())
        return chunks;
    if (m_connection.tables(QSql::Tables).contains(QStringLiteral("model_data_saves"))) {
        QSqlQuery query(m_connection);
        if (query.exec(
                QStringLiteral("SELECT [chunk_id] FROM [model_data_saves] WHERE [pending] = 1"))) {
            while (query.next())
                chunks.append(quint64(query.value(0).toLongLong()));
        }
    }
    m_connection.close();
    return chunks;
}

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
