/*
 * Checks a record table through its public handles: lookups, filters, moving, sorting, copying,
 * indexes and the assignment of ids. Two fixtures build a fresh model for each test, one with
 * three floors whose rows and ids the expectations count on, one with an empty node table that
 * asks a sink for ids. The sink plays the client's side: a test sets its answer or makes it fail,
 * appends records, then compares the ids given with the list of records the sink was asked about.
 * Handles compare equal when they stand for the same record, so many checks compare with
 * record(row).
 */
#include "TestModel.h"

#include "TVQEnums.h"
#include "TVQEventSinks.h"
#include "TVQException.h"
#include "TVQFields.h"
#include "TVQIndex.h"
#include "TVQIndexes.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testmodel;

namespace {

// Row and id differ by one here: Ground is row 0 with id 1, First row 1 with id 2, Roof row 2 with
// id 3. Adding, dropping or reordering a floor in SetUp shifts expected rows, ids and counts
// throughout the tests.
class TableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
        addFloor(floors, QStringLiteral("First"), 2, 3.5);
        // The last argument is the ParentID, so Roof hangs under the record with id 2, First. The
        // other two keep a null ParentID, which the IsNull filters and the index test rely on.
        addFloor(floors, QStringLiteral("Roof"), 3, 7.0, 2);
    }

    // Reads the names in list order, so comparing the result checks the order as well as the
    // choice of records. An empty list gives an empty QStringList.
    QStringList names(const TVQRecordList &list) const
    {
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result << list.record(i).asString(QStringLiteral("Name"));
        return result;
    }

    // Must stay declared before floors, whose initializer calls into the model; members are
    // initialized in the order of their declaration.
    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
};

} // namespace

TEST_F(TableTest, LookupsThatFindNothingAnswerEmptyWithoutThrowing)
{
    EXPECT_TRUE(floors.locate(QStringLiteral("Name"), QStringLiteral("Basement")).isEmpty());
    // FloorType holds integers. A text that can't be read as one counts as a value no record has,
    // not as an error.
    EXPECT_TRUE(
        floors.locate(QStringLiteral("FloorType"), QStringLiteral("not a number")).isEmpty());
    EXPECT_TRUE(floors.findFirst(QStringLiteral("FloorType = 9")).isEmpty());
    EXPECT_TRUE(floors.findRecordByKey(4711).isEmpty());
    // Ground has id 1, yet the lookup finds nothing: the unique id is a separate number from the
    // id that recordById takes.
    EXPECT_TRUE(floors.recordByUniqueId(1).isEmpty());
    EXPECT_TRUE(floors.recordById(4711).isEmpty());
    EXPECT_TRUE(floors.database().findTable(QStringLiteral("Nowhere")).isEmpty());
    // The empty handle comes back through the tables collection too, so callers can test isEmpty()
    // on either path instead of catching an exception.
    EXPECT_TRUE(floors.database().tables().tableByName(QStringLiteral("Nowhere")).isEmpty());
}

TEST_F(TableTest, LookupsFindTheFirstMatchingRecord)
{
    EXPECT_EQ(floors.locate(QStringLiteral("Name"), QStringLiteral("First")), floors.record(1));
    // Values are compared after conversion to the field's type: the integer 7 meets the elevation
    // 7.0, and below the text "2" meets the integer key 2.
    EXPECT_EQ(floors.locate(QStringLiteral("Elevation"), 7), floors.record(2));
    EXPECT_EQ(floors.findRecordByKey(QStringLiteral("2")), floors.record(1));
    EXPECT_EQ(floors.index().findRecord(3), floors.record(2));
    // First and Roof both satisfy the filter; the one earlier in the table, row 1, wins.
    EXPECT_EQ(floors.findFirst(QStringLiteral("FloorType >= 2")), floors.record(1));
}

