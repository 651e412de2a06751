/*
 * Runs revision removal, rebar summaries and relinking on a small project and compares its tables
 * with what should be left. SetUp puts two revisions side by side on one floor, so a test can tell
 * rows that go from rows that stay. The derived fixtures run that SetUp first and add to it.
 * Failures are forced either by an event sink that refuses a deletion or by an observer that
 * throws from a step, after which the tables must be as before.
 */
#include "ChunkBuilder.h"
#include "DLXBusinessDataProcessor.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXProject.h"
#include "DLXProjectTables.h"
#include "DataTestEnvironment.h"
#include "IDLXBizObserver.h"
#include "IDLXDataProxy.h"
#include "TVQEventList.h"
#include "TVQEventSinks.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace datatest;

namespace {

// A revision's id is stored as ChunkID in EDO, Element and EDOPropFilterCondition, but as
// ModelFileRevisionID in ModelFileFloor.
constexpr quint64 kBuilding = 1, kFloor = 2, kOld = 10, kNew = 11;

// Refuses every deletion of its table's records while armed.
class RefuseDelete : public TVQBeforeDeleteRecordImpl
{
protected:
    // The record is not looked at. removeRevision() answers the refusal with an XKQException.
    void beforeDeleteRecord(TVQRecord &, bool &canDelete) override { canDelete = false; }
};

// The old revision holds EDOs 100 and 101 and element 200, the new one EDO 102 and element 201.
// Tests rely on these ids and on the order of the rows, so a row added in SetUp can change their
// expected lists.
class ProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetEnvironment();
        // A failed assertion leaves SetUp here, before m_project is used.
        ASSERT_TRUE(IDLXDataProxy::instance()->createProject(5, QStringLiteral("P")));
        m_project.reset(DLXProject::open(5, QStringLiteral("P"), true));
        // Taken from the project's own unit, so that after a failure the message can be read from
        // that unit's failureMessage().
        m_processor = m_project->centralProcessingUnit()->businessDataProcessor();
        ProjectRecords records(m_project->model());
        records.addBuilding(kBuilding, QString());
        records.addFloor(kFloor, kBuilding);
        records.addRevision(kOld, 0);
        records.addRevision(kNew, 0);
        records.addModelFileFloor(20, kOld, kFloor);
        records.addModelFileFloor(21, kNew, kFloor);
        // Type 7 occurs in the old revision alone, type 8 in both. Removing the old revision must
        // therefore take 7 from the floor and leave 8, which EDO 102 still has.
        type(records.addEdo(100, kFloor, kOld, 0, 0), 7);
        type(records.addEdo(101, kFloor, kOld, 0, 0), 8);
        type(records.addEdo(102, kFloor, kNew, 0, 0), 8);
        addRow("Element", {{"ElementID", 200}, {"ChunkID", kOld}});
        addRow("ElementBQ", {{"ElementID", 200}});
        addRow("EDOPropFilterCondition", {{"EDOPropFilterConditionID", 300}, {"ChunkID", kOld}});
        addRow("FloorElementType", {{"FloorID", kFloor}, {"ElementTypeID", 7}});
        addRow("FloorElementType", {{"FloorID", kFloor}, {"ElementTypeID", 8}});
        // SlicedBody names the unique id of the SlicedEDO record rather than EDO 100, so the
        // removal has to follow the reference one table further.
        const TVQRecord sliced = addRow("SlicedEDO", {{"EDOID", 100}});
        addRow("SlicedBody", {{"SlicedEDOID", sliced.uniqueId()}});
        addRow("BarSummary", {{"BarSummaryID", 400}});
        // Kept for the summary tests, which fill in its scopes later.
        m_item = addRow("BarSummaryItem", {{"BarSummaryItemID", 401}, {"BarSummaryID", 400}});
        addRow("BarSummaryItemEDO", {{"BarSummaryItemID", 401}, {"EDOID", 100}});
        // Rows naming the old revision's element 200 or EDOs 100 and 101, and rows naming the
        // new revision's element 201 or EDO 102 beside them.
        addRow("Element", {{"ElementID", 201}, {"ChunkID", kNew}});
        for (const quint64 element : {200, 201}) {
            addRow("FloorElement", {{"FloorID", kFloor}, {"ElementID", element}});
            addRow("ElementProp", {{"ElementID", element}, {"ElementTypePropID", 1}});
            addRow("ViewPointModelFileElement", {{"ViewPointID", 1}, {"ElementID", element}});
            addRow("AccessoryModelFileElement", {{"AccessID", 1}, {"ElementID", element}});
        }
        for (const quint64 edo : {100, 101, 102}) {
            addRow("SegmentEDO", {{"SegmentID", 1}, {"EDOID", edo}});
            addRow("ScheduleEDO", {{"ScheduleID", 1}, {"EDOID", edo}});
            addRow("EDOAccessoryFilter", {{"AccessID", 1}, {"EDOID", edo}});
        }
    }

    // Passing the record by value is enough: it refers to its row, so a field set on the copy is
    // set in the table.
    static void type(TVQRecord edo, int elementType)
    {
        edo.setAsInteger(QStringLiteral("ElementTypeID"), elementType);
    }

    // Fields not listed are left unset, and listed ones are written as unsigned integers. Text
    // goes in afterwards through the returned record, which still refers to the appended row.
    TVQRecord addRow(const char *table,
                     std::initializer_list<std::pair<const char *, quint64>> values)
    {
        const TVQTable rows = m_project->table(QLatin1String(table));
        TVQRecord record = rows.newRecord();
        for (const auto &value : values)
            record.setAsUInt64(QLatin1String(value.first), value.second);
        rows.appendRecord(record);
        return record;
    }

    // Removes the old revision while its floors' element types refuse deletion, the removal's
    // last step, so everything before it must be rolled back.
    void failRemovalAtItsLastStep()
    {
        RefuseDelete refuse;
        const auto list =
            m_project->table("FloorElementType").tableSchema().recordEvents().beforeDeleteRecord();
        // The list is handed the address of a local, so the sink has to come out again before this
        // method returns.
        list.add(&refuse);
        // EXPECT_THROW lets the method go on when nothing is thrown; an assertion would leave here
        // with the sink still in the list.
        EXPECT_THROW(m_processor->removeRevision(kOld), XKQException);
        list.remove(&refuse);
    }

    int count(const char *table) const
    {
        return m_project->table(QLatin1String(table)).recordCount();
    }

    // Members are destroyed in reverse order, so m_item goes before the project whose row it
    // refers to.
    std::unique_ptr<DLXProject> m_project;
    // Not owned; usable as long as m_project lives.
    DLXBusinessDataProcessor *m_processor = nullptr;
    TVQRecord m_item;
};

} // namespace

