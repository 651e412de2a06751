/*
 * Checks the local store of EDO properties, quantities and rebar details against real SQLite
 * files: what lists and filters return, what failed saves and deletions leave behind, and how
 * damaged files are treated. The fixture fills details.db through the store's three save calls,
 * and each of its tests reads back through list() or repoints the store to another file. Tests
 * also reach the store's connection by its Qt name to plant triggers, tables or an open
 * transaction, so they finish their queries before the store works again. Two plain tests need no
 * database: the filter's condition text and the JSON reader.
 */
#include "ChunkDetails.h"
#include "DLXEdoBarDetail.h"
#include "DLXEdoDetailJson.h"
#include "DLXEdoPropLocalPersistence.h"
#include "DLXEdoProperty.h"
#include "DLXEdoQuantity.h"
#include "DataTestEnvironment.h"
#include "SampleProjectFiles.h"
#include "TVQDatabase.h"
#include "TVQEnums.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// As a signed 64-bit value this is 2^63 + 1 - 2^64 = -9223372036854775807, the number that raw SQL
// on the store has to use.
constexpr quint64 kHighId = 9223372036854775809ull; // 2^63 + 1: stored as a negative integer
// Above the signed range as well: 18446744073709551000 - 2^64 = -616, so chunk ids go through the
// same conversion as EDO ids.
constexpr quint64 kDetailChunk = 18446744073709551000ull;

// The store hands its caller the details it lists.
using Details = std::vector<std::unique_ptr<DLXEdoDetailInfo>>;

// Wraps the raw pointers in their order and becomes their owner, so a list must be passed here
// once only or its details are deleted twice.
Details taken(const QVector<DLXEdoDetailInfo *> &details)
{
    Details result;
    for (DLXEdoDetailInfo *detail : details)
        result.emplace_back(detail);
    return result;
}

// Narrows the details to the expected type. One of another type fails the test but is not lost: it
// stays in the by-value argument and is deleted with it, while the result comes out shorter.
template<class Detail>
std::vector<std::unique_ptr<Detail>> owned(Details details)
{
    std::vector<std::unique_ptr<Detail>> result;
    for (std::unique_ptr<DLXEdoDetailInfo> &detail : details) {
        auto *typed = dynamic_cast<Detail *>(detail.get());
        EXPECT_NE(typed, nullptr);
        // release() comes only after the cast succeeded, so a detail has an owner at each step.
        if (typed)
            result.emplace_back(static_cast<Detail *>(detail.release()));
    }
    return result;
}

// For store calls that return raw pointers directly. It goes through taken(), so the caller must
// not delete them afterwards.
template<class Detail>
std::vector<std::unique_ptr<Detail>> owned(const QVector<DLXEdoDetailInfo *> &details)
{
    return owned<Detail>(taken(details));
}

class EdoDetailStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The environment is reset before the data folder is read from the variable, so the
        // store's file is placed in the folder this test is given.
        datatest::resetEnvironment();
        m_store = DLXEdoPropLocalPersistence::instance(
            QDir(qEnvironmentVariable("LOFTWISE_DATA_DIR")).filePath("details.db"));
        const QString high = QString::number(kHighId);
        // The high id and EDO 5 both get rows, which lets a test tell a selection by EDO from one
        // that returns the whole table.
        m_details.addProperty(high, "w", "Width", "200");
        m_details.addProperty(high, "w2", "Width", "300"); // same display name
        m_details.addProperty(high, "h", "Height", "3000");
        m_details.addProperty("5", "w", "Width", "100");
        m_details.addQuantity(high, "V", 1.5, true);
        m_details.addQuantity(high, "A", 2.5, false);
        m_details.addBar(high, "1", 1, 3);
        m_details.addBar(high, "2", 2, 3);
        m_details.addBar(high, "3", 3, 3);
        // This bar's number is the name of a column, and its type is 4 where the others have 3.
        // The filter cases depend on both: the value must not be read as a column, and a type
        // filter must leave this bar out although its level is 2.
        m_details.addBar(high, "level", 2, 4);
        m_details.addBar("5", "1", 1, 3);
        ASSERT_TRUE(m_store->saveEdoProperties(kDetailChunk, m_details.model()));
        ASSERT_TRUE(m_store->saveEdoQuantities(kDetailChunk, m_details.model()));
        ASSERT_TRUE(m_store->saveEdoBarDetails(kDetailChunk, m_details.model()));
    }

    // Kinds are 1 for properties, 2 for quantities and 3 for rebar. The element type 42 is not
    // stored with the rows; the store puts the caller's number on the details it returns. A null
    // filter selects by EDO alone.
    Details list(quint64 edoId, int kind,
                 const DLXEdoPropLocalPersistence::Filter *filter = nullptr)
    {
        return taken(m_store->edoDetailList(42, edoId, filter, kind));
    }

    // The first page of the table in the store's file, as SQLite numbers pages from 1.
    QString rootPage(const char *table)
    {
        // The named connection is only usable once the store has opened it, and a missing table
        // gives an empty string, which the caller must check before computing an offset.
        EXPECT_TRUE(m_store->open());
        QSqlQuery sql(QSqlDatabase::database("DLXEdoPropLocalPersistence"));
        sql.prepare("SELECT rootpage FROM sqlite_master WHERE name = ?");
        sql.addBindValue(QLatin1String(table));
        return sql.exec() && sql.next() ? sql.value(0).toString() : QString();
    }

    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same here; tests that must tell them apart also ask whether the file exists.
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The assertion returns from this helper only, and the test goes on after it. The bytes are
    // flushed when the QFile closes at the end of the function.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Comes from instance() and is not deleted here. Tests may point it at other files, since the
    // next SetUp asks for details.db again.
    DLXEdoPropLocalPersistence *m_store = nullptr;
    datatest::ChunkDetails m_details;
};

} // namespace