TEST_F(TableTest, LocateMatchesEveryKeyFieldOfASemicolonList)
{
    // A second "First" at row 3 makes the name alone ambiguous. With type 5 the answer has to be
    // row 3, with type 2 row 1, so a locate that compared just the first field would fail.
    addFloor(floors, QStringLiteral("First"), 5, 9.0);
    const QVariantList firstOfType5{QStringLiteral("First"), 5};
    struct Case
    {
        const char *names;
        // One value per name is expected. Too few values, or a plain value for two names, find
        // nothing; a list of one value for a single name is accepted. Blanks around the names are
        // dropped, and a list without names finds nothing.
        QVariant values;
        int expectedRow; // -1: no record
    } cases[] = {
        {"Name;FloorType", firstOfType5, 3},
        {"Name;FloorType", QVariantList{QStringLiteral("First"), QStringLiteral("2")}, 1},
        {" Name ; Elevation", QVariantList{QStringLiteral("Roof"), 7.0}, 2},
        {"Name;FloorType", QVariantList{QStringLiteral("Roof"), 2}, -1},
        {"Name;FloorType", QVariantList{QStringLiteral("First")}, -1},
        {"Name;FloorType", QStringLiteral("First"), -1},
        {"Name;FloorType", QVariantList{QStringLiteral("First"), QStringLiteral("x")}, -1},
        {"Name", QVariantList{QStringLiteral("Roof")}, 2},
        {"", firstOfType5, -1},
        {";", QVariantList{}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names);
        const TVQRecord found = floors.locate(QLatin1String(c.names), c.values);
        // The row is tested first because -1 is a marker of this test and no position that could
        // be passed to record().
        if (c.expectedRow < 0)
            EXPECT_TRUE(found.isEmpty());
        else
            EXPECT_EQ(found, floors.record(c.expectedRow));
    }
    // An unknown field name is an error, unlike a value that matches nothing: the first throws,
    // the second answers an empty record.
    EXPECT_THROW(floors.locate(QStringLiteral("Name;Nowhere"), firstOfType5), TVQException);
}

TEST_F(TableTest, SelectRecordsAnswersMatchingRecordsInTableOrder)
{
    struct Case
    {
        // The cases also pin the filter language: LIKE ignores case ('%O%' finds Ground and Roof),
        // "= NULL" acts as "is null", a doubled quote stands for one quote inside a text, and
        // arithmetic is allowed on fields. With "Elevation * 2 >= 7" First is just in, as 3.5 * 2
        // = 7.
        const char *filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"", {"Ground", "First", "Roof"}},
        {"FloorType=3", {"Roof"}},
        {"(FloorType = 1) or (Elevation > 5)", {"Ground", "Roof"}},
        {"Name like '%O%'", {"Ground", "Roof"}},
        {"Name in ['First', 'Roof']", {"First", "Roof"}},
        {"not (Name = 'First') and FloorType <> 3", {"Ground"}},
        {"IsNull(ParentID)", {"Ground", "First"}},
        {"ParentID is not null", {"Roof"}},
        {"ParentID = NULL", {"Ground", "First"}},
        {"Elevation * 2 >= 7", {"First", "Roof"}},
        {"[Name] = 'It''s'", {}},
        {"FloorType = 99", {}},
    };
    for (const Case &c : cases) {
        const TVQRecordList list = floors.selectRecords(QLatin1String(c.filter));
        // isEmpty() asks whether the handle holds a list at all, not whether the list has records.
        // A filter that matches nothing, such as "FloorType = 99", still has to give a real list
        // with a count of 0.
        ASSERT_FALSE(list.isEmpty()) << c.filter;
        EXPECT_EQ(names(list), c.expected) << c.filter;
    }
}