TEST_F(ProcessorTest, RemovingARevisionTakesWhatRefersToItAlong)
{
    m_processor->removeRevision(kOld);
    // What is left names the new revision only.
    const struct
    {
        const char *table;
        const char *field;
        // The field's values in table order; an empty list demands an empty table.
        QList<quint64> left;
    } cases[] = {
        {"EDO", "EDOID", {102}},
        {"Element", "ElementID", {201}},
        {"EDOPropFilterCondition", "EDOPropFilterConditionID", {}},
        {"ElementBQ", "ElementID", {}},
        {"SlicedEDO", "EDOID", {}},
        {"SlicedBody", "SlicedEDOID", {}},
        {"BarSummaryItemEDO", "EDOID", {}},
        {"ModelFileFloor", "ModelFileRevisionID", {kNew}},
        {"FloorElement", "ElementID", {201}},
        {"ElementProp", "ElementID", {201}},
        {"ViewPointModelFileElement", "ElementID", {201}},
        {"AccessoryModelFileElement", "ElementID", {201}},
        {"SegmentEDO", "EDOID", {102}},
        {"ScheduleEDO", "EDOID", {102}},
        {"EDOAccessoryFilter", "EDOID", {102}},
    };
    for (const auto &c : cases) {
        // Names the table in a failure message, as the cases share the comparison below.
        SCOPED_TRACE(c.table);
        QList<quint64> left;
        const TVQTable rows = m_project->table(QLatin1String(c.table));
        for (int i = 0; i < rows.recordCount(); ++i)
            left << rows.record(i).asUInt64(QLatin1String(c.field));
        EXPECT_EQ(left, c.left);
    }
    // The floor keeps the element type of the other revision's EDO only.
    ASSERT_EQ(count("FloorElementType"), 1);
    EXPECT_EQ(m_project->table("FloorElementType").record(0).asInteger("ElementTypeID"), 8);
}