TEST_F(EdoDetailStoreTest, PropertiesAreListedOncePerDisplayName)
{
    // Width was saved as 200 and then as 300 under one display name; the first saved row is the
    // one listed, and Height keeps its place after it.
    const auto properties = owned<DLXEdoProperty>(list(kHighId, 1));
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0]->m_displayName, QStringLiteral("Width"));
    EXPECT_EQ(properties[0]->m_value, QStringLiteral("200"));
    EXPECT_EQ(properties[0]->m_edoId, kHighId);
    EXPECT_EQ(properties[0]->m_elementTypeId, 42);
    EXPECT_TRUE(properties[0]->m_displayed);
    EXPECT_EQ(properties[1]->m_displayName, QStringLiteral("Height"));

    // The call for several EDOs does not merge display names: three rows of the high id and one of
    // EDO 5 make 4. The hash key becomes the element type of the details.
    QHash<qint64, QVector<quint64>> ids;
    ids.insert(7, {kHighId, 5});
    const auto all = owned<DLXEdoProperty>(m_store->edoDetailLists(ids, 1));
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(all.back()->m_elementTypeId, 7);
}

TEST_F(EdoDetailStoreTest, QuantitiesOfOneEdoAreTheBillOfQuantitiesOnes)
{
    const auto quantities = owned<DLXEdoQuantity>(list(kHighId, 2));
    // Of V (true) and A (false) only V is listed for a single EDO; the call for several EDOs below
    // returns both, with the flag telling them apart.
    ASSERT_EQ(quantities.size(), 1u);
    EXPECT_EQ(quantities[0]->m_code, QStringLiteral("V"));
    EXPECT_DOUBLE_EQ(quantities[0]->m_quantity, 1.5);
    EXPECT_TRUE(quantities[0]->m_isBillOfQuantities);

    QHash<qint64, QVector<quint64>> ids;
    ids.insert(7, {kHighId});
    const auto all = owned<DLXEdoQuantity>(m_store->edoDetailLists(ids, 2));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FALSE(all[1]->m_isBillOfQuantities);
}

