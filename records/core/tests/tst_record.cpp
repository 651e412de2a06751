/*
 * Exercises TVQRecord through small in-memory tables: typed reads and writes by name and by index,
 * null state, keys, parent and master links, and expressions. The tests get a record from
 * newRecord or from addFloor and addRoom, write it through the setters and read it back by another
 * route, so that two paths to one value are held against each other. Record variables are mostly
 * const and still written to, because a TVQRecord acts as a handle on a row. Failures are told
 * apart by type: TVQFieldException for a value or field that does not fit, TVQException for a bad
 * index, an empty record or a missing key.
 */
#include "TestModel.h"

#include "JXPEngine.h"
#include "TVQEnums.h"
#include "TVQParsedExpr.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// GoogleTest builds a new fixture for each test, so records appended in one test never show up in
// another and the floor and room tables start empty.
class RecordTest : public ::testing::Test
{
protected:
    // Has to stay the first member: members are initialised in declaration order, and both tables
    // are looked up in this model.
    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    TVQTable rooms = model.tableByName(QStringLiteral("DB"), QStringLiteral("Room"));
};

} // namespace

// Two ways to look up a field: findField answers a missing name with an empty field, while
// fieldByName and the typed accessors throw. The lookup ignores case, as "name" finds "Name".
TEST_F(RecordTest, FindFieldOfAMissingNameIsEmptyWithoutThrowing)
{
    const TVQRecord floor = addFloor(floors, QStringLiteral("Ground"), 1, 0);
    EXPECT_TRUE(floor.findField(QStringLiteral("Language")).isEmpty());
    EXPECT_EQ(floor.findField(QStringLiteral("name")).fieldName(), QStringLiteral("Name"));
    EXPECT_THROW(floor.fieldByName(QStringLiteral("Language")), TVQFieldException);
    EXPECT_THROW(floor.asString(QStringLiteral("Language")), TVQFieldException);
}

// The level is the number of parent steps up to a record without a parent: Top 0, Child 1, Grand
// 2. An empty key name gives the same answer as naming ParentID, the table's own parent key.
TEST_F(RecordTest, LevelAndParentFollowTheTablesOwnParentKey)
{
    const TVQRecord top = addFloor(floors, QStringLiteral("Top"), 1, 0);
    const TVQRecord child = addFloor(floors, QStringLiteral("Child"), 1, 0, top.id());
    const TVQRecord grandChild = addFloor(floors, QStringLiteral("Grand"), 1, 0, child.id());
    EXPECT_EQ(top.level(), 0);
    EXPECT_EQ(child.level(), top.level() + 1);
    EXPECT_EQ(grandChild.level(QString()), 2);
    EXPECT_EQ(grandChild.level(QStringLiteral("ParentID")), 2);
    EXPECT_FALSE(top.hasParent());
    EXPECT_TRUE(child.hasParent());
    // A cycle of parent keys does not loop for ever.
    top.setAsInteger(QStringLiteral("ParentID"), grandChild.id());
    // Top now leads to Grand, Child and back to Top, three steps before the walk repeats. Just a
    // lower bound is checked, so the exact count at which the walk stops is left open.
    EXPECT_GE(top.level(), 3);
}

TEST_F(RecordTest, UniqueIdSetBeforeTheFirstFieldIsKeptAndFound)
{
    // The order matters here: the id is set while the new record has no field values yet, and the
    // later write of Name must not replace it with another id.
    const TVQRecord floor = floors.newRecord();
    floor.setUniqueId(0x1234567890ABCDEFull);
    floor.setAsString(QStringLiteral("Name"), QStringLiteral("Ground"));
    floors.appendRecord(floor);
    EXPECT_EQ(floor.uniqueId(), 0x1234567890ABCDEFull);
    EXPECT_EQ(floors.recordByUniqueId(0x1234567890ABCDEFull), floor);
}

TEST_F(RecordTest, PrimaryKeyValueIsWrittenThroughTheKeyField)
{
    const TVQRecord room = rooms.newRecord();
    // The key arrives as text and is stored as the key field's own type, so "77" reads back as the
    // integer 77. Text that is no number, such as "many", is refused with a field exception.
    room.setPrimaryKeyValue(QStringLiteral("77"));
    EXPECT_EQ(room.primaryKeyValue(), QVariant(77));
    EXPECT_EQ(room.asInteger(QStringLiteral("ID")), 77);
    EXPECT_THROW(room.setPrimaryKeyValue(QStringLiteral("many")), TVQFieldException);
    // A table without a primary key has no key to write.
    const TVQRecord keyless = typedTable(model).newRecord();
    EXPECT_EQ(keyless.primaryKeyValue(), QVariant());
    EXPECT_THROW(keyless.setPrimaryKeyValue(1), TVQException);
}