TEST_F(ProcessorTest, EachFloorOfTheRevisionKeepsTheTypesOfItsRemainingEdosOnly)
{
    // The removed revision has rows on kUpper. kUntouched gets neither a ModelFileFloor row nor an
    // EDO.
    constexpr quint64 kUpper = 3, kUntouched = 4;
    ProjectRecords records(m_project->model());
    records.addFloor(kUpper, kBuilding);
    records.addFloor(kUntouched, kBuilding);
    // The upper floor twice in the old revision; its type 9 stays with the new revision's EDO.
    records.addModelFileFloor(22, kOld, kUpper);
    // The same floor listed twice must give the same result as listed once.
    records.addModelFileFloor(23, kOld, kUpper);
    // EDOs 103 and 105 go, 104 stays. Floor 3 so loses type 5, which 105 alone had, and keeps type
    // 9.
    type(records.addEdo(103, kUpper, kOld, 0, 0), 9);
    type(records.addEdo(104, kUpper, kNew, 0, 0), 9);
    type(records.addEdo(105, kUpper, kOld, 0, 0), 5);
    addRow("FloorElementType", {{"FloorID", kUpper}, {"ElementTypeID", 9}});
    addRow("FloorElementType", {{"FloorID", kUpper}, {"ElementTypeID", 5}});
    // A floor the revision never had keeps even a type without EDOs.
    addRow("FloorElementType", {{"FloorID", kUntouched}, {"ElementTypeID", 6}});

    m_processor->removeRevision(kOld);
    QStringList left;
    const TVQTable floorTypes = m_project->table("FloorElementType");
    for (int i = 0; i < floorTypes.recordCount(); ++i)
        left << QString("%1:%2")
                    .arg(floorTypes.record(i).asUInt64("FloorID"))
                    .arg(floorTypes.record(i).asInteger("ElementTypeID"));
    // Written as floor:type. 2:8 rests on EDO 102 of the new revision and 3:9 on EDO 104; 4:6
    // rests on no EDO at all.
    EXPECT_EQ(left, (QStringList{"2:8", "3:9", "4:6"}));
    QList<quint64> edos;
    for (int i = 0; i < count("EDO"); ++i)
        edos << m_project->table("EDO").record(i).asUInt64("EDOID");
    EXPECT_EQ(edos, (QList<quint64>{102, 104}));
}

TEST_F(ProcessorTest, AFailedRemovalLeavesEverything)
{
    failRemovalAtItsLastStep();
    // The counts are those of SetUp. They cover rows of the revision itself as well as rows that
    // merely refer to it, such as SlicedBody two references away.
    EXPECT_EQ(count("EDO"), 3);
    EXPECT_EQ(count("Element"), 2);
    EXPECT_EQ(count("FloorElement"), 2);
    EXPECT_EQ(count("ElementProp"), 2);
    EXPECT_EQ(count("SlicedBody"), 1);
    EXPECT_EQ(count("ModelFileFloor"), 2);
    EXPECT_EQ(count("FloorElementType"), 2);
    // The rollback must not wipe out the reason for the failure.
    EXPECT_FALSE(m_project->centralProcessingUnit()->failureMessage().isEmpty());
}

