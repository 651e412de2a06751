#include "DLXEdoPropLocalPersistence.h"

#include "DLXEdoDetailColumns.h"
#include "DLXEdoDetailInfo.h"
#include "DLXEdoDetailRows.h"
#include "DLXFailurePoints.h"
#include "DLXTickingStep.h"
#include "TVQDatabase.h"
#include "TVQFieldSchemas.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSharedPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>

using namespace edodetail;

namespace {

const char kConnectionName[] = "DLXEdoPropLocalPersistence";

struct DetailStoreTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXEdoPropLocalPersistence)
};

// The value a column takes from the record, bound as the column expects it.
QVariant sourceValue(const Column &column, const TVQRecord &record, int fieldIndex, quint64 chunkId)
{
    switch (column.source) {
    case Source::Text:
        return record.asStringAt(fieldIndex);
    case Source::Integer:
        return record.asIntegerAt(fieldIndex);
    case Source::Float:
        return record.asFloatAt(fieldIndex);
    case Source::Boolean:
        return record.asBooleanAt(fieldIndex);
    case Source::QuantityType:
        return record.asBooleanAt(fieldIndex) ? 0 : 1;
    case Source::EdoIdNumber:
        return qint64(record.asStringAt(fieldIndex).toULongLong());
    case Source::ChunkId:
        break;
    }
    return qint64(chunkId);
}

// The same from a compact row's value of its field, bound as the column expects it.
QVariant columnValue(const Column &column, const QVariant &value, quint64 chunkId)
{
    switch (column.source) {
    case Source::Text:
        // As a record's text of the value: 15 significant digits, True/False.
        if (value.type() == QVariant::Double)
            return QString::number(value.toDouble(), 'g', 15);
        if (value.type() == QVariant::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toString();
    case Source::Integer:
        return value.toInt();
    case Source::Float:
        return value.toDouble();
    case Source::Boolean:
        return value.toBool();
    case Source::QuantityType:
        return value.toBool() ? 0 : 1;
    case Source::EdoIdNumber:
        return qint64(value.toULongLong());
    case Source::ChunkId:
        break;
    }
    return qint64(chunkId);
}

// Rows between two progress reports of a save of compact rows.
constexpr int kRowsPerProgress = 1024;

DLXEdoPropLocalPersistence &sharedStore()
{
    static QSharedPointer<DLXEdoPropLocalPersistence> store(new DLXEdoPropLocalPersistence);
    return *store;
}

// The damaged files met in this run, by clean path, with what could not be read of them.
QHash<QString, QString> &damagedFiles()
{
    static QHash<QString, QString> files;
    return files;
}

const QString kReadOnly = QStringLiteral("QSQLITE_OPEN_READONLY");

// SQLite's own word that the file is malformed or no database, whatever statement met it.
bool isDamageError(const QSqlError &error)
{
    if (error.type() == QSqlError::NoError)
        return false;
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// SQLite's words, without Qt's note of the call that failed.
QString reasonOf(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// SQLite's quick check through the whole file (up to its first problem), then the property
// table when details are expected; what could not be read, empty when nothing.
QString checkThrough(QSqlDatabase &connection, bool detailsExpected)
{
    if (!connection.open())
        return reasonOf(connection.lastError());
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next())
        return reasonOf(query.lastError());
    // Without the line that names the schema checked.
    const QString verdict =
        query.value(0).toString().remove(QStringLiteral("*** in database main ***")).trimmed();
    if (verdict != QLatin1String("ok"))
        return DetailStoreTexts::tr("the file is malformed (%1)").arg(verdict);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM [sqlite_master] WHERE [type] = 'table' "
                                   "AND [name] = 'edo_property'")) ||
        !query.next())
        return reasonOf(query.lastError());
    if (detailsExpected && query.value(0).toInt() == 0)
        return DetailStoreTexts::tr("the file holds no element details");
    return QString();
}

} // namespace

DLXEdoPropLocalPersistence::DLXEdoPropLocalPersistence()
    : m_connection(
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnectionName)))
{}

DLXEdoPropLocalPersistence::~DLXEdoPropLocalPersistence()
{
    if (m_connection.isOpen())
        m_connection.close();
}

DLXEdoPropLocalPersistence *DLXEdoPropLocalPersistence::instance(const QString &databasePath)
{
    DLXEdoPropLocalPersistence &store = sharedStore();
    store.setDatabasePath(databasePath);
    return &store;
}