// Null is a state of its own beside the value. A null Elevation reads as 0.0 or as an empty
// string, so a caller who must tell null from zero has to ask isNull.
TEST_F(RecordTest, NullStateLastsUntilAValueIsWritten)
{
    const TVQRecord floor = addFloor(floors, QStringLiteral("Ground"), 1, 2.5);
    floor.setIsNull(QStringLiteral("Elevation"), true);
    EXPECT_TRUE(floor.isNull(QStringLiteral("Elevation")));
    EXPECT_TRUE(floor.fieldByName(QStringLiteral("Elevation")).dataIsNull());
    EXPECT_EQ(floor.asFloat(QStringLiteral("Elevation")), 0.0);
    EXPECT_EQ(floor.asString(QStringLiteral("Elevation")), QString());
    floor.setAsFloat(QStringLiteral("Elevation"), 1.0);
    EXPECT_FALSE(floor.isNull(QStringLiteral("Elevation")));
    // Writing an invalid QVariant is a second way to set null. The check goes by index, where 3 is
    // the position of Elevation in the floor table.
    floor.setValue(QStringLiteral("Elevation"), QVariant());
    EXPECT_TRUE(floor.isNullAt(3));
}

TEST_F(RecordTest, FieldAndFieldAtAnswerTheSameField)
{
    const TVQRecord floor = addFloor(floors, QStringLiteral("Ground"), 1, 0);
    // field, fieldAt and fieldByName must give equal fields for the same position, and the field
    // must lead back to its record and index. Index 99 lies past the last field and throws instead
    // of giving an empty field.
    EXPECT_EQ(floor.field(1), floor.fieldAt(1));
    EXPECT_EQ(floor.field(1), floor.fieldByName(QStringLiteral("Name")));
    EXPECT_EQ(floor.field(1).record(), floor);
    EXPECT_EQ(floor.field(1).fieldIndex(), 1);
    EXPECT_THROW(floor.field(99), TVQException);
}