namespace {

// Records what a business operation tells its observer; may throw a plain exception from a step
// once a test's condition holds (once only: the bar is also stepped while unwinding).
class RecordingObserver : public IDLXBizObserver
{
public:
    void step(int value) override
    {
        // Noted before the condition is tested, so the step that throws is in the list too.
        steps << value;
        if (throwWhen && throwWhen()) {
            throwWhen = nullptr;
            throw std::runtime_error("out of memory");
        }
    }
    void resetProgress(int maximum) override { maximums << maximum; }
    void statusText(const QString &text) override { texts << text; }
    void showProgress(bool) override {}
    // Answers yes and leaves the flag as it was.
    bool askQuestion(const QString &, bool *) override { return true; }
    // The same exception type as DLXCentralProcessingUnit::fail() throws.
    [[noreturn]] void fail(const QString &message) override { throw XKQException(message); }

    QStringList texts;
    QList<int> maximums, steps;
    // Asked on each step until it has been true once; left empty, steps are just noted.
    std::function<bool()> throwWhen;
};

} // namespace

// The removal moves the bar from 0 to its end under its own text.
TEST_F(ProcessorTest, RemovingARevisionMovesTheProgressBar)
{
    RecordingObserver observer;
    // A second processor on the same project, so that progress goes to this observer and not to
    // the project's unit.
    DLXBusinessDataProcessor(m_project.get(), &observer).removeRevision(kOld);
    EXPECT_EQ(observer.texts, QStringList{"Removing the revision..."});
    ASSERT_EQ(observer.maximums.size(), 1);
    // first() and last() need a list that is not empty, hence the assertion.
    ASSERT_FALSE(observer.steps.isEmpty());
    EXPECT_EQ(observer.steps.first(), 0);
    EXPECT_EQ(observer.steps.last(), observer.maximums.first());
    // Equal neighbours pass: the bar may stand still but not go back.
    EXPECT_TRUE(std::is_sorted(observer.steps.cbegin(), observer.steps.cend()));
}

// Any exception, not only the program's own, rolls the removal back and closes the bracket.
TEST_F(ProcessorTest, AnyExceptionRollsTheRemovalBack)
{
    RecordingObserver observer;
    // SetUp makes a single SlicedEDO row, so the throw comes at the first step after it is
    // deleted, in the middle of the removal with rows already gone.
    observer.throwWhen = [this] { return count("SlicedEDO") == 0; };
    EXPECT_THROW(DLXBusinessDataProcessor(m_project.get(), &observer).removeRevision(kOld),
                 std::runtime_error);
    // Checked apart from the rows: they could be back with the transaction still open.
    EXPECT_FALSE(m_project->model().isInTransaction());
    EXPECT_EQ(count("SlicedEDO"), 1);
    EXPECT_EQ(count("SlicedBody"), 1);
    EXPECT_EQ(count("EDO"), 3);
    EXPECT_EQ(count("BarSummaryItemEDO"), 1);
}

// Two revisions' rows interleaved over more rows than one deletion batch takes, so the batches
// of the removed revision each leave rows of the other between them.
class LargeRemovalTest : public ProcessorTest
{
protected:
    // A quarter of the rows, 6000, goes to the new revision and 18000 to the old one.
    static constexpr int kRows = 24000;

    void SetUp() override
    {
        // The base rows come first in the tables, so the expected lists start with their ids 102
        // and 201.
        ProcessorTest::SetUp();
        ProjectRecords records(m_project->model());
        for (int i = 0; i < kRows; ++i) {
            // Indices 0, 4, 8 and so on stay; the three rows after each of them go.
            const quint64 revision = i % 4 == 0 ? kNew : kOld;
            // EDO ids run from 1000 to 24999 and element ids from 100000 to 123999, clear of the
            // ids of the base fixture.
            type(records.addEdo(1000 + i, kFloor, revision, 0, 0), 8);
            addRow("Element", {{"ElementID", quint64(100000 + i)}, {"ChunkID", revision}});
        }
    }