TEST_F(TableTest, SelectRecordsInChoosesAmongItsRangeOnly)
{
    struct Case
    {
        const char *filter;
        // The range is cut from the table's rows before the filter chooses. "FloorType >= 2" over
        // rows 0 and 1 gives First alone; Roof matches too, but stands at row 2. A count beyond
        // the end is cut down, even the largest int, where first + count would overflow, and a
        // start at the record count gives an empty list.
        int first;
        int count;
        QStringList expected;
    };
    const Case cases[] = {
        {"", 0, 3, {"Ground", "First", "Roof"}},
        {"", 1, 1, {"First"}},
        {"FloorType >= 2", 0, 2, {"First"}},
        {"", 2, 100, {"Roof"}},
        {"", 1, std::numeric_limits<int>::max(), {"First", "Roof"}},
        {"", 3, 5, {}},
        {"", 0, 0, {}},
    };
    for (const Case &c : cases) {
        // Most cases share the empty filter, so the trace adds the range to tell them apart.
        SCOPED_TRACE(c.filter + QString(" %1 %2").arg(c.first).arg(c.count).toStdString());
        EXPECT_EQ(names(floors.selectRecordsIn(QLatin1String(c.filter), c.first, c.count)),
                  c.expected);
    }
    // Negative numbers are refused, whereas a range that reaches past the end is merely shortened.
    EXPECT_THROW(floors.selectRecordsIn(QString(), -1, 2), TVQException);
    EXPECT_THROW(floors.selectRecordsIn(QString(), 0, -2), TVQException);
}

TEST_F(TableTest, MalformedFiltersAreRefusedWithTheEnginesError)
{
    // Each text breaks one rule: a missing operand, an open parenthesis, an open quote, an unknown
    // field, IN without a list, two values side by side, an open bracket, and IS followed by
    // something other than null.
    const char *const filters[] = {"Name =",      "(FloorType = 1",  "Name = 'open", "Nowhere = 1",
                                   "Name in 'x'", "FloorType = 1 1", "[Name = 'x'",  "Name is 3"};
    for (const char *filter : filters)
        EXPECT_THROW(floors.selectRecords(QLatin1String(filter)), TVQException) << filter;
    // 5000 nested parentheses must end in the same exception, since a call stack that overflows
    // can't be caught.
    EXPECT_THROW(floors.selectRecords(QString(5000, QLatin1Char('('))), TVQException);
}

TEST_F(TableTest, NewRecordBelongsToNoTableUntilAppended)
{
    // The handle is const, yet its fields can be set: constness covers the handle and not the
    // record behind it.
    const TVQRecord record = floors.newRecord();
    record.setAsString(QStringLiteral("Name"), QStringLiteral("Loose"));
    EXPECT_EQ(floors.recordCount(), 3);
    // A recNo of -1 marks a record outside the table, and it is not the same as deleted. Insertion
    // at row 1 turns it into 1.
    EXPECT_EQ(record.recNo(), -1);
    EXPECT_FALSE(record.isDeleted());
    floors.insertRecord(1, record);
    EXPECT_EQ(floors.recordCount(), 4);
    EXPECT_EQ(record.recNo(), 1);
    // A record can be in the table once; adding it again throws instead of moving or copying it.
    EXPECT_THROW(floors.appendRecord(record), TVQException);
}

TEST_F(TableTest, MoveRecordFromFirstToLast)
{
    const TVQRecord first = floors.record(0);
    // The target is the position the record has after the move: Ground, First, Roof becomes First,
    // Roof, Ground. The highest target is therefore 2 with three records, and 3 throws.
    floors.moveRecord(0, 2);
    EXPECT_EQ(floors.record(2), first);
    EXPECT_EQ(first.recNo(), 2);
    EXPECT_EQ(floors.record(0).asString(QStringLiteral("Name")), QStringLiteral("First"));
    EXPECT_THROW(floors.moveRecord(0, 3), TVQException);
}