void DLXEdoPropLocalPersistence::releaseFilesIn(const QString &folder)
{
    const QString prefix = QDir::cleanPath(folder) + QLatin1Char('/');
    // The files there are replaced: whatever they become is read afresh.
    for (auto file = damagedFiles().begin(); file != damagedFiles().end();) {
        if (file.key().startsWith(prefix))
            file = damagedFiles().erase(file);
        else
            ++file;
    }
    DLXEdoPropLocalPersistence &store = sharedStore();
    if (store.m_databasePath.isEmpty() || !QDir::cleanPath(store.m_databasePath).startsWith(prefix))
        return;
    store.m_connection.close();
    store.m_databasePath.clear();
}

void DLXEdoPropLocalPersistence::setDatabasePath(const QString &path)
{
    if (path == m_databasePath)
        return;
    if (m_connection.isOpen())
        m_connection.close();
    m_databasePath = path;
    m_connection.setDatabaseName(path);
    openExisting();
}

bool DLXEdoPropLocalPersistence::openExisting()
{
    return QFileInfo::exists(m_databasePath) && open();
}

bool DLXEdoPropLocalPersistence::open()
{
    if (m_connection.isOpen())
        return true;
    m_connection.setConnectOptions(damage().isEmpty() ? QString() : kReadOnly);
    if (m_connection.open())
        return true;
    m_connection.close();
    return false;
}