    // The ids of the table's rows in table order.
    QList<quint64> ids(const char *table, const char *field) const
    {
        // Order is part of the result, so a comparison also notices rows that a deletion has
        // moved.
        QList<quint64> list;
        const TVQTable rows = m_project->table(QLatin1String(table));
        for (int i = 0; i < rows.recordCount(); ++i)
            list << rows.record(i).asUInt64(QLatin1String(field));
        return list;
    }
};

TEST_F(LargeRemovalTest, LeavesTheOtherRevisionsRowsInOrderAndFindable)
{
    // One row from the base fixture, then every fourth bulk row: 6001 ids in each list.
    QList<quint64> keptEdos{102}, keptElements{201};
    for (int i = 0; i < kRows; i += 4) {
        keptEdos << quint64(1000 + i);
        keptElements << quint64(100000 + i);
    }
    m_processor->removeRevision(kOld);
    EXPECT_TRUE(m_project->centralProcessingUnit()->failureMessage().isEmpty());
    EXPECT_EQ(ids("EDO", "EDOID"), keptEdos);
    EXPECT_EQ(ids("Element", "ElementID"), keptElements);
    const TVQTable edos = m_project->table("EDO");
    // The first and the last kept bulk row, EDOs 1000 and 24996. Both ids must still lead to the
    // right rows after the rows between them are gone.
    for (const quint64 id : {quint64(1000), quint64(1000 + kRows - 4)})
        EXPECT_EQ(edos.recordByUniqueId(id).asUInt64("EDOID"), id);
    // Index 1 belonged to the old revision; a missing id gives an empty record.
    EXPECT_TRUE(edos.recordByUniqueId(1001).isEmpty());
    // The filter has to agree with the walk through the table.
    EXPECT_EQ(edos.selectRecords(QStringLiteral("ChunkID = %1").arg(kNew)).count(),
              keptEdos.size());
}

TEST_F(LargeRemovalTest, SlicedSelectionsSelectWhatOneSelectionDoesAndTellEverySlice)
{
    const TVQTable edos = m_project->table("EDO");
    const QString filter = QStringLiteral("ChunkID = %1").arg(kNew);
    // The result of one selection is the measure for the sliced ones.
    const TVQRecordList whole = edos.selectRecords(filter);
    const int rows = edos.recordCount();
    // There are 24003 rows, three from SetUp and the bulk. The sizes cover single rows, a size
    // that divides the table exactly (7 * 3429), a last slice of one row, and slices as large as
    // the table or larger.
    for (const int slice : {1, 7, 4096, rows - 1, rows, rows + 1}) {
        SCOPED_TRACE(slice);
        // The callback gets the number of rows read so far, matching or not.
        QList<int> told;
        const TVQRecordList sliced = selectInSlices(
            edos, filter, [&](int read) { told << read; }, slice);
        ASSERT_EQ(sliced.count(), whole.count());
        for (int i = 0; i < whole.count(); ++i)
            ASSERT_EQ(sliced.record(i), whole.record(i)) << i;
        // Division rounded up: a slice of 4096 gives (24003 + 4095) / 4096 = 6 calls, the last one
        // for a short slice of 3523 rows.
        ASSERT_EQ(told.size(), (rows + slice - 1) / slice);
        // A slice larger than the table reports the table's size, not its own.
        EXPECT_EQ(told.first(), std::min(slice, rows));
        EXPECT_EQ(told.last(), rows);
        EXPECT_TRUE(std::is_sorted(told.cbegin(), told.cend()));
    }
}