TEST_F(TableTest, OneLiveObjectPerRecordAndDeletedRecordsStayValid)
{
    // Each way to reach the record, by id, by unique id or through a selected list, has to give a
    // handle equal to this one.
    const TVQRecord roof = floors.record(2);
    EXPECT_EQ(floors.recordById(roof.id()), roof);
    EXPECT_EQ(floors.recordByUniqueId(roof.uniqueId()), roof);
    EXPECT_EQ(floors.selectRecords(QStringLiteral("FloorType = 3")).record(0), roof);
    floors.deleteRecord(roof);
    EXPECT_TRUE(roof.isDeleted());
    // Deletion takes the record out of the table and its lookups, but whoever holds a handle can
    // still read the field values.
    EXPECT_EQ(roof.asString(QStringLiteral("Name")), QStringLiteral("Roof"));
    EXPECT_EQ(floors.recordCount(), 2);
    EXPECT_TRUE(floors.recordById(roof.id()).isEmpty());
    EXPECT_THROW(floors.deleteRecord(roof), TVQException);
}

TEST_F(TableTest, IdsAndPrimaryKeysAreAssignedOnInsert)
{
    EXPECT_EQ(floors.record(0).id(), 1);
    EXPECT_EQ(floors.record(2).primaryKeyValue(), QVariant(3));
    const TVQRecord keyed = floors.newRecord();
    // A key set before the append is kept and also moves the numbering on: the next floor gets 41,
    // not 4.
    keyed.setAsInteger(QStringLiteral("ID"), 40);
    floors.appendRecord(keyed);
    EXPECT_EQ(keyed.id(), 40);
    EXPECT_EQ(addFloor(floors, QStringLiteral("Next"), 1, 0).id(), 41);
    EXPECT_NE(keyed.uniqueId(), 0u);
}

TEST_F(TableTest, SortOrdersByFieldsAndTags)
{
    // Sorting changes the order of the table's own rows, so the unfiltered selection after it
    // shows the new order.
    floors.sort(QStringLiteral("FloorType DESC"));
    EXPECT_EQ(
        names(floors.selectRecords(QString())),
        (QStringList{QStringLiteral("Roof"), QStringLiteral("First"), QStringLiteral("Ground")}));
    // Row numbers now follow the sorted order: Roof gets tag 2, First 0 and Ground 1. Ascending by
    // tag that makes First, Ground, Roof.
    floors.record(0).setTag(2);
    floors.record(1).setTag(0);
    floors.record(2).setTag(1);
    floors.sort(QStringLiteral("@Tag"));
    EXPECT_EQ(
        names(floors.selectRecords(QString())),
        (QStringList{QStringLiteral("First"), QStringLiteral("Ground"), QStringLiteral("Roof")}));
}

TEST_F(TableTest, ClearAndCopyRecordsFromAnotherTable)
{
    const TVQModel other = floorModel();
    const TVQTable target = other.tableByName(QString(), QStringLiteral("Floor"));
    // This record has to be gone afterwards. Were clear() to leave it, the count would be 4 and
    // row 1 would hold Ground.
    addFloor(target, QStringLiteral("Old"), 1, 0);
    target.clear();
    target.copyRecordsFrom(floors);
    ASSERT_EQ(target.recordCount(), 3);
    EXPECT_EQ(target.record(1).asFloat(QStringLiteral("Elevation")), 3.5);
    // The copies carry the values but are records of their own, so the two models share none.
    EXPECT_NE(target.record(1), floors.record(1));
}

TEST_F(TableTest, FieldSetBindsToOneRecordAtATime)
{
    const TVQFields fields = floors.createFields();
    // The position in the table's schema is also the position in the field set, which lets one
    // index serve for both.
    const int name = floors.tableSchema().fieldSchemas().indexOf(QStringLiteral("Name"));
    // Without a record set there is nothing to read, so the access throws. Setting another record
    // later points the same field set at that one.
    EXPECT_THROW(fields.field(name), TVQException);
    fields.setRecord(floors.record(1));
    EXPECT_EQ(fields.field(name).asString(), QStringLiteral("First"));
    fields.setRecord(floors.record(2));
    EXPECT_EQ(fields.fieldAt(name).asString(), QStringLiteral("Roof"));
    // A field set is tied to the table that created it; a record of another table is refused.
    EXPECT_THROW(fields.setRecord(model.tableByName(QString(), QStringLiteral("Room")).newRecord()),
                 TVQException);
}

