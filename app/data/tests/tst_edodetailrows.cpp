// An import's compact detail rows in the local detail store: the rows a save of them writes are
// the rows the same details written as the EDO detail model give (fields the rows leave out are
// null, as unset fields of records), with progress as the rows go.
#include "ChunkDetails.h"
#include "DLXEdoDetailRows.h"
#include "DLXEdoPropLocalPersistence.h"
#include "DataTestEnvironment.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

constexpr quint64 kRowsChunk = 18446744073709551000ull;
constexpr quint64 kHighEdo = 9223372036854775809ull; // stored as a negative integer

const QStringList kPropertyFields = {"EDOPropID",      "EDOID",         "Name",     "DisplayName",
                                     "DisplayCatalog", "ValueType",     "Value",    "IsDisplay",
                                     "OrderNo",        "ElementTypeID", "OrderCode"};
const QStringList kQuantityFields = {"EDOID",      "Code",     "Description", "Unit",
                                     "Expression", "Quantity", "IsBQQuantity"};
const QStringList kBarFields = {"EDOID",    "level_name", "bar_num", "level",
                                "bar_diam", "length",     "is_hoop", "unit_weight"};

DLXEdoDetailRows sampleRows()
{
    DLXEdoDetailRows rows;
    DLXEdoDetailRowTable &properties = rows.table("EDOProp", kPropertyFields);
    properties.append({1, kHighEdo, rows.shared("Width"), rows.shared("Width"), rows.shared("Size"),
                       3, "200", true, 1, 1001, 0});
    properties.append({2, quint64(5), rows.shared("Type"), rows.shared("Type"),
                       rows.shared("Basic"), 1, QString(), true, 2, 1001, 1});
    DLXEdoDetailRowTable &quantities = rows.table("EDOQuantity", kQuantityFields);
    quantities.append({kHighEdo, "V", "Volume", "m3", "L*W*H", 0.1 + 0.2, true});
    quantities.append({quint64(5), "A", "Area", "m2", QString(), 2.5, false});
    rows.table("BarDetail", kBarFields)
        .append({kHighEdo, "Invalid", "1", 2, 12.0, 1000, false, 0.888});
    return rows;
}

// Every row of the store's detail tables, in order, as text.
QStringList storeRows(const QString &path)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "detailRowsDump");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        for (const char *table : {"edo_property", "edo_quantity", "edo_bar_detail"}) {
            QSqlQuery query(db);
            if (!query.exec(QString("SELECT * FROM [%1] ORDER BY rowid").arg(table)))
                continue;
            while (query.next()) {
                QStringList values{table};
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i).toString();
                rows << values.join('|');
            }
        }
    }
    QSqlDatabase::removeDatabase("detailRowsDump");
    return rows;
}

// A second connection's read transaction on the store: while it lasts, a commit of the store
// cannot take the file.
class ReadLock
{
public:
    ~ReadLock()
    {
        release();
        sqlite3_close(m_db);
    }
    void take(const QString &path)
    {
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &m_db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(m_db, "BEGIN; SELECT count(*) FROM edo_quantity;", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        m_held = true;
    }
    void release()
    {
        if (m_held)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        m_held = false;
    }
    bool held() const { return m_held; }

private:
    sqlite3 *m_db = nullptr;
    bool m_held = false;
};

// The store's own connection, while a save has it open.
sqlite3 *storeConnection()
{
    const QVariant handle =
        QSqlDatabase::database("DLXEdoPropLocalPersistence", false).driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

class EdoDetailRowsTest : public ::testing::Test
{
protected:
    void SetUp() override { datatest::resetEnvironment(); }
    QString storePath(const char *name) const
    {
        return QDir(qEnvironmentVariable("LOFTWISE_DATA_DIR")).filePath(name);
    }
};

TEST_F(EdoDetailRowsTest, CompactRowsWriteWhatTheDetailModelWrites)
{
    const DLXEdoDetailRows rows = sampleRows();
    std::vector<int> progress;
    DLXEdoPropLocalPersistence *store = DLXEdoPropLocalPersistence::instance(storePath("rows.db"));
    ASSERT_TRUE(
        store->saveChunkRows(kRowsChunk, rows, [&](int written, int) { progress.push_back(written); }));
    // Five rows: each one is heard, and all once more when they are committed.
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5, 5}));

    datatest::ChunkDetails model;
    rows.fillModel(model.model());
    store = DLXEdoPropLocalPersistence::instance(storePath("model.db"));
    ASSERT_TRUE(store->saveEdoProperties(kRowsChunk, model.model()));
    ASSERT_TRUE(store->saveEdoQuantities(kRowsChunk, model.model()));
    ASSERT_TRUE(store->saveEdoBarDetails(kRowsChunk, model.model()));
    DLXEdoPropLocalPersistence::releaseFilesIn(qEnvironmentVariable("LOFTWISE_DATA_DIR"));

    const QStringList written = storeRows(storePath("rows.db"));
    EXPECT_EQ(written.size(), 5);
    EXPECT_EQ(written, storeRows(storePath("model.db")))
        << written.join('\n').toStdString() << "\n--\n"
        << storeRows(storePath("model.db")).join('\n').toStdString();
    EXPECT_TRUE(
        written.contains(QString("edo_property|1|%1|Width|Width|Size|3|200|1|1").arg(kHighEdo)))
        << written.join('\n').toStdString();
}

