/*
 * Runs SQL text against a small floor model in two ways: openQuery on the model, which reads and
 * gives a result table, and executeSql on a table, which updates its records. The fixture fills in
 * five floors before each test, and the expected rows follow from them. Since fetchCommand hands
 * over the changes recorded since it was last called, the place of each call decides what a later
 * check or undo covers.
 */
#include "TestModel.h"

#include "TVQCommand.h"

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

class SqlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives F0 to F4 the types 1, 2, 1, 2, 1 and the elevations 0, 3, 6, 9, 12. The expected
        // sums and renumbered types are worked out from these.
        for (int i = 0; i < 5; ++i)
            addFloor(floors, QStringLiteral("F%1").arg(i), 1 + i % 2, i * 3.0);
    }

    QStringList rows(const TVQTable &table) const
    {
        QStringList list;
        for (int r = 0; r < table.recordCount(); ++r) {
            QStringList cells;
            for (int f = 0; f < table.record(r).fieldCount(); ++f)
                cells << table.record(r).asStringAt(f);
            list << cells.join(QLatin1Char('|'));
        }
        return list;
    }

    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
};

} // namespace

TEST_F(SqlTest, SelectQueriesGiveScratchTables)
{
    struct Case
    {
        const char *statement;
        QStringList rows;
    };
    // Type 1 sums to 0 + 6 + 12 = 18 and type 2 to 3 + 9 = 12; the 9 is also the maximum in the
    // third case.
    const Case cases[] = {
        {"select FloorType, sum(Elevation) as Total from Floor group by FloorType",
         {"1|18", "2|12"}},
        {"SELECT Name FROM DB.Floor WHERE Elevation > 5 ORDER BY Name DESC", {"F4", "F3", "F2"}},
        {"select count(*) as N, max(Elevation) as Top from Floor where FloorType = 2", {"2|9"}},
        {"select Name, Elevation * 2 as Twice from Floor where Name in ['F1']", {"F1|6"}},
        {"select Name from Floor where Name like 'X%'", {}},
    };
    for (const Case &c : cases) {
        TVQTable result;
        try {
            result = model.openQuery(QLatin1String(c.statement));
        } catch (const XKQException &e) {
            ADD_FAILURE() << c.statement << ": " << qPrintable(e.message());
            continue;
        }
        // No matching row still means a table: the 'X%' case must pass this check and then equal
        // an empty list.
        ASSERT_FALSE(result.isEmpty()) << c.statement;
        EXPECT_EQ(rows(result), c.rows) << c.statement;
    }
    const TVQTable total = model.openQuery(
        QStringLiteral("select FloorType, sum(Elevation) as Total from Floor group by FloorType"));
    EXPECT_EQ(total.tableSchema().fieldSchemaByName(QStringLiteral("Total")).fieldName(),
              QStringLiteral("Total"));
    // Queries record no commands: only the fixture's inserts are there to fetch.
    EXPECT_FALSE(model.fetchCommand().isEmpty());
    EXPECT_EQ(model.openQuery(QStringLiteral("select * from Floor")).recordCount(), 5);
    EXPECT_TRUE(model.fetchCommand().isEmpty());
}

TEST_F(SqlTest, QueriesAreReadOnlyAndMalformedOnesAreRefused)
{
    const char *const statements[] = {"update Floor set Name = 'x'",
                                      "select Name",
                                      "select Name from Nowhere",
                                      "select Nowhere from Floor",
                                      "select sum(*) from Floor",
                                      "select Name from Floor where (",
                                      ""};
    for (const char *statement : statements)
        EXPECT_THROW(model.openQuery(QLatin1String(statement)), TVQException) << statement;
    EXPECT_EQ(floors.record(0).asString(QStringLiteral("Name")), QStringLiteral("F0"));
}

TEST_F(SqlTest, UpdateStatementsRenumberAndCanBeUndone)
{
    // Takes the fixture's inserts out of the way, so that the undo below reverts the update alone.
    model.fetchCommand();
    // The first arg call fills %1 to %4 and the second puts 6 in %5. F2, F3 and F4 stand at 6 or
    // above, so their types 1, 2, 1 become 2, 3, 2.
    floors.executeSql(QStringLiteral("Update %1 Set %2 = %3 + 1 Where %4 >= %5")
                          .arg(QStringLiteral("Floor"), QStringLiteral("FloorType"),
                               QStringLiteral("FloorType"), QStringLiteral("Elevation"))
                          .arg(6));
    QStringList types;
    for (int i = 0; i < floors.recordCount(); ++i)
        types << floors.record(i).asString(QStringLiteral("FloorType"));
    EXPECT_EQ(types, (QStringList{"1", "2", "2", "3", "2"}));
    model.fetchCommand().undo();
    EXPECT_EQ(floors.record(3).asInteger(QStringLiteral("FloorType")), 2);
    // Run through floors, an update that names Room is refused, as are a delete and an unknown
    // field.
    EXPECT_THROW(floors.executeSql(QStringLiteral("Update Room Set Name = 'x'")), TVQException);
    EXPECT_THROW(floors.executeSql(QStringLiteral("delete from Floor")), TVQException);
    EXPECT_THROW(floors.executeSql(QStringLiteral("Update Floor Set Nowhere = 1")), TVQException);
}