TEST_F(TableTest, OneIndexPerKeyFieldNamedAfterIt)
{
    const TVQIndexes indexes = floors.indexes();
    ASSERT_EQ(indexes.count(), 2);
    EXPECT_EQ(indexes.item(0).name(), QStringLiteral("ID"));
    EXPECT_EQ(indexes.item(1).name(), QStringLiteral("ParentID"));
    // Roof is the one child of record 2 so far. Once Ground's ParentID is set to 2 as well, the
    // same lookup gives 2, so the index follows changes to field values without being rebuilt by
    // the caller.
    EXPECT_EQ(indexes.indexByName(QStringLiteral("ParentID")).findRecords(2).count(), 1);
    EXPECT_TRUE(indexes.indexByName(QStringLiteral("Name")).isEmpty());
    floors.record(0).setAsInteger(QStringLiteral("ParentID"), 2);
    EXPECT_EQ(indexes.indexByName(QStringLiteral("ParentID")).findRecords(2).count(), 2);
}

namespace {

// Answers the id it holds for each record the table asks about, and notes the records.
class IdSink : public TVQQueryIDValueImpl
{
public:
    QVariant answer;
    bool fail = false;
    // Holds the records in the order they were asked about, which lets tests check both who was
    // asked and how often.
    QVector<TVQRecord> asked;

    // The cast names the base through which the IUnknown pointer is taken, so setQueryIdValueEvent
    // gets the pointer of that base.
    IUnknown *object() { return static_cast<GNoRefInterfaceObject *>(this); }

protected:
    void queryIDValue(TVQRecord &record, QVariant &idValue) override
    {
        // Noted before the possible throw, so failed queries count in asked too.
        asked << record;
        if (fail)
            throw TVQException(QStringLiteral("no id today"));
        idValue = answer;
    }
};

// The project tables' form: the primary key holds the 64-bit unique id.
class TableIdSinkTest : public ::testing::Test
{
protected:
    void SetUp() override { nodes.setQueryIdValueEvent(sink.object()); }

    // The id is settled inside appendRecord, so a test has to set sink.answer before it calls
    // this.
    TVQRecord appendNode(const QString &name) const
    {
        const TVQRecord record = nodes.newRecord();
        record.setAsString(QStringLiteral("Name"), name);
        nodes.appendRecord(record);
        return record;
    }

    // The sink outlives the table that holds it: the table lets go of it as it goes.
    IdSink sink;
    TVQModel model = nodeModel();
    TVQTable nodes = model.tableByName(QStringLiteral("DB"), QStringLiteral("Node"));
};

} // namespace

TEST_F(TableIdSinkTest, NewRecordsTakeTheSinksIdAsUniqueIdAndKey)
{
    // The top bit is set, so the value doesn't fit a signed 64-bit integer. It comes back
    // unchanged only if the unique id, the key field and the lookup treat it as unsigned.
    sink.answer = QVariant::fromValue<quint64>(0xFEDCBA9876543210ULL);
    const TVQRecord node = appendNode(QStringLiteral("A"));
    EXPECT_EQ(node.uniqueId(), 0xFEDCBA9876543210ULL);
    EXPECT_EQ(node.asUInt64(QStringLiteral("ID")), 0xFEDCBA9876543210ULL);
    EXPECT_EQ(nodes.recordByUniqueId(0xFEDCBA9876543210ULL), node);
    // The sink was asked once, and about the very record that was appended.
    EXPECT_EQ(sink.asked, QVector<TVQRecord>{node});

    sink.answer = 4242; // any number form will do
    const TVQRecord added = nodes.addRecordWithValues(QStringLiteral("Name"), QStringLiteral("B"));
    EXPECT_EQ(added.uniqueId(), 4242u);
    EXPECT_EQ(sink.asked.size(), 2);

    // The sink is the table's own: other tables keep making their ids.
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    EXPECT_NE(addFloor(floors, QStringLiteral("Ground"), 1, 0).uniqueId(), 0u);
    EXPECT_EQ(sink.asked.size(), 2);
}