TEST_F(EdoDetailStoreTest, FiltersSelectTheRightRowsWhateverTheValues)
{
    using Filter = DLXEdoPropLocalPersistence::Filter;
    // Runs the filter through the store. The numbers are sorted because the cases compare which
    // rows are selected, not their order.
    const auto barNums = [&](const Filter &filter) {
        QStringList nums;
        for (const auto &bar : owned<DLXEdoBarDetail>(list(kHighId, 3, &filter)))
            nums << bar->m_barNum;
        nums.sort();
        return nums;
    };
    // The filter's condition text run on the store's file directly: the same rows, or none
    // when the statement cannot run.
    QSqlDatabase direct = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "conditionText");
    // A second connection under its own name to the same file, so a statement that fails on it
    // does not close the store's connection.
    direct.setDatabaseName(m_store->databasePath());
    ASSERT_TRUE(direct.open());
    {
        // The rebar table is made with the store's own statement text, kept in the file.
        QSqlQuery schema(direct);
        // The block ends the query's life before the connection is removed further down; Qt warns
        // about a connection removed while queries still use it.
        ASSERT_TRUE(schema.exec(
            "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'edo_bar_detail'"));
        ASSERT_TRUE(schema.next());
        EXPECT_TRUE(schema.value(0).toString().contains("[edo_bar_detail] ( [bar_num] VARCHAR,"))
            << schema.value(0).toString().toStdString();
    }
    const auto barNumsByText = [&](const Filter &filter) {
        QSqlQuery query(direct);
        // The condition begins with its own space, which is why "and" has none after it. An empty
        // filter would leave the "and" dangling, so each case needs at least one key.
        query.prepare("SELECT bar_num FROM [edo_bar_detail] WHERE [edo_id] = ? and" +
                      DLXEdoPropLocalPersistence::buildFilterCondition(&filter));
        // Bound as signed, the form in which the store keeps the id; 2^63 + 1 becomes
        // -9223372036854775807.
        query.addBindValue(qint64(kHighId));
        QStringList nums;
        if (query.exec()) {
            while (query.next())
                nums << query.value(0).toString();
        }
        nums.sort();
        return nums;
    };
    // Values under one key are alternatives and different keys must all match. In the first case
    // levels 1 and 2 select bars 1, 2 and "level", and type 3 then drops "level", leaving 1 and 2.
    struct Case
    {
        Filter filter;
        QStringList barNums;
        bool keysAreColumns;
    } cases[] = {
        {Filter{{"level", "1"}, {"level", "2"}, {"type", "3"}}, {"1", "2"}, true},
        {Filter{{"bar_num", "\"3\""}}, {}, true},              // a quote is just a character
        {Filter{{"bar_num", "1\") or (\"1\"=\"1"}}, {}, true}, // no way out of the value
        {Filter{{"bar_num", "1') or ('1'='1"}}, {}, true},
        {Filter{{"bar_num", "level"}}, {"level"}, true}, // a value naming a column
        {Filter{{"bar_num", "3"}}, {"3"}, true},
        {Filter{{"no_such_column", "1"}}, {}, false}, // only real columns are keys
        {Filter{{"level] = 1 or [level", "1"}}, {}, false},
    };
    for (const Case &c : cases) {
        const std::string keys = c.filter.keys().join(',').toStdString();
        // The two ways must agree: the store's own query, and the condition text placed in a plain
        // statement. Comparing both catches a difference between what the store runs and what
        // buildFilterCondition returns.
        EXPECT_EQ(barNums(c.filter), c.barNums) << keys;
        // A key that is no column fails the query, which closes the connection.
        EXPECT_EQ(m_store->isOpen(), c.keysAreColumns) << keys;
        EXPECT_EQ(barNumsByText(c.filter), c.barNums) << keys;
    }
    direct.close();
    // The handle has to let go of the connection before removeDatabase, or Qt reports it as still
    // in use.
    direct = QSqlDatabase();
    QSqlDatabase::removeDatabase("conditionText");

    // The last two filter cases left the store closed, so these four rows also show that a read
    // opens it again.
    const auto bar = owned<DLXEdoBarDetail>(list(kHighId, 3, nullptr));
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_DOUBLE_EQ(bar[0]->m_barDiam, 12.5);
    EXPECT_TRUE(bar[0]->m_isHoop);

    const Filter levelOne{{"level", "1"}};
    // Level 1 matches bar 1 of each EDO. The stored negative id must come back as the unsigned
    // one.
    const QList<quint64> edos = m_store->edoIdsByBarFilter(&levelOne, 3);
    EXPECT_EQ(edos, (QList<quint64>{kHighId, 5}));
    // One id per matching row, repeats included: four bars of the high id and one of EDO 5 give 5,
    // not 2. A kind other than rebar gives nothing.
    EXPECT_EQ(m_store->edoIdsByBarFilter(nullptr, 3).size(), 5);
    EXPECT_TRUE(m_store->edoIdsByBarFilter(nullptr, 2).isEmpty());
}