TEST_F(LargeRemovalTest, AFailureAfterTheBatchesPutsEveryRowBack)
{
    // Copied out before the removal, as the rows themselves are about to change.
    const QList<quint64> edosBefore = ids("EDO", "EDOID");
    const QList<quint64> elementsBefore = ids("Element", "ElementID");
    failRemovalAtItsLastStep();
    EXPECT_EQ(ids("EDO", "EDOID"), edosBefore);
    EXPECT_EQ(ids("Element", "ElementID"), elementsBefore);
    // EDO 1001 was in the removed part. It must be found by its id again and carry its old
    // revision.
    EXPECT_EQ(m_project->table("EDO").recordByUniqueId(1001).asUInt64("ChunkID"), kOld);
}

TEST_F(ProcessorTest, RebarSummarySumsPerEdoAndRebuildsWithoutDoubling)
{
    // With these scopes EDOs 100, 101 and 102 qualify by floor and type.
    m_item.setAsString("FloorScope", QString::number(kFloor));
    m_item.setAsString("ElementTypeScope", "7,8");
    // The x is not a diameter; the 12 beside it must count all the same.
    m_item.setAsString("BarDiamScope", "12,x");
    // EDO, level name, diameter and number come first, the weight last.
    const std::vector<RebarSummaryBar> bars = {
        {100, "A", 12, 2, 0, 0, 0, 1.5},
        {100, "B", 12, 3, 0, 0, 0, 2.0},
        {101, "A", 16, 1, 0, 0, 0, 9.0}, // another diameter
        {999, "A", 12, 1, 0, 0, 0, 9.0}, // not an EDO of the scopes
    };
    // Selected anew on each call, since a rebuild replaces the rows.
    const auto rowsOf = [&](quint64 edo) {
        return m_project->table("BarSummaryItemEDO")
            .selectRecords(QStringLiteral("EDOID = %1").arg(edo));
    };
    // SetUp has already put a row for item 401 and EDO 100 into the table, so even the first pass
    // must replace a row instead of adding one. A second pass that added to the first would give
    // two rows or a weight of 7.
    for (int pass = 0; pass < 2; ++pass) {
        m_processor->buildRebarSummary(bars, 0);
        const TVQRecordList rows = rowsOf(100);
        ASSERT_EQ(rows.count(), 1) << pass;
        // 1.5 + 2.0 from the two bars of diameter 12 and, below, 2 + 3 as their number. Levels A
        // and B both count, as the item has no level scope.
        EXPECT_DOUBLE_EQ(rows.record(0).asFloat("CatchQuantity"), 3.5);
        EXPECT_EQ(rows.record(0).asInteger("CatchNumber"), 5);
        // EDO 101 passes floor and type, so the diameter 16 alone keeps it out.
        EXPECT_EQ(rowsOf(101).count(), 0);
    }
}

// An empty level scope places no condition (an item without one counts every level); an empty
// part of a list accepts bars without a level name; names compare case-sensitively.
TEST_F(ProcessorTest, RebarSummaryLevelScopes)
{
    m_item.setAsString("FloorScope", QString::number(kFloor));
    m_item.setAsString("ElementTypeScope", "7");
    const std::vector<RebarSummaryBar> bars = {
        {100, "A", 12, 1, 0, 0, 0, 1.5},
        {100, "", 12, 1, 0, 0, 0, 0.25},
        {100, "B", 12, 1, 0, 0, 0, 2.0},
    };
    // The weights trace back to the bars: an empty scope takes 1.5 + 0.25 + 2.0 = 3.75, A,,C takes
    // A and the bar without a level, 1.5 + 0.25 = 1.75, and a lower-case a takes none.
    const struct
    {
        const char *scope;
        double weight; // 0: no row
    } cases[] = {{"", 3.75}, {"B", 2.0}, {"A,,C", 1.75}, {"a", 0}};
    for (const auto &c : cases) {
        m_item.setAsString("BarLevelScope", QString::fromLatin1(c.scope));
        // The cases share one item, so a rebuild has to drop the row of the case before it. The
        // last case shows this: the row from A,,C must not remain.
        m_processor->buildRebarSummary(bars, 0);
        const TVQRecordList rows =
            m_project->table("BarSummaryItemEDO").selectRecords(QStringLiteral("EDOID = 100"));
        // record(0) below needs the row, so a wrong count ends the test here.
        ASSERT_EQ(rows.count(), c.weight > 0 ? 1 : 0) << c.scope;
        if (c.weight > 0) {
            EXPECT_DOUBLE_EQ(rows.record(0).asFloat("CatchQuantity"), c.weight) << c.scope;
        }
    }
}