QString DLXEdoPropLocalPersistence::verify(const QString &databasePath, bool detailsExpected)
{
    const QString key = QDir::cleanPath(databasePath);
    damagedFiles().remove(key);
    QString damage;
    // A project that never stored details has no file: there is nothing to read or keep.
    if (QFileInfo::exists(databasePath)) {
        const QString name = QStringLiteral("%1-check").arg(QLatin1String(kConnectionName));
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            connection.setDatabaseName(databasePath);
            connection.setConnectOptions(kReadOnly);
            damage = checkThrough(connection, detailsExpected);
            connection.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    if (!damage.isEmpty())
        damagedFiles().insert(key, damage);
    // The shared connection on that file opens again as the check found it: read-only when
    // damaged.
    DLXEdoPropLocalPersistence &store = sharedStore();
    if (QDir::cleanPath(store.m_databasePath) == key)
        store.m_connection.close();
    return damage;
}

QString DLXEdoPropLocalPersistence::damageOf(const QString &databasePath)
{
    return databasePath.isEmpty() ? QString() : damagedFiles().value(QDir::cleanPath(databasePath));
}

bool DLXEdoPropLocalPersistence::noteDamage(const QSqlError &error)
{
    if (!isDamageError(error))
        return false;
    if (damage().isEmpty())
        damagedFiles().insert(QDir::cleanPath(m_databasePath), reasonOf(error));
    // No writer changes the file from now on, on this connection as on those opened later.
    execute(QStringLiteral("PRAGMA query_only = 1"));
    return true;
}

bool DLXEdoPropLocalPersistence::execute(const QString &statement)
{
    QSqlQuery query(m_connection);
    return query.exec(statement);
}

bool DLXEdoPropLocalPersistence::abandon()
{
    // Closing would discard the transaction as well; rolling back first says so.
    m_connection.rollback();
    m_connection.close();
    return false;
}

bool DLXEdoPropLocalPersistence::createDetailTable(int kind)
{
    for (const QString &statement : detailTable(kind).createStatements) {
        if (!execute(statement))
            return false;
    }
    return true;
}

bool DLXEdoPropLocalPersistence::saveEdoProperties(quint64 chunkId, const TVQModel &chunkModel)
{
    return saveDetails(Properties, chunkId, chunkModel);
}

bool DLXEdoPropLocalPersistence::saveEdoQuantities(quint64 chunkId, const TVQModel &chunkModel)
{
    return saveDetails(Quantities, chunkId, chunkModel);
}

bool DLXEdoPropLocalPersistence::saveEdoBarDetails(quint64 chunkId, const TVQModel &chunkModel)
{
    return saveDetails(BarDetails, chunkId, chunkModel);
}

bool DLXEdoPropLocalPersistence::saveDetails(int kind, quint64 chunkId, const TVQModel &chunkModel)
{
    if (!open())
        return false;
    if (!createDetailTable(kind)) {
        m_connection.close();
        return false;
    }
    if (!m_connection.transaction()) {
        // Only the properties' writer lets go of the file here.
        if (kind == Properties)
            m_connection.close();
        return false;
    }
    if (!insertDetails(kind, chunkId, chunkModel) || !m_connection.commit())
        return abandon();
    m_connection.close();
    return true;
}

bool DLXEdoPropLocalPersistence::insertDetails(int kind, quint64 chunkId,
                                               const TVQModel &chunkModel)
{
    const DetailTable &target = detailTable(kind);
    const TVQTable source = chunkModel.database(0).tableByName(target.sourceName);
    if (source.isEmpty())
        return false;
    const TVQFieldSchemas schemas = source.tableSchema().fieldSchemas();
    std::vector<int> fieldIndexes;
    for (const Column &column : target.columns) {
        const int index = column.field.isEmpty() ? -1 : schemas.indexOf(column.field);
        if (!column.field.isEmpty() && index < 0)
            return false;
        fieldIndexes.push_back(index);
    }
    TVQRecord record;
    int recordRow = -1;
    return insertRows(kind, source.recordCount(), [&](int row, size_t column) {
        if (row != recordRow) {
            record = source.record(row);
            recordRow = row;
        }
        return sourceValue(target.columns[column], record, fieldIndexes[column], chunkId);
    });
}

bool DLXEdoPropLocalPersistence::insertRows(
    int kind, int rowCount, const std::function<QVariant(int row, size_t column)> &value,
    const std::function<void(int row)> &rowWritten)
{
    const DetailTable &target = detailTable(kind);
    QSqlQuery insert(m_connection);
    if (!insert.prepare(target.insertStatement()))
        return false;
    for (int row = 0; row < rowCount; ++row) {
        for (size_t c = 0; c < target.columns.size(); ++c)
            insert.bindValue(int(c), value(row, c));
        if (!insert.exec())
            return false;
        if (rowWritten)
            rowWritten(row);
    }
    return true;
}

bool DLXEdoPropLocalPersistence::saveChunkRows(quint64 chunkId, const DLXEdoDetailRows &rows,
                                               const RowProgress &progress,
                                               const std::function<void()> &committing)
{
    fiu_return_on("loftwise/chunkrows/save", false);
    if (!open())
        return false;
    // A larger page cache for the one long transaction (the connection is closed after it):
    // the indexes of a million rows are not spilled and read back again and again.
    execute(QStringLiteral("PRAGMA cache_size = -65536"));
    for (int kind : {Properties, Quantities, BarDetails}) {
        if (!createDetailTable(kind)) {
            m_connection.close();
            return false;
        }
    }
    if (!m_connection.transaction()) {
        m_connection.close();
        return false;
    }
    int written = 0;
    int total = 0;
    for (int kind : {Properties, Quantities, BarDetails})
        total += rows.table(detailTable(kind).sourceName).rowCount();
    // Often enough for the bar to move smoothly over few rows, rarely enough to cost nothing over
    // millions.
    const int rowsPerProgress = std::clamp(total / 256, 1, kRowsPerProgress);
    for (int kind : {Properties, Quantities, BarDetails}) {
        const DetailTable &target = detailTable(kind);
        const DLXEdoDetailRowTable &source = rows.table(target.sourceName);
        // A field the rows do not carry is null, as an unset field of a detail record.
        std::vector<int> fieldIndexes;
        for (const Column &column : target.columns)
            fieldIndexes.push_back(column.field.isEmpty() ? -1 : source.fieldIndex(column.field));
        const bool inserted = insertRows(
            kind, source.rowCount(),
            [&](int row, size_t column) {
                const int field = fieldIndexes[column];
                return columnValue(target.columns[column],
                                   field < 0 ? QVariant() : source.value(row, field), chunkId);
            },
            [&](int) {
                if (++written % rowsPerProgress == 0 && progress)
                    progress(written, total);
            });
        if (!inserted)
            return abandon();
    }
    if (!commitTicking(committing))
        return abandon();
    m_connection.close();
    if (progress)
        progress(written, total);
    return true;
}

bool DLXEdoPropLocalPersistence::commitTicking(const std::function<void()> &tick)
{
    // Straight on SQLite's handle: the connection is SQLite's to use from any one thread at a
    // time, while Qt's query objects belong to the thread that made the connection.
    const QVariant handle = m_connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return m_connection.commit();
    sqlite3 *database = *static_cast<sqlite3 *const *>(handle.constData());
    return database &&
           DLXTickingStep::run(
               [database] {
                   return sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
               },
               tick, kCommitTickMs);
}

bool DLXEdoPropLocalPersistence::deleteChunkRows(quint64 chunkId)
{
    if (!open())
        return false;
    QStringList tables;
    for (const QString &name : m_connection.tables(QSql::Tables)) {
        if (name.startsWith(QLatin1String("edo_property_")))
            tables << name;
    }
    // A store that never held details has no such tables: that DELETE fails, and so does the
    // call. Each deletion stands on its own; those before a failing one stay done.
    tables << QStringLiteral("edo_quantity") << QStringLiteral("edo_bar_detail");
    QSqlQuery remove(m_connection);
    for (const QString &name : qAsConst(tables)) {
        if (!remove.exec(QStringLiteral("DELETE FROM [%1] WHERE [chunk_id] = %2")
                             .arg(name)
                             .arg(qint64(chunkId)))) {
            remove.finish();
            m_connection.close();
            return false;
        }
    }
    return true;
}