// The float form is a day number whose fraction is the time: 14:07:09 is 50829 of 86400 seconds,
// about 0.5883. That fraction has no exact binary form, yet the comparison allows no tolerance, so
// writing it back must give the same double again. The text form pads the time but not the month
// and day.
TEST_F(RecordTest, DateTimeReadAsFloatAndWrittenBackKeepsItsValue)
{
    const TVQTable typed = typedTable(model);
    const TVQRecord record = typed.newRecord();
    record.setValue(QStringLiteral("DT"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    const double days = record.asFloat(QStringLiteral("DT"));
    record.setAsFloat(QStringLiteral("DT"), days);
    EXPECT_EQ(record.asFloat(QStringLiteral("DT")), days);
    EXPECT_EQ(record.asString(QStringLiteral("DT")), QStringLiteral("2024-3-5 14:07:09"));
}

TEST_F(RecordTest, TypedWritesConvertOrAreRefused)
{
    const TVQTable typed = typedTable(model);
    const TVQRecord record = typed.newRecord();
    // One row per write: the field, the value handed over and the text expected when it is read
    // back as a string.
    struct Case
    {
        const char *field;
        QVariant written;
        const char *readBack; // null: the write is refused
    };
    // The numeric rows sit on or just past the limits of their types: "Sh" takes -128 but not 128,
    // "By" takes 255 but not -1, "W" takes 65535, and 4294967296 is one more than 32 bits can
    // hold. A value that does not fit is refused, not wrapped or rounded, so 2.5 does not become 2
    // in "L". Number text may have blanks around it but needs a point, not a comma, for decimals.
    const Case cases[] = {
        {"S", 12, "12"},
        {"B", QStringLiteral("TRUE"), "True"},
        {"B", QStringLiteral("maybe"), nullptr},
        {"L", QStringLiteral(" 42 "), "42"},
        {"L", 2.5, nullptr},
        {"L", QStringLiteral("4294967296"), nullptr},
        {"Sh", -128, "-128"},
        {"Sh", 128, nullptr},
        {"By", -1, nullptr},
        {"By", 255, "255"},
        {"Sm", 40000, nullptr},
        {"W", 65535, "65535"},
        {"D", QStringLiteral("1.25"), "1.25"},
        {"D", QStringLiteral("1,25"), nullptr},
        {"I64", QStringLiteral("-9000000000"), "-9000000000"},
        {"U64", QStringLiteral("18446744073709551615"), "18446744073709551615"},
        {"G", QStringLiteral("{0C5D3108-B7B9-4FFE-A233-AA19E6A5FCD0}"),
         "{0C5D3108-B7B9-4FFE-A233-AA19E6A5FCD0}"},
        {"G", QStringLiteral("no guid"), nullptr},
        // A date-time takes the text it reads as, the grids' zero-padded form, a date alone,
        // ISO 8601 and its day number.
        {"DT", QStringLiteral("2024-3-5 14:07:09"), "2024-3-5 14:07:09"},
        {"DT", QStringLiteral("2024-03-05 14:07:09"), "2024-3-5 14:07:09"},
        {"DT", QStringLiteral("2024-3-5"), "2024-3-5 00:00:00"},
        {"DT", QStringLiteral("2024-03-05T14:07:09"), "2024-3-5 14:07:09"},
        {"DT", QStringLiteral("45356.5"), "2024-3-5 12:00:00"},
        {"DT", QStringLiteral("yesterday"), nullptr},
    };
    // Writing by index (without a field object) converts and refuses as writing by name does.
    const TVQRecord byIndex = typed.newRecord();
    for (const Case &c : cases) {
        const QString field = QLatin1String(c.field);
        const int index = byIndex.fieldIndexOf(field);
        if (!c.readBack) {
            EXPECT_THROW(record.setValue(field, c.written), TVQFieldException) << c.field;
            EXPECT_THROW(byIndex.setValueAt(index, c.written), TVQFieldException) << c.field;
            continue;
        }
        record.setValue(field, c.written);
        EXPECT_EQ(record.asString(field), QLatin1String(c.readBack)) << c.field;
        // Set to null first, so that the isNull check below proves that a write by index also
        // clears the null state.
        byIndex.setIsNull(field, true);
        byIndex.setValueAt(index, c.written);
        EXPECT_EQ(byIndex.asString(field), QLatin1String(c.readBack)) << c.field;
        EXPECT_FALSE(byIndex.isNull(field)) << c.field;
    }
    // fieldCount is one past the last valid index. With no field there to blame, this throws on
    // the index itself.
    EXPECT_THROW(byIndex.setValueAt(byIndex.fieldCount(), 1), TVQException);
}

TEST_F(RecordTest, GuidAndUnsignedAccessorsRoundTrip)
{
    const TVQTable typed = typedTable(model);
    const TVQRecord record = typed.newRecord();
    const GUID guid = guidFromString("{0C5D3108-B7B9-4FFE-A233-AA19E6A5FCD0}");
    record.setAsGuid(QStringLiteral("G"), guid);
    EXPECT_EQ(record.asGuid(QStringLiteral("G")), guid);
    // All 64 bits set is the largest unsigned value. It would come back as -1 from a signed path,
    // so this shows that the unsigned accessors keep the full range.
    record.setAsUInt64(QStringLiteral("U64"), ~0ull);
    EXPECT_EQ(record.asUInt64(QStringLiteral("U64")), ~0ull);
    record.setAsInt64(QStringLiteral("I64"), -5);
    // Read by position to cross the two routes: 12 is the index of "I64" in the typed table, so
    // inserting a field before it would break this line.
    EXPECT_EQ(record.asInt64At(12), -5);
    record.setAsBoolean(QStringLiteral("B"), true);
    EXPECT_EQ(record.asInteger(QStringLiteral("B")), 1);
}

// The reads by index skip the field objects: each must answer what the field object answers,
// for every data type, for a value and for null.
TEST_F(RecordTest, ReadsByIndexAnswerWhatTheFieldAnswers)
{
    const TVQTable typed = typedTable(model);
    const TVQRecord record = typed.newRecord();
    typed.appendRecord(record);
    // The order of these rows counts: the date-time check after the loop picks its expected value
    // as cases[9].
    const struct
    {
        const char *field;
        QVariant written;
    } cases[] = {
        {"S", QStringLiteral(" 7 ")},
        {"B", true},
        {"L", -70000},
        {"Sh", -12},
        {"By", 200},
        {"Sm", 3000},
        {"W", 65535},
        {"D", 2.75},
        {"Dec", QStringLiteral("-1.5")},
        {"DT", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC)},
        {"T", QStringLiteral("true")},
        {"Bl", QByteArray("\x01\x02", 2)},
        {"I64", QStringLiteral("-9000000000")},
        {"G", QStringLiteral("{0C5D3108-B7B9-4FFE-A233-AA19E6A5FCD0}")},
        {"U64", QStringLiteral("18446744073709551615")},
    };
    // Compares the two routes for one field in its present state. The field object is fetched anew
    // on each call, and the trace adds field and state to a failure message, as the same checks
    // run three times per field.
    const auto expectSameReads = [&](const char *field, const char *state) {
        const int index = record.fieldIndexOf(QLatin1String(field));
        const TVQField object = record.field(index);
        SCOPED_TRACE(std::string(field) + " " + state);
        EXPECT_EQ(record.valueAt(index), object.value());
        EXPECT_EQ(record.asStringAt(index), object.asString());
        EXPECT_EQ(record.asTextAt(index), object.asText());
        EXPECT_EQ(record.asIntegerAt(index), object.asInteger());
        EXPECT_EQ(record.asInt64At(index), object.asInt64());
        EXPECT_EQ(record.asUInt64At(index), object.asUInt64());
        EXPECT_EQ(record.asFloatAt(index), object.asFloat());
        EXPECT_EQ(record.asBooleanAt(index), object.asBoolean());
        EXPECT_EQ(record.isNullAt(index), object.isNull());
        EXPECT_EQ(record.value(QLatin1String(field)), object.value());
    };
    for (const auto &c : cases) {
        expectSameReads(c.field, "never written");
        record.setValue(QLatin1String(c.field), c.written);
        expectSameReads(c.field, "written");
        record.setIsNull(QLatin1String(c.field), true);
        expectSameReads(c.field, "set to null");
        // Written once more after the null round, so that the checks below the loop find values
        // and not nulls.
        record.setValue(QLatin1String(c.field), c.written);
    }
    // What the types make of their values, read by index.
    const auto at = [&](const char *field) { return record.fieldIndexOf(QLatin1String(field)); };
    EXPECT_EQ(record.valueAt(at("DT")), cases[9].written);
    EXPECT_EQ(record.asIntegerAt(at("B")), 1);
    EXPECT_EQ(record.asUInt64At(at("U64")), ~0ull);
    EXPECT_EQ(record.asInt64At(at("I64")), -9000000000ll);
    // The text " 7 " still reads as the integer 7: the blanks around it are ignored.
    EXPECT_EQ(record.asIntegerAt(at("S")), 7);
    // Bytes read as text come out in Base64: 01 02 becomes "AQI=".
    EXPECT_EQ(record.asStringAt(at("Bl")), QStringLiteral("AQI="));
    EXPECT_FALSE(record.isNullAt(at("W")));
    // For a null the untyped read gives an invalid QVariant, while the typed read gives 0.
    record.setIsNull(QStringLiteral("W"), true);
    EXPECT_TRUE(record.isNullAt(at("W")));
    EXPECT_FALSE(record.valueAt(at("W")).isValid());
    EXPECT_EQ(record.asIntegerAt(at("W")), 0);
    EXPECT_THROW(record.valueAt(record.fieldCount()), TVQException);
    EXPECT_THROW(record.asUInt64At(-1), TVQException);
}

// A field added or removed between two reads by index moves the later fields: the reads follow.
TEST_F(RecordTest, ReadsByIndexFollowFieldsAddedAndRemoved)
{
    const TVQRecord ground = addFloor(floors, QStringLiteral("Ground"), 7, 2.5);
    const int elevation = ground.fieldIndexOf(QStringLiteral("Elevation"));
    ASSERT_EQ(ground.asFloatAt(elevation), 2.5);
    // The schema is changed in design mode, and the model goes back to operating mode before
    // record data is read again.
    model.setMode(tvq::mmDesign);
    const TVQFieldSchemas fields = floors.tableSchema().fieldSchemas();
    fields.insertFieldSchema(0, tvq::fkNormalData).setFieldName(QStringLiteral("Code"));
    model.setMode(tvq::mmOperating);
    // The existing record gains the new field as null, and its other values move up by one, so
    // Elevation goes from index 3 to 4.
    EXPECT_TRUE(ground.isNullAt(0));
    EXPECT_EQ(ground.asFloatAt(elevation + 1), 2.5);
    EXPECT_EQ(ground.asStringAt(ground.fieldIndexOf(QStringLiteral("Name"))),
              QStringLiteral("Ground"));
    model.setMode(tvq::mmDesign);
    fields.remove(QStringLiteral("Code"));
    fields.remove(QStringLiteral("Name"));
    model.setMode(tvq::mmOperating);
    // With Code and Name both gone, Elevation is one place lower than at the start: 3 + 1 - 2 = 2.
    // An index kept from before a schema change must therefore be looked up again.
    EXPECT_EQ(ground.fieldIndexOf(QStringLiteral("Elevation")), elevation - 1);
    EXPECT_EQ(ground.asFloatAt(elevation - 1), 2.5);
    EXPECT_THROW(ground.valueAt(ground.fieldCount()), TVQException);
}

TEST_F(RecordTest, MasterAndDetailRecordsFollowForeignKeys)
{
    const TVQRecord ground = addFloor(floors, QStringLiteral("Ground"), 1, 0);
    addFloor(floors, QStringLiteral("First"), 1, 3);
    for (const char *name : {"Hall", "Kitchen"}) {
        const TVQRecord room = rooms.newRecord();
        room.setAsString(QStringLiteral("Name"), QLatin1String(name));
        room.setAsInteger(QStringLiteral("FloorID"), ground.id());
        rooms.appendRecord(room);
    }
    // Details are found from the other side: the rooms whose foreign key holds this floor's id.
    // The table name may carry its database, as in "DB.Room", and a filter expression can narrow
    // the result.
    const TVQRecordList details = ground.detailRecords(QStringLiteral("Room"));
    ASSERT_EQ(details.count(), 2);
    EXPECT_EQ(details.record(0).masterRecord(QStringLiteral("FloorID")), ground);
    EXPECT_EQ(details.record(1).masterRecordAt(1), ground);
    EXPECT_EQ(details.record(1).fieldByName(QStringLiteral("FloorID")).masterRecord(), ground);
    EXPECT_EQ(
        ground.detailRecords(QStringLiteral("DB.Room"), QStringLiteral("Name = 'Hall'")).count(),
        1);
    EXPECT_EQ(floors.record(1).detailRecords(QStringLiteral("Room")).count(), 0);
    // Asking for the master through a field that is no foreign key gives an empty record and does
    // not throw, unlike setMasterRecord on such a field.
    EXPECT_TRUE(details.record(0).masterRecord(QStringLiteral("Name")).isEmpty());
}

TEST_F(RecordTest, FieldPropertiesComeFromTheSchema)
{
    const TVQRecord floor = addFloor(floors, QStringLiteral("Ground"), 1, 0);
    const TVQField field = floor.fieldByName(QStringLiteral("Elevation"));
    EXPECT_EQ(field.dataType(), tvq::dtDouble);
    EXPECT_EQ(field.fieldKind(), tvq::fkNormalData);
    EXPECT_EQ(field.valueType(), tvq::vtFloat);
    EXPECT_FALSE(field.isReadonly());
    EXPECT_EQ(floor.fieldByName(QStringLiteral("EDOID")).valueType(), tvq::vtInt64);
    EXPECT_EQ(field.fieldSchema(),
              floors.tableSchema().fieldSchemas().itemByName(QStringLiteral("Elevation")));
}

TEST_F(RecordTest, ParentAndMasterLinksAreReadAndWritten)
{
    const TVQRecord top = addFloor(floors, QStringLiteral("Top"), 1, 0);
    const TVQRecord child = addFloor(floors, QStringLiteral("Child"), 1, 0, top.id());
    const TVQRecord hall = addRoom(rooms, QStringLiteral("Hall"), top.id(), 12);
    EXPECT_EQ(child.parentRecord(), top);
    EXPECT_EQ(child.parentRecord(QStringLiteral("ParentID")), top);
    EXPECT_TRUE(top.parentRecord().isEmpty());

    // isDetailOf looks at the references of the record it is called on, so it holds in one
    // direction. A parent link counts like a link to another table, which makes Child a detail of
    // Top.
    EXPECT_TRUE(hall.isDetailOf(top));
    EXPECT_TRUE(child.isDetailOf(top));
    EXPECT_FALSE(hall.isDetailOf(child));
    EXPECT_FALSE(top.isDetailOf(child));
    EXPECT_FALSE(hall.isDetailOf(TVQRecord()));

    // Writes the id of the new master into the foreign key, so the link to the former master ends
    // with the same call.
    hall.setMasterRecord(child, QStringLiteral("FloorID"));
    EXPECT_EQ(hall.asInteger(QStringLiteral("FloorID")), child.id());
    EXPECT_EQ(hall.masterRecord(QStringLiteral("FloorID")), child);
    EXPECT_TRUE(hall.isDetailOf(child));
    EXPECT_FALSE(hall.isDetailOf(top));
}

TEST_F(RecordTest, SettingAMasterRefusesWhatDoesNotFitTheKey)
{
    const TVQRecord ground = addFloor(floors, QStringLiteral("Ground"), 1, 0);
    const TVQRecord hall = addRoom(rooms, QStringLiteral("Hall"), ground.id(), 12);
    const TVQRecord kitchen = addRoom(rooms, QStringLiteral("Kitchen"), ground.id(), 8);
    struct Case
    {
        TVQRecord master;
        const char *field;
        bool fieldError;
    };
    // In order: a field that is no foreign key, a master from the wrong table (a room where a
    // floor is needed), an unknown field and an empty master. The last is not the field's fault
    // and so expects the plain exception.
    const Case cases[] = {{ground, "Name", true},
                          {kitchen, "FloorID", true},
                          {ground, "Missing", true},
                          {TVQRecord(), "FloorID", false}};
    for (const Case &c : cases) {
        try {
            hall.setMasterRecord(c.master, QLatin1String(c.field));
            ADD_FAILURE() << c.field << " was written";
        } catch (const TVQFieldException &) {
            EXPECT_TRUE(c.fieldError) << c.field;
        } catch (const TVQException &) {
            EXPECT_FALSE(c.fieldError) << c.field;
        }
        // A refused write must leave the old link in place.
        EXPECT_EQ(hall.masterRecord(QStringLiteral("FloorID")), ground) << c.field;
    }
}

TEST(RecordObjectIds, AMasterKeyedByObjectIdIsReferredToByItsUniqueId)
{
    const TVQModel model = nodeModel();
    const TVQTable nodes = model.tableByName(QStringLiteral("DB"), QStringLiteral("Node"));
    TVQRecord records[2];
    for (TVQRecord &record : records) {
        record = nodes.newRecord();
        // The pointer difference is the array index, so the ids end in 1 and 2. Their top bit is
        // set, which makes them too large for a signed 64-bit integer.
        record.setUniqueId(0xA000000000000001ull + quint64(&record - records));
        nodes.appendRecord(record);
    }
    // This table is keyed by object id, so the reference must hold the master's full 64-bit unique
    // id. Parent lookup and level then have to follow that value.
    records[1].setMasterRecord(records[0], QStringLiteral("ParentID"));
    EXPECT_EQ(records[1].asUInt64(QStringLiteral("ParentID")), records[0].uniqueId());
    EXPECT_EQ(records[1].parentRecord(), records[0]);
    EXPECT_EQ(records[1].level(), 1);
}

TEST_F(RecordTest, ExpressionsOnTheRecordGiveTextParsesAndTheTablesEngine)
{
    const TVQRecord ground = addFloor(floors, QStringLiteral("Ground"), 1, 2.5);
    // Covers a plain field, arithmetic and a comparison: the direct text result must equal the
    // text of the evaluated value.
    for (const char *text : {"Name", "Elevation * 2", "Elevation > 1", "FloorType + 1"}) {
        const QString expression = QLatin1String(text);
        EXPECT_EQ(ground.evaluateAsString(expression), ground.evaluate(expression).asString())
            << text;
    }
    EXPECT_EQ(ground.evaluateAsString(QStringLiteral("Elevation * 2")), QStringLiteral("5"));
    EXPECT_EQ(ground.evaluateAsString(QStringLiteral("Elevation > 1")), QStringLiteral("True"));
    EXPECT_THROW(ground.evaluateAsString(QStringLiteral("Name +")), TVQException);

    const TVQParsedExpr parsed = ground.parseExpr(QStringLiteral("Elevation"));
    EXPECT_EQ(parsed.fieldIndex(), ground.fieldIndexOf(QStringLiteral("Elevation")));
    EXPECT_EQ(parsed.tableSchema(), floors.tableSchema());

    // Uses the engine without the record's shortcuts: the expression is parsed first, then
    // evaluated with the record passed in as the row, giving 2.5 * 4 = 10.
    const JXPExpression expression = ground.expressionEngine().createExpression();
    expression.parse(QStringLiteral("Elevation * 4"), nullptr);
    expression.evaluate(JXPData(), 0, ground.intf());
    EXPECT_EQ(expression.resultValue().asFloat(), 10.0);
}