// The bar moves past an item only when the item was summed: an item without element types or
// floors, or whose scopes select no EDO, is passed over without a step.
TEST_F(ProcessorTest, RebarSummarySkippedItemsMoveTheBarNoStep)
{
    // Item 401 becomes the first to be summed, through EDO 100 of type 7.
    m_item.setAsString("FloorScope", QString::number(kFloor));
    m_item.setAsString("ElementTypeScope", "7");
    // 402 has no types, 403 no floors and 404 a type no EDO has. 405 is summed through type 8,
    // which EDO 101 has.
    const struct
    {
        quint64 id;
        const char *floors, *types;
    } more[] = {{402, "2", ""}, {403, "", "7"}, {404, "2", "99"}, {405, "2", "8"}};
    for (const auto &item : more) {
        TVQRecord record =
            addRow("BarSummaryItem", {{"BarSummaryItemID", item.id}, {"BarSummaryID", 400}});
        record.setAsString("FloorScope", QString::fromLatin1(item.floors));
        record.setAsString("ElementTypeScope", QString::fromLatin1(item.types));
    }
    RecordingObserver observer;
    DLXBusinessDataProcessor(m_project.get(), &observer)
        .buildRebarSummary({{100, "A", 12, 1, 0, 0, 0, 1.5}, {101, "A", 12, 1, 0, 0, 0, 2.0}}, 0);
    EXPECT_EQ(observer.maximums, QList<int>{5});
    // A step carries the position of the item, not a count of summed ones: 1 after item 401, then
    // nothing for 402 to 404, then 5 after item 405.
    EXPECT_EQ(observer.steps, (QList<int>{0, 1, 5}));
}

namespace {

// Adds BQItem rows for links to be matched against. The links are ElementBQ rows, and their
// MatchState holds the outcome: 1 for no match, 2 for one item, 3 for several.
class RelinkTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        addItem(500, "010101001", "Wall", "m3", "C30");
        // 501 and 502 differ in code alone, so a link with code 0101 and feature C35 fits both.
        addItem(501, "010101002", "Wall", "m3", "C35");
        addItem(502, "010101003", "Wall", "m3", "C35");
        addItem(503, "020101001", "O'Brien", "m", "it's");
        addItem(504, "030101001", "Slab", "m2", nullptr);
    }
    void addItem(quint64 id, const char *code, const char *name, const char *unit,
                 const char *feature)
    {
        TVQRecord item = addRow("BQItem", {{"BQItemID", id}});
        item.setAsString("Code", QString::fromUtf8(code));
        item.setAsString("Name", QString::fromUtf8(name));
        item.setAsString("Unit", QString::fromUtf8(unit));
        if (feature) // else the field stays null
            item.setAsString("Feature", QString::fromUtf8(feature));
    }
    // Feature stands before unit here, after it in addItem(). Both are const char *, so swapped
    // arguments compile and merely fail to match.
    TVQRecord addLink(quint64 elementId, const char *code, const char *name, const char *feature,
                      const char *unit, int matchState, quint64 bqItemId = 0)
    {
        TVQRecord link = addRow("ElementBQ", {{"ElementID", elementId}});
        link.setAsString("Code", QString::fromUtf8(code));
        link.setAsString("Name", QString::fromUtf8(name));
        link.setAsString("Feature", QString::fromUtf8(feature));
        link.setAsString("Unit", QString::fromUtf8(unit));
        link.setAsInteger("MatchState", matchState);
        // 0 leaves BQItemID unset, for a link bound to no item.
        if (bqItemId)
            link.setAsUInt64("BQItemID", bqItemId);
        return link;
    }
    TVQRecordList linksOf(quint64 elementId) const
    {
        return m_project->table("ElementBQ")
            .selectRecords(QStringLiteral("ElementID = %1").arg(elementId));
    }
};

} // namespace