TEST_F(EdoDetailRowsTest, ASaveOfRowsReportsAsItGoes)
{
    DLXEdoDetailRows rows = sampleRows();
    DLXEdoDetailRowTable &quantities = rows.table("EDOQuantity", kQuantityFields);
    EXPECT_FALSE(quantities.append({quint64(1), "V"})) << "a row of another length";
    for (int i = 0; i < 10000; ++i)
        quantities.append({quint64(100 + i), "V", "Volume", "m3", QString(), double(i), true});
    std::vector<int> progress;
    DLXEdoPropLocalPersistence *store = DLXEdoPropLocalPersistence::instance(storePath("many.db"));
    ASSERT_TRUE(
        store->saveChunkRows(kRowsChunk, rows, [&](int written, int) { progress.push_back(written); }));
    // Every 39 rows (a 256th of them, fewer than 1,024), and once more when committed.
    std::vector<int> expected;
    for (int written = 39; written <= 10005; written += 39)
        expected.push_back(written);
    expected.push_back(10005);
    EXPECT_EQ(progress, expected);
}

TEST_F(EdoDetailRowsTest, TheCommitRunsApartWhileTheCallerHearsTicks)
{
    // The commit waits for a reader that lets go only on the first tick: the ticks come while
    // it is under way, and every row arrives once it is through.
    const DLXEdoDetailRows rows = sampleRows();
    const QString path = storePath("ticks.db");
    ReadLock reader;
    std::vector<int> progress;
    int ticks = 0;
    int ticksWhileLocked = 0;
    DLXEdoPropLocalPersistence *store = DLXEdoPropLocalPersistence::instance(path);
    ASSERT_TRUE(store->saveChunkRows(
        kRowsChunk, rows,
        [&](int written, int) {
            if (progress.empty())
                reader.take(path);
            progress.push_back(written);
        },
        [&] {
            ++ticks;
            ticksWhileLocked += reader.held() ? 1 : 0;
            reader.release();
        }));
    EXPECT_EQ(ticksWhileLocked, 1);
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5, 5}));
    DLXEdoPropLocalPersistence::releaseFilesIn(qEnvironmentVariable("LOFTWISE_DATA_DIR"));
    EXPECT_EQ(storeRows(path).size(), 5);
}

TEST_F(EdoDetailRowsTest, ACommitThatFailsLeavesNoRowOfTheSave)
{
    // A reader holds the file through the commit, which is told not to wait: it fails, the
    // transaction is rolled back, and the next save of the store writes only its own rows.
    const QString path = storePath("refused.db");
    ReadLock reader;
    DLXEdoPropLocalPersistence *store = DLXEdoPropLocalPersistence::instance(path);
    EXPECT_FALSE(store->saveChunkRows(kRowsChunk, sampleRows(), [&](int, int) {
        if (!reader.held()) {
            sqlite3_busy_timeout(storeConnection(), 0);
            reader.take(path);
        }
    }));
    reader.release();
    EXPECT_TRUE(storeRows(path).isEmpty()) << storeRows(path).join('\n').toStdString();

    DLXEdoDetailRows other;
    other.table("EDOQuantity", kQuantityFields)
        .append({quint64(7), "L", "Length", "m", QString(), 4.0, true});
    store = DLXEdoPropLocalPersistence::instance(path);
    ASSERT_TRUE(store->saveChunkRows(kRowsChunk, other));
    DLXEdoPropLocalPersistence::releaseFilesIn(qEnvironmentVariable("LOFTWISE_DATA_DIR"));
    const QStringList written = storeRows(path);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.front().startsWith("edo_quantity|")) << written.front().toStdString();
}

} // namespace