TEST(EdoDetailFilter, ConditionTextNamesColumnsAndQuotesValues)
{
    using Filter = DLXEdoPropLocalPersistence::Filter;
    const Filter twoLevels{{"level", "1"}, {"level", "2"}};
    // The order of values under one key is the container's business, so the expected text is built
    // from the order the filter itself reports.
    const QStringList levels = twoLevels.values("level");
    // A single quote in a value is doubled, while double quotes stay as they are. A key containing
    // ] cannot stand in brackets, so it is put in double quotes with its own quote doubled: a]b"c
    // becomes "a]b""c".
    struct Case
    {
        Filter filter;
        QString condition;
    } cases[] = {
        {Filter(), ""},
        {Filter{{"level", "1"}}, " [level] in ('1')"},
        {twoLevels, QStringLiteral(" [level] in ('%1','%2')").arg(levels[0], levels[1])},
        {Filter{{"bar_num", "it's"}}, " [bar_num] in ('it''s')"},
        {Filter{{"bar_num", "\"level\""}}, " [bar_num] in ('\"level\"')"},
        {Filter{{"a]b\"c", "1"}}, " \"a]b\"\"c\" in ('1')"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DLXEdoPropLocalPersistence::buildFilterCondition(&c.filter), c.condition);
    EXPECT_EQ(DLXEdoPropLocalPersistence::buildFilterCondition(nullptr), QString());

    const Filter levelAndType{{"level", "1"}, {"type", "3"}};
    // The keys too are taken in the filter's own order. With several keys the text starts with two
    // spaces, one of its own and one from the first clause, as in "  [level] in ('1') and  [type]
    // in ('3')".
    const QStringList keys = levelAndType.uniqueKeys();
    const auto clause = [&](const QString &key) {
        return QStringLiteral(" [%1] in ('%2')").arg(key, levelAndType.value(key));
    };
    EXPECT_EQ(DLXEdoPropLocalPersistence::buildFilterCondition(&levelAndType),
              " " + clause(keys[0]) + " and " + clause(keys[1]));
}

TEST_F(EdoDetailStoreTest, DeletingAChunkKeepsPropertiesAndOtherChunks)
{
    // Puts a second copy of the quantities under chunk 1. If the deletion ignored the chunk id,
    // the quantity list below would be empty; if it deleted nothing, V would appear twice.
    ASSERT_TRUE(m_store->saveEdoQuantities(1, m_details.model()));
    ASSERT_TRUE(m_store->deleteChunkRows(kDetailChunk));
    EXPECT_EQ(owned<DLXEdoQuantity>(list(kHighId, 2)).size(), 1u); // chunk 1's copy
    EXPECT_TRUE(list(kHighId, 3).empty());
    EXPECT_EQ(owned<DLXEdoProperty>(list(kHighId, 1)).size(), 2u);
}

// Each DELETE stands on its own: a failing one ends the call, with what went before it done.
TEST_F(EdoDetailStoreTest, AFailingDeletionKeepsTheDeletionsBeforeIt)
{
    // quantitiesGone is looked at only for the fixture's store, as the other file has no
    // quantities to compare.
    struct Case
    {
        const char *name;
        const char *file; // empty: the fixture's store
        const char *setUp;
        bool quantitiesGone;
    };
    const Case cases[] = {
        {"a store that never held details", "empty.db", "", false},
        {"rebar rows that refuse to go", "",
         "CREATE TRIGGER keep BEFORE DELETE ON edo_bar_detail BEGIN SELECT RAISE(ABORT, 'kept'); "
         "END",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = qEnvironmentVariable("LOFTWISE_DATA_DIR");
        m_store->setDatabasePath(QDir(folder).filePath(*c.file ? c.file : "details.db"));
        ASSERT_TRUE(m_store->open());
        QSqlQuery sql(QSqlDatabase::database("DLXEdoPropLocalPersistence"));
        // A table for one element type with a row of the chunk, which stands for the deletions
        // done first. It is empty after both failures, so these tables are cleared before the
        // quantities, and the quantities before the rebar rows.
        ASSERT_TRUE(sql.exec("CREATE TABLE IF NOT EXISTS edo_property_7 (edo_id INT64 PRIMARY "
                             "KEY, property_0 VARCHAR, chunk_id INT64)"));
        // The chunk id is written as the signed -616, or the store's DELETE would not match the
        // row.
        ASSERT_TRUE(sql.exec(QStringLiteral("INSERT INTO edo_property_7 VALUES (1, 'a', %1)")
                                 .arg(qint64(kDetailChunk))));
        if (*c.setUp) {
            ASSERT_TRUE(sql.exec(c.setUp));
        }
        // An unfinished statement could hold on to the connection that the store is about to use
        // and close.
        sql.finish();

        EXPECT_FALSE(m_store->deleteChunkRows(kDetailChunk));
        // The failure closes the connection, so it must be opened again, and a new query made,
        // before the remaining rows can be counted.
        EXPECT_FALSE(m_store->isOpen());
        ASSERT_TRUE(m_store->open());
        QSqlQuery left(QSqlDatabase::database("DLXEdoPropLocalPersistence"));
        ASSERT_TRUE(left.exec("SELECT COUNT(*) FROM edo_property_7"));
        ASSERT_TRUE(left.next());
        EXPECT_EQ(left.value(0).toInt(), 0);
        left.finish();
        if (!*c.file) {
            EXPECT_EQ(list(kHighId, 2).empty(), c.quantitiesGone);
            EXPECT_FALSE(list(kHighId, 3).empty());
        }
    }
}

TEST_F(EdoDetailStoreTest, AFailedSaveLeavesNoneOfItsRows)
{
    // A trigger refuses the second row, after the first went in.
    m_store->setDatabasePath(QDir(qEnvironmentVariable("LOFTWISE_DATA_DIR")).filePath("bad.db"));
    ASSERT_TRUE(m_store->open());
    QSqlQuery sql(QSqlDatabase::database("DLXEdoPropLocalPersistence"));
    // Made by hand before the save so that the trigger has a table to sit on. V is inserted first
    // and A is refused.
    ASSERT_TRUE(sql.exec("CREATE TABLE edo_quantity (code VARCHAR, description VARCHAR, quantity "
                         "DOUBLE, unit VARCHAR, expression VARCHAR, quantity_type INT, edo_id "
                         "INT64, chunk_id INT64)"));
    ASSERT_TRUE(sql.exec("CREATE TRIGGER refuse BEFORE INSERT ON edo_quantity WHEN NEW.code = 'A' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    sql.finish();
    EXPECT_FALSE(m_store->saveEdoQuantities(kDetailChunk, m_details.model()));
    EXPECT_FALSE(m_store->isOpen());
    // V is marked as a bill of quantities row and would be listed had it stayed, so an empty list
    // means the first insert was undone as well.
    EXPECT_TRUE(list(kHighId, 2).empty());
}

TEST_F(EdoDetailStoreTest, ATransactionThatCannotBeginLeavesOnlyTheDetailConnectionsOpen)
{
    // Plain functions: g++'s undefined-behaviour sanitizer misreads a call through a member
    // function pointer taken from a table like this one as a misaligned access.
    using Save = bool (*)(DLXEdoPropLocalPersistence *, const TVQModel &);
    // staysOpen records a difference between the writers: when the transaction cannot begin, the
    // property writer closes the connection and the other two leave it open.
    const struct
    {
        const char *name;
        Save save;
        bool staysOpen;
    } cases[] = {
        {"properties",
         [](DLXEdoPropLocalPersistence *store, const TVQModel &model) {
             return store->saveEdoProperties(1, model);
         },
         false},
        {"quantities",
         [](DLXEdoPropLocalPersistence *store, const TVQModel &model) {
             return store->saveEdoQuantities(1, model);
         },
         true},
        {"rebar details",
         [](DLXEdoPropLocalPersistence *store, const TVQModel &model) {
             return store->saveEdoBarDetails(1, model);
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_store->open());
        QSqlQuery sql(QSqlDatabase::database("DLXEdoPropLocalPersistence"));
        // SQLite does not nest transactions. Where the connection stays open, this one is rolled
        // back at the end of the pass, or it would still be pending in the next case.
        ASSERT_TRUE(sql.exec("BEGIN")); // the writer's own BEGIN then fails
        sql.finish();
        EXPECT_FALSE(c.save(m_store, m_details.model()));
        EXPECT_EQ(m_store->isOpen(), c.staysOpen);
        if (m_store->isOpen())
            QSqlDatabase::database("DLXEdoPropLocalPersistence").rollback();
    }
}

// A commit that fails is rolled back: the rows go, and the next writer can begin its own
// transaction on the shared connection.
TEST_F(EdoDetailStoreTest, ACommitThatFailsIsNotLeftPending)
{
    m_store->setDatabasePath(
        QDir(qEnvironmentVariable("LOFTWISE_DATA_DIR")).filePath("deferred.db"));
    ASSERT_TRUE(m_store->open());
    QSqlQuery sql(QSqlDatabase::database("DLXEdoPropLocalPersistence"));
    // SQLite keeps this setting per connection and has it off by default, so the save must run on
    // this same open connection for the commit to fail.
    ASSERT_TRUE(sql.exec("PRAGMA foreign_keys = ON"));
    ASSERT_TRUE(sql.exec("CREATE TABLE parent (id INT PRIMARY KEY)"));
    // Every row names a missing parent, which only the commit checks.
    ASSERT_TRUE(sql.exec("CREATE TABLE edo_quantity (code VARCHAR, description VARCHAR, quantity "
                         "DOUBLE, unit VARCHAR, expression VARCHAR, quantity_type INT, edo_id "
                         "INT64, chunk_id INT64, parent_id INT DEFAULT 1 REFERENCES parent(id) "
                         "DEFERRABLE INITIALLY DEFERRED)"));
    sql.finish();
    // The inserts do not name parent_id, so each row takes the default 1, and parent is empty.
    // Being deferred, the constraint lets the inserts pass and refuses the COMMIT, which leaves
    // SQLite's transaction open until it is rolled back.
    EXPECT_FALSE(m_store->saveEdoQuantities(kDetailChunk, m_details.model()));
    EXPECT_TRUE(list(kHighId, 2).empty());
    // Would fail at its own BEGIN if the refused transaction were still pending.
    EXPECT_TRUE(m_store->saveEdoBarDetails(kDetailChunk, m_details.model()));
    EXPECT_FALSE(list(kHighId, 3).empty());
}

TEST_F(EdoDetailStoreTest, AnUnopenableFileGivesNothing)
{
    m_store->setDatabasePath("/nonexistent/folder/details.db");
    EXPECT_FALSE(m_store->saveEdoProperties(kDetailChunk, m_details.model()));
    EXPECT_FALSE(m_store->deleteChunkRows(kDetailChunk));
    EXPECT_TRUE(list(kHighId, 1).empty());
    EXPECT_FALSE(m_store->isOpen());
}

// A file SQLite finds malformed, that is no database or that lost the details of a project
// with EDOs is damaged: the check names what could not be read, and no writer changes the file
// from then on. A whole file, an empty one of a project without EDOs and a missing one (no
// details were ever stored, and reading them makes no file) are whole.
TEST_F(EdoDetailStoreTest, TheCheckNamesADamagedFileWhichThenTakesNoWrite)
{
    const QDir folder(qEnvironmentVariable("LOFTWISE_DATA_DIR"));
    const QByteArray whole = fileBytes(m_store->databasePath());
    // Ensures that zeroing the second 4096-byte page and cutting the file in half both hit real
    // content.
    ASSERT_GE(whole.size(), 4 * 4096);
    const struct
    {
        const char *name;
        // An absent value and empty bytes are different cases: with details expected, an empty
        // file is damaged but a missing one is not.
        std::optional<QByteArray> bytes; // none: no file
        bool detailsExpected;
        bool damaged;
    } cases[] = {
        {"whole", whole, true, false},
        {"empty, no EDOs", QByteArray(), false, false},
        {"missing, no EDOs", std::nullopt, false, false},
        {"empty, with EDOs", QByteArray(), true, true},
        {"missing, with EDOs", std::nullopt, true, false},
        {"second page zeroed", datatest::zeroed(whole, 4096, 4096), false, true},
        {"cut in half", datatest::cutTo(whole, whole.size() / 2), false, true},
        {"no database", datatest::noise(whole.size(), 7), false, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own path, because the result of a check is remembered by path and
        // would otherwise carry over to the next case.
        const QString path = folder.filePath(QStringLiteral("case%1.db").arg(n++));
        if (c.bytes)
            writeFile(path, *c.bytes);
        const QString damage = DLXEdoPropLocalPersistence::verify(path, c.detailsExpected);
        EXPECT_EQ(damage.isEmpty(), !c.damaged) << damage.toStdString();
        // The check's result can be asked for again later without another check; an empty text
        // means whole.
        EXPECT_EQ(DLXEdoPropLocalPersistence::damageOf(path), damage);

        m_store->setDatabasePath(path);
        // A read makes no file: an empty one would read as details lost.
        EXPECT_EQ(list(kHighId, 1).empty(), c.bytes != whole);
        // Has to come before the save, which may create the missing file.
        EXPECT_EQ(QFile::exists(path), c.bytes.has_value());
        // An empty or missing file accepts the save. The deletion after it succeeds on the whole
        // file only.
        EXPECT_EQ(m_store->saveEdoQuantities(1, m_details.model()), !c.damaged);
        EXPECT_EQ(m_store->deleteChunkRows(kDetailChunk), !c.damaged && c.bytes == whole);
        if (c.damaged) {
            EXPECT_EQ(QFile::exists(path), c.bytes.has_value());
            // Compared after a read and two refused writes, so none of them touched a byte of the
            // damaged file.
            EXPECT_EQ(fileBytes(path), c.bytes.value_or(QByteArray()));
        }
    }
}

// A read that meets a damaged page ends with the rows read before it, not as if the rows had
// ended, and the file is damaged from then on; an EDO whose rows cannot be read leaves the
// others to be read. Replaced (its folder released), the file is read afresh.
TEST_F(EdoDetailStoreTest, AReadThatMeetsDamageNotesItAndReadsWhatItCan)
{
    const QDir folder(qEnvironmentVariable("LOFTWISE_DATA_DIR"));
    // A folder of its own, so that releasing the files in it leaves the fixture's details.db
    // alone.
    const QString path = folder.filePath(QStringLiteral("damaged/details.db"));
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(QFile::copy(m_store->databasePath(), path));
    m_store->setDatabasePath(path);
    const QString quantitiesRoot = rootPage("edo_quantity");
    ASSERT_FALSE(quantitiesRoot.isEmpty());
    // The store must let go of the file before its bytes are replaced underneath it; an open
    // connection could go on using pages it had already read.
    DLXEdoPropLocalPersistence::releaseFilesIn(folder.filePath(QStringLiteral("damaged")));
    const QByteArray whole = fileBytes(path);
    // Pages count from 1, so page n starts at (n - 1) * 4096; root page 3, for example, would
    // start at byte 8192. Only the quantity table's first page is wiped, and the property table
    // stays readable.
    const QByteArray damaged = datatest::zeroed(whole, (quantitiesRoot.toInt() - 1) * 4096, 4096);
    writeFile(path, damaged);

    m_store->setDatabasePath(path);
    // It is this read that discovers the damage, as no check was run on the file; the damage text
    // is therefore asked for after it.
    EXPECT_TRUE(list(kHighId, 2).empty());
    EXPECT_FALSE(m_store->damage().isEmpty());
    QHash<qint64, QVector<quint64>> ids;
    ids.insert(7, {kHighId, 5});
    // Reading goes on after damage is noted, and all four property rows still arrive. Writing does
    // not: the save below is refused and the bytes stay the same.
    EXPECT_EQ(owned<DLXEdoProperty>(m_store->edoDetailLists(ids, 1)).size(), 4u);
    EXPECT_FALSE(m_store->saveEdoProperties(kDetailChunk, m_details.model()));
    EXPECT_EQ(fileBytes(path), damaged);

    // Releasing the folder also drops the noted damage. Without it the restored file would still
    // count as damaged under the same path.
    DLXEdoPropLocalPersistence::releaseFilesIn(folder.filePath(QStringLiteral("damaged")));
    writeFile(path, whole);
    m_store->setDatabasePath(path);
    EXPECT_TRUE(m_store->damage().isEmpty());
    EXPECT_EQ(owned<DLXEdoQuantity>(list(kHighId, 2)).size(), 1u);
}

TEST_F(EdoDetailStoreTest, ElementTypeTablesHoldDefinitionsAndOneRowPerEdo)
{
    ASSERT_TRUE(m_store->open());
    ASSERT_TRUE(m_store->createElementTypeMetaTable());
    const TVQTable definitions = m_details.model().database(0).tableByName("ElementTypeProp");
    for (int i = 0; i < 3; ++i) {
        TVQRecord definition = definitions.newRecord();
        // i % 2 gives types 1000, 1001, 1000, so type 1000 ends up with p0 and p2, which is why
        // two definitions are expected and p2 has index 2.
        definition.setAsInteger("ElementTypeID", 1000 + i % 2);
        definition.setAsInteger("OrderCode", i);
        definition.setAsString("Name", QStringLiteral("p%1").arg(i));
        definition.setAsString("DisplayName", QStringLiteral("Property %1").arg(i));
        definitions.appendRecord(definition);
    }
    ASSERT_TRUE(m_store->saveElementTypeMeta(definitions));
    // A table without the definitions' fields is written with nulls in their columns.
    const TVQTable quantities = m_details.model().database(0).tableByName("EDOQuantity");
    ASSERT_TRUE(m_store->saveElementTypeMeta(quantities));
    QSqlQuery meta(QSqlDatabase::database("DLXEdoPropLocalPersistence"));
    ASSERT_TRUE(meta.exec("SELECT COUNT(*) FROM element_type_meta_property WHERE element_type_id "
                          "IS NULL AND name IS NULL AND order_num IS NULL"));
    ASSERT_TRUE(meta.next());
    EXPECT_EQ(meta.value(0).toInt(), quantities.recordCount());
    // Removes the rows of nulls so that the load below meets only the three real definitions.
    ASSERT_TRUE(meta.exec("DELETE FROM element_type_meta_property WHERE element_type_id IS NULL"));
    meta.finish();
    QHash<int, QHash<QString, DLXEdoProperty>> loaded;
    ASSERT_TRUE(m_store->loadElementTypeMeta(loaded));
    EXPECT_EQ(loaded.value(1000).size(), 2);
    EXPECT_EQ(loaded.value(1000).value("p2").m_propertyIndex, 2);

    // Nested by element type, EDO and property index; index 2 lands in column property_2.
    DLXEdoPropLocalPersistence::ElementTypeProperties values;
    DLXEdoProperty width;
    width.m_value = "200";
    values[1000][kHighId][2] = width;
    values[1000][5][0] = width;
    ASSERT_TRUE(m_store->saveElementTypeProperties(kDetailChunk, values));
    QSqlQuery query(QSqlDatabase::database("DLXEdoPropLocalPersistence"));
    // The literal is kHighId as a signed number. Only index 2 was given for this EDO, so
    // property_0 must be null.
    ASSERT_TRUE(query.exec("SELECT property_2, property_0 FROM edo_property_1000 WHERE edo_id = "
                           "-9223372036854775807"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("200"));
    EXPECT_TRUE(query.value(1).isNull());
    query.finish();
    // An index outside the columns, or an EDO written twice, leaves nothing of the call.
    values[1000][6][255] = width;
    // The call also repeats the high id and EDO 5, already stored under the first chunk. Its rows
    // would carry chunk 2, which the deletion below does not touch, so a count of 0 shows that
    // nothing of it stayed.
    EXPECT_FALSE(m_store->saveElementTypeProperties(2, values));
    ASSERT_TRUE(m_store->deleteChunkRows(kDetailChunk));
    ASSERT_TRUE(query.exec("SELECT COUNT(*) FROM edo_property_1000"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 0);
}

// The data server's detail lists are read as jsoncpp reads JSON: comments are allowed, numbers
// and flags convert into one another, and a member of a type that does not convert (where
// jsoncpp would throw) reads as empty, as a missing one does.
TEST(EdoDetailJson, ListsAreReadAsJsoncppReadsThem)
{
    struct Case
    {
        const char *json;
        std::size_t details;
        const char *name;
        int order;
        bool displayed;
    };
    // 1001 arrays inside one another, one more than jsoncpp's default depth limit of 1000. The
    // string must outlive the table, which keeps only its c_str().
    const std::string deep = std::string(1001, '[') + std::string(1001, ']');
    // 2.7 is cut to 2 and the number 1 counts as true, while a string does not convert to a number
    // or flag. An element that is no object, like 7, still gives one detail with empty fields;
    // text that does not parse, or whose top level is no array, gives none.
    const Case cases[] = {
        {"[{\"Name\":\"A\",\"OrderNo\":3,\"IsDisplay\":true}]", 1, "A", 3, true},
        {"[/* one */ {\"Name\":\"A\", // its name\n \"OrderNo\":2.7,\"IsDisplay\":1}]", 1, "A", 2,
         true},
        {"[{\"Name\":5,\"OrderNo\":\"3\",\"IsDisplay\":\"yes\"}]", 1, "", 0, false},
        {"[7]", 1, "", 0, false},
        {"[{\"Name\":\"A\"},]", 0, "", 0, false},
        {"{\"Name\":\"A\"}", 0, "", 0, false},
        {deep.c_str(), 0, "", 0, false},
    };
    for (const Case &c : cases) {
        std::vector<DLXEdoDetailInfo *> out;
        appendEdoDetailsFromJson(QString::fromUtf8(c.json), DLXEdoPropLocalPersistence::Properties,
                                 kHighId, 1001, &out);
        const QVector<DLXEdoDetailInfo *> details(out.begin(), out.end());
        // Takes ownership of the raw pointers in out, which must not be used or deleted
        // afterwards.
        const auto properties = owned<DLXEdoProperty>(details);
        ASSERT_EQ(properties.size(), c.details) << c.json;
        if (c.details == 0)
            continue;
        EXPECT_EQ(properties[0]->m_name, QString::fromUtf8(c.name)) << c.json;
        EXPECT_EQ(properties[0]->m_orderNumber, c.order) << c.json;
        EXPECT_EQ(properties[0]->m_displayed, c.displayed) << c.json;
        // The ids come from the call's arguments, not from the JSON, so even an otherwise empty
        // detail carries them.
        EXPECT_EQ(properties[0]->m_edoId, kHighId);
        EXPECT_EQ(properties[0]->m_elementTypeId, 1001);
    }

    std::vector<DLXEdoDetailInfo *> out;
    // An integer is accepted as a quantity, and 0.5 reads as true: a flag given as a number is
    // tested against zero, not cut to an integer first.
    appendEdoDetailsFromJson(QStringLiteral("[{\"Quantity\":2,\"IsBQQuantity\":0.5}]"),
                             DLXEdoPropLocalPersistence::Quantities, kHighId, 1001, &out);
    const auto quantities =
        owned<DLXEdoQuantity>(QVector<DLXEdoDetailInfo *>(out.begin(), out.end()));
    ASSERT_EQ(quantities.size(), 1u);
    EXPECT_EQ(quantities[0]->m_quantity, 2.0);
    EXPECT_TRUE(quantities[0]->m_isBillOfQuantities);
}