TEST_F(RelinkTest, LinksAreMatchedByCodeNameUnitAndFeature)
{
    // A link's code may be shorter than the item's: 0101 finds item 500 with code 010101001. Name,
    // unit and feature have to be equal.
    struct Case
    {
        const char *code, *name, *feature, *unit;
        int state;
        quint64 item; // the link's item afterwards
    } cases[] = {
        {"0101", "Wall", "C30", "m3", 2, 500},      // one item: bound to it
        {"0101", "Wall", "C35", "m3", 3, 42},       // two items: state 3, item kept
        {"0101", "Wall", "C40", "m3", 1, 42},       // none
        {"0101", "wall", "C30", "m3", 1, 42},       // names compare exactly
        {"020101", "O'Brien", "it's", "m", 2, 503}, // a quote is a character, not syntax
        {"') or ('1'='1", "Wall", "C30", "m3", 1, 42},
        {"0301", "Slab", "", "m2", 1, 42}, // a null field equals no text, the empty one included
    };
    // The links start out bound to item 42, which fits none of the cases. A link still at 42
    // afterwards shows that its binding was kept.
    addItem(42, "x", "x", "x", "x");
    quint64 element = 600;
    for (const Case &c : cases) {
        // The first case gets element 601. The second loop starts again at 600 to pair cases and
        // elements in the same way.
        addRow("Element", {{"ElementID", ++element}, {"ChunkID", kNew}});
        addLink(element, c.code, c.name, c.feature, c.unit, 0, 42);
    }
    // A previous revision of 0 means there is none to carry links from or to remove.
    m_processor->relinkRevision(kNew, 0);
    element = 600;
    for (const Case &c : cases) {
        const TVQRecordList links = linksOf(++element);
        ASSERT_EQ(links.count(), 1);
        EXPECT_EQ(links.record(0).asInteger("MatchState"), c.state) << c.code;
        EXPECT_EQ(links.record(0).asUInt64("BQItemID"), c.item) << c.code;
    }
    EXPECT_EQ(count("EDO"), 3); // no revision removed
}

TEST_F(RelinkTest, MatchedLinksAreCarriedToTheNewRevision)
{
    // Elements of two revisions are counterparts when their DLXKey is equal; the ids differ.
    TVQRecord old = addRow("Element", {{"ElementID", 700}, {"ChunkID", kOld}});
    old.setAsString("DLXKey", "wall-7");
    TVQRecord fresh = addRow("Element", {{"ElementID", 701}, {"ChunkID", kNew}});
    fresh.setAsString("DLXKey", "wall-7");
    // Of these two links the one in state 2 is carried over and the one in state 3 is left behind,
    // so element 701 ends with a single link.
    addLink(700, "010101001", "Wall", "C30", "m3", 2, 500);
    addLink(700, "0101", "Wall", "C35", "m3", 3);
    addLink(701, "own", "Own", "", "", 1); // replaced by the carried link

    // The new revision comes first; the second is the one to take links from and then remove.
    m_processor->relinkRevision(kNew, kOld);
    const TVQRecordList links = linksOf(701);
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.record(0).asString("Code"), QStringLiteral("010101001"));
    EXPECT_EQ(links.record(0).asUInt64("BQItemID"), 500u);
    EXPECT_EQ(links.record(0).asInteger("MatchState"), 2);
    // The previous revision is gone, with its links.
    EXPECT_EQ(linksOf(700).count(), 0);
    // EDO 102 remains; 100 and 101 went with the old revision.
    EXPECT_EQ(count("EDO"), 1);
}
