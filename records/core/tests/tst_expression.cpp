/*
 * Evaluates expression texts against a small building and compares values, types and errors. The
 * fixture holds two floors, one the parent of the other, and three rooms on the lower one. The
 * same language is reached through a record, through a table and as a filter for findFirst and
 * selectRecords, so a change in parsing shows in all of these.
 */
#include "TestModel.h"

#include "JXPData.h"
#include "TVQUtils.h"

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

class ExpressionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ground must exist first, because its id becomes the parent of the upper floor and the
        // floor of each room. The rooms' areas add up to 36.5, which later tests rely on.
        ground = addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
        upper = addFloor(floors, QStringLiteral("It's upper"), 3, 3.5, ground.id());
        for (const auto &[name, area] :
             {std::pair{"Hall", 20.0}, std::pair{"Kitchen", 12.5}, std::pair{"Store", 4.0}}) {
            addRoom(rooms, QLatin1String(name), ground.id(), area);
        }
    }

    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    TVQTable rooms = model.tableByName(QStringLiteral("DB"), QStringLiteral("Room"));
    TVQRecord ground;
    TVQRecord upper;
};

} // namespace

TEST_F(ExpressionTest, TextsEvaluateOnARecord)
{
    struct Case
    {
        const char *text;
        QVariant expected;
    };
    // Evaluated on Ground, with elevation 0, type 1 and no parent. So "Elevation + 2 * 3 ^ 2" is 0
    // + 2 * 9 = 18, the sum over Area > 5 is 20 + 12.5 = 32.5, and the average below 15 is (12.5 +
    // 4) / 2 = 8.25. Division by zero gives a null value, not an error.
    const Case cases[] = {
        {"FloorType=3", false},
        {"FloorType in [1, 2]", true},
        {"Name in [ 'Ground', 'Roof' ]", true},
        // Long constant lists are hashed: the same answers as a scan.
        {"FloorType in [9, 8, 7, 6, 5, 4, 3, 2, 1.0]", true},
        {"FloorType not in [9, 8, 7, 6, 5, 4, 3, 2, 1]", false},
        {"FloorType in [19, 18, 17, 16, 15, 14, 13, 12, 11]", false},
        {"FloorType in ['9', '8', '7', '6', '5', '4', '3', '2', '1']", true},
        {"Name in ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'Ground']", true},
        {"Name in ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'ground']", false},
        {"ParentID in [1, 2, 3, 4, 5, 6, 7, 8, 9]", false},
        {"IsNull(ParentID)", true},
        {"(Name like '%ROU%')", true},
        {"Elevation + 2 * 3 ^ 2", 18.0},
        {"7 % 4", 3.0},
        {"'a''b' + Name", QStringLiteral("a'bGround")},
        {"not (FloorType <> 1) and True", true},
        {"ParentID = NULL", true},
        {"sum(Room.Area[Area > 5])", 32.5},
        {"count(Room[Name like 'K%'])", 1},
        {"max(Room.Area)", 20.0},
        {"min(Room.Name)", QStringLiteral("Hall")},
        {"average(Room.Area[Area < 15])", 8.25},
        {"distinct(Room.Name[Area > 5], False)", QStringList{"Hall", "Kitchen"}},
        {"sum(Room.Area[])", 36.5},
        {"@Level", 0},
        {"@ID + 100", 101.0},
        {"Elevation // trailing comment", 0.0},
        {"/* block */ FloorType", 1},
        {"1 / 0", QVariant()},
    };
    for (const Case &c : cases) {
        const JXPData data = ground.evaluate(QLatin1String(c.text));
        // Empty data and a null value are different things: "1 / 0" must answer data, whose value
        // is then an invalid QVariant.
        ASSERT_FALSE(data.isEmpty()) << c.text;
        EXPECT_EQ(data.value(), c.expected) << c.text;
    }
}

TEST_F(ExpressionTest, ForeignKeyPathsReachMasterFields)
{
    EXPECT_EQ(upper.evaluate(QStringLiteral("ParentID.Name")).asString(), QStringLiteral("Ground"));
    EXPECT_EQ(upper.evaluate(QStringLiteral("@Level")).asInteger(), 1);
    const TVQRecord hall = rooms.record(0);
    EXPECT_EQ(hall.evaluate(QStringLiteral("FloorID.Elevation + Area")).asFloat(), 20.0);
    // Ground has no parent, so the path ends in null instead of an error.
    EXPECT_TRUE(ground.evaluate(QStringLiteral("ParentID.Name")).isNull());
}

TEST_F(ExpressionTest, TableContextAggregatesOverAllRecords)
{
    // No single record is given here, so the aggregate runs over the whole table.
    EXPECT_EQ(rooms.evaluate(QStringLiteral("sum(Room.Area)")).asFloat(), 36.5);
    EXPECT_EQ(floors.evaluate(QStringLiteral("count(Floor[FloorType = 3])")).asInteger(), 1);
    const JXPData data = rooms.evaluate(QStringLiteral("count(Room)"));
    EXPECT_EQ(data.dataType(), 10);
    EXPECT_EQ(floors.evaluate(QStringLiteral("True")).dataType(), 13);
    EXPECT_EQ(floors.evaluate(QStringLiteral("NULL")).dataType(), 1);
}

TEST_F(ExpressionTest, MalformedTextsGiveTheEnginesError)
{
    // Covers operators without an operand, unknown tables and fields, a path through a field that
    // is no foreign key, and unclosed brackets and quotes.
    const char *const texts[] = {
        "Elevation +", "sum(Room.Nowhere)", "sum(Nowhere.Area)",   "sum(Room.Area",
        "&Name",       "{Macro}",           "ParentID.Nowhere",    "Name.Anything",
        "FloorType ^", "'unterminated",     "count(Room[Area >])", "in [1]"};
    for (const char *text : texts)
        EXPECT_THROW(ground.evaluate(QLatin1String(text)), TVQException) << text;
}

TEST_F(ExpressionTest, QuotedValuesPasteSafelyIntoFilters)
{
    const QString filter =
        QStringLiteral("Name = ") + tvq::quotedValue(QStringLiteral("It's upper"));
    EXPECT_EQ(filter, QStringLiteral("Name = 'It''s upper'"));
    EXPECT_EQ(floors.findFirst(filter), upper);
    // Quoting doubles the inner quotes, so the whole text stays one literal that no floor has as
    // its name. Pasted in unquoted, its "1=1" would become a condition of the filter and select
    // every floor.
    const QString hostile =
        QStringLiteral("Name = ") + tvq::quotedValue(QStringLiteral("x' or 1=1 or Name='"));
    EXPECT_EQ(floors.selectRecords(hostile).count(), 0);
}