TEST_F(TableIdSinkTest, AnswersThatGiveNoFreeIdLeaveTheIdToTheEngine)
{
    sink.answer = 77;
    appendNode(QStringLiteral("Holder of 77"));
    // No value, zero, a text that is no number, and an id already taken by the first node. In
    // these cases the append still succeeds with an id that is neither 0 nor 77.
    const QVariant answers[] = {QVariant(), QVariant(0), QVariant(QStringLiteral("not a number")),
                                QVariant(77)};
    for (const QVariant &answer : answers) {
        sink.answer = answer;
        const TVQRecord node = appendNode(QStringLiteral("N"));
        EXPECT_NE(node.uniqueId(), 0u) << answer.toString().toStdString();
        EXPECT_NE(node.uniqueId(), 77u) << answer.toString().toStdString();
        EXPECT_EQ(nodes.recordByUniqueId(node.uniqueId()), node);
    }
    // The holder of 77 plus one node for each of the four answers.
    EXPECT_EQ(nodes.recordCount(), 5);
}

TEST_F(TableIdSinkTest, OnlyRecordsWithoutAFreeUniqueIdAreAsked)
{
    sink.answer = 9001;
    const TVQRecord keyed = nodes.newRecord();
    // A key set by the caller doubles as the unique id, 500, so there is nothing to ask the sink.
    keyed.setAsUInt64(QStringLiteral("ID"), 500);
    nodes.appendRecord(keyed);
    EXPECT_EQ(keyed.uniqueId(), 500u);
    EXPECT_TRUE(sink.asked.isEmpty());

    // A copy that brings a unique id already in the table gets a new one.
    const TVQRecord clash = nodes.newRecord();
    // 500 belongs to the keyed record by now. The clash is resolved by asking the sink, which
    // answers 9001, and not by refusing the record.
    clash.setUniqueId(500);
    nodes.appendRecord(clash);
    EXPECT_EQ(clash.uniqueId(), 9001u);
    EXPECT_EQ(sink.asked, QVector<TVQRecord>{clash});
}

TEST_F(TableIdSinkTest, AFailingSinkLeavesTheRecordOutAndTheSinkCanBeCleared)
{
    sink.fail = true;
    const TVQRecord node = nodes.newRecord();
    // The exception passes through appendRecord to the caller and leaves no trace: the table stays
    // empty and the record has neither a position nor a key. That is why the same record can be
    // appended again below.
    EXPECT_THROW(nodes.appendRecord(node), TVQException);
    EXPECT_EQ(nodes.recordCount(), 0);
    EXPECT_EQ(node.recNo(), -1);
    EXPECT_TRUE(node.isNull(QStringLiteral("ID")));

    nodes.setQueryIdValueEvent(nullptr);
    nodes.appendRecord(node);
    EXPECT_NE(node.uniqueId(), 0u);
    // Still 1 from the failed attempt: after nullptr was set, the table made the id without asking
    // the sink.
    EXPECT_EQ(sink.asked.size(), 1);
}

TEST_F(TableIdSinkTest, AnObjectThatAnswersNoIdQueriesIsRefused)
{
    struct NoSink : GNoRefInterfaceObject
    {
    } other;
    // The object is checked when it is set and not at the first append, and the refusal happens
    // before the current sink is given up.
    EXPECT_THROW(nodes.setQueryIdValueEvent(&other), TVQException);
    // The sink set before stays.
    sink.answer = 31;
    EXPECT_EQ(appendNode(QStringLiteral("A")).uniqueId(), 31u);
}
