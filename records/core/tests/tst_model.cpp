/*
 * Exercises the editing side of a record model: building a schema in design mode, undoing edits
 * through transactions and operations, copying structure, and deleting records singly or in bulk.
 * Most tests fill the fixture's empty Floor table, open a bracket, edit, close or cancel it, and
 * then compare the names in table order. The deletion tests also look records up by id, unique id
 * and field value and count them through a view, since all of these must agree with the table
 * after a deletion and again after a rollback.
 */
#include "TestModel.h"

#include "TVQEnums.h"
#include "TVQEventList.h"
#include "TVQEventSinks.h"
#include "TVQRecordList.h"
#include "TVQTableSchema.h"
#include "TVQView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testmodel;

namespace {

class ModelTest : public ::testing::Test
{
protected:
    // Must stay ahead of floors, which is initialised from it.
    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));

    // Lists names by position, so one comparison covers which records exist and the order they
    // stand in.
    QStringList names() const
    {
        QStringList list;
        for (int i = 0; i < floors.recordCount(); ++i)
            list << floors.record(i).asString(QStringLiteral("Name"));
        return list;
    }
};

} // namespace

TEST(Model, ScratchDatabaseWithAliasAcceptsWritesInOperatingMode)
{
    const TVQModel model = engine().createModel(false);
    // The database, table and field are put together in design mode. The switch to operating mode
    // further down also reaches the table, as its statusLevel shows, and records are added after
    // that.
    model.setMode(tvq::mmDesign);
    const TVQDatabase db = model.createDatabase(QStringLiteral("db"), QStringLiteral("mydb"));
    model.addDatabase(db);
    TVQTable table = db.tables().createTable(tvq::tkNormalTable);
    table.setName(QStringLiteral("Scratch"));
    table.tableSchema()
        .fieldSchemas()
        .createFieldSchema(tvq::fkNormalData)
        .setFieldName(QStringLiteral("Weight"));
    db.tables().addTable(table);
    model.setMode(tvq::mmOperating);

    EXPECT_EQ(model.databaseByName(QStringLiteral("db")).alias(), QStringLiteral("mydb"));
    EXPECT_EQ(table.statusLevel(), tvq::mmOperating);
    const TVQRecord record =
        table.addRecordWithValues(QStringLiteral("Weight"), QStringLiteral("12"));
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(record.asString(QStringLiteral("Weight")), QStringLiteral("12"));
    EXPECT_TRUE(model.isModified());
}

// Mixes a rename, a deletion, an insert, a move and a null in one transaction. The table goes from
// Ground, First to Renamed, then Renamed, Roof, and after the move Roof, Renamed. The rollback has
// to undo all of it, positions included.
TEST_F(ModelTest, RollbackRestoresRecordsIdsAndOrder)
{
    const TVQRecord ground = addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
    const TVQRecord first = addFloor(floors, QStringLiteral("First"), 1, 3.0);
    const int firstId = first.id();
    const quint64 firstUid = first.uniqueId();

    model.beginTransaction();
    first.setAsString(QStringLiteral("Name"), QStringLiteral("Renamed"));
    floors.deleteRecord(ground);
    addFloor(floors, QStringLiteral("Roof"), 2, 6.0);
    floors.moveRecord(0, 1);
    first.setIsNull(QStringLiteral("Elevation"), true);
    model.rollback();

    EXPECT_FALSE(model.isInTransaction());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Ground"), QStringLiteral("First")}));
    EXPECT_FALSE(ground.isDeleted());
    // The handle taken before the deletion must equal the restored record, so a new record with
    // the same values would not do.
    EXPECT_EQ(floors.record(0), ground);
    EXPECT_EQ(first.id(), firstId);
    EXPECT_EQ(first.uniqueId(), firstUid);
    EXPECT_EQ(first.asFloat(QStringLiteral("Elevation")), 3.0);
    EXPECT_EQ(floors.recordById(firstId), first);
    EXPECT_EQ(floors.recordByUniqueId(firstUid), first);
}

TEST_F(ModelTest, CancelOperationRestoresEveryEditedRecord)
{
    addFloor(floors, QStringLiteral("A"), 1, 1.0);
    addFloor(floors, QStringLiteral("B"), 1, 2.0);
    model.beginOperation();
    for (int i = 0; i < floors.recordCount(); ++i)
        floors.record(i).setAsFloat(QStringLiteral("Elevation"), 99.0);
    // The descending sort puts B before A, so cancelling has to restore the order as well as the
    // two elevations.
    floors.sort(QStringLiteral("Name DESC"));
    EXPECT_TRUE(model.isInOperation());
    model.cancelOperation();

    EXPECT_FALSE(model.isInOperation());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(floors.record(0).asFloat(QStringLiteral("Elevation")), 1.0);
    EXPECT_EQ(floors.record(1).asFloat(QStringLiteral("Elevation")), 2.0);
}

// The inserts of B and C advance the id counter past 2, and cancelling must set it back as well as
// remove the records.
TEST_F(ModelTest, CancelledInsertsGiveTheirIdsBack)
{
    addFloor(floors, QStringLiteral("A"), 1, 1.0);
    model.beginOperation();
    addFloor(floors, QStringLiteral("B"), 1, 2.0);
    addFloor(floors, QStringLiteral("C"), 1, 3.0);
    model.cancelOperation();
    // The next record takes the id the cancelled one had, as if the inserts never happened.
    EXPECT_EQ(addFloor(floors, QStringLiteral("D"), 1, 4.0).id(), 2);
}

TEST_F(ModelTest, FailedProjectEditClosesItsBracketsInOrder)
{
    addFloor(floors, QStringLiteral("Kept"), 1, 0.0);
    // Three brackets are opened here, batch, update and transaction, and the handler closes them
    // in reverse order.
    model.beginBatch();
    model.beginUpdate();
    model.beginTransaction();
    try {
        addFloor(floors, QStringLiteral("Lost"), 1, 1.0);
        floors.record(0).setAsInteger(QStringLiteral("FloorType"), 1);
        // Record 1 is the one just added. Its Elevation does not take this text, so the call
        // throws, endTransaction is skipped and the handler's rollback closes the transaction.
        floors.record(1).setAsString(QStringLiteral("Elevation"), QStringLiteral("not a number"));
        model.endTransaction();
        FAIL() << "the bad value was accepted";
    } catch (const TVQException &) {
        model.rollback();
        model.endUpdate();
        model.endBatch();
    }
    EXPECT_FALSE(model.isInTransaction());
    EXPECT_EQ(names(), QStringList{QStringLiteral("Kept")});
}

// Nothing has been opened on the fresh model, so each closing call must throw rather than pass
// silently.
TEST_F(ModelTest, ClosingABracketThatIsNotOpenIsRefused)
{
    EXPECT_THROW(model.endBatch(), TVQException);
    EXPECT_THROW(model.endUpdate(), TVQException);
    EXPECT_THROW(model.endTransaction(), TVQException);
    EXPECT_THROW(model.rollback(), TVQException);
    EXPECT_THROW(model.endOperation(), TVQException);
    EXPECT_THROW(model.cancelOperation(), TVQException);
    EXPECT_THROW(model.endPause(), TVQException);
}

TEST_F(ModelTest, NestedTransactionRollsBackOnlyItsOwnChanges)
{
    model.beginTransaction();
    addFloor(floors, QStringLiteral("Outer"), 1, 0.0);
    model.beginTransaction();
    addFloor(floors, QStringLiteral("Inner"), 1, 0.0);
    // Closes the inner level and drops Inner. The outer transaction is still open and needs its
    // own endTransaction, which keeps Outer.
    model.rollback();
    EXPECT_TRUE(model.isInTransaction());
    model.endTransaction();
    EXPECT_EQ(names(), QStringList{QStringLiteral("Outer")});
}

TEST_F(ModelTest, DuplicateCopiesStructureAndOptionallyRecords)
{
    addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
    model.extPropDefs().add().setCode(QStringLiteral("Revision"));
    // The two flags are tried in opposite settings. Here the records stay behind and the extended
    // property definitions come along; cloneStructure below copies the records and leaves the
    // definitions out.
    const TVQModel empty = model.duplicate(false, true);
    const TVQModel full = model.cloneStructure(true, false);
    EXPECT_NE(empty, model);
    EXPECT_EQ(empty.tableByName(QString(), QStringLiteral("Floor")).recordCount(), 0);
    EXPECT_EQ(
        empty.tableByName(QString(), QStringLiteral("Room")).tableSchema().fieldSchemas().count(),
        4);
    EXPECT_FALSE(empty.extPropDefs().findByCode(QStringLiteral("Revision")).isEmpty());
    EXPECT_EQ(full.tableByName(QString(), QStringLiteral("Floor")).recordCount(), 1);
    EXPECT_TRUE(full.extPropDefs().findByCode(QStringLiteral("Revision")).isEmpty());
}

TEST_F(ModelTest, SortTableSchemasPutsMastersFirst)
{
    const TVQTableSchemaList list = engine().createTableSchemaList();
    // Room goes in first, so a list left unsorted would fail the checks.
    list.add(model.tableByName(QString(), QStringLiteral("Room")).tableSchema());
    list.add(floors.tableSchema());
    model.sortTableSchemas(list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0).name(), QStringLiteral("Floor"));
    EXPECT_EQ(list.itemAt(1).name(), QStringLiteral("Room"));
}

TEST_F(ModelTest, DeleteRecordsRemovesTheListedRecords)
{
    const TVQRecord a = addFloor(floors, QStringLiteral("A"), 1, 0.0);
    addFloor(floors, QStringLiteral("B"), 1, 0.0);
    const TVQRecord c = addFloor(floors, QStringLiteral("C"), 1, 0.0);
    const TVQRecordList list = engine().createRecordList();
    list.add(a);
    list.add(c);
    model.deleteRecords(list);
    EXPECT_EQ(names(), QStringList{QStringLiteral("B")});
    EXPECT_TRUE(a.isDeleted());
    EXPECT_TRUE(c.isDeleted());
}

// Notes the names of the records whose deletion it is asked about.
class NoteDeletions : public TVQBeforeDeleteRecordImpl
{
public:
    QStringList asked;

protected:
    // The record can still be read here because the question comes before the deletion. The flag
    // is left as it was passed in, so the sink does not interfere.
    void beforeDeleteRecord(TVQRecord &record, bool &) override
    {
        asked << record.asString(QStringLiteral("Name"));
    }
};

// Compares a bulk deletion with the result expected from deleting the same records one at a time,
// in the table, in a view and in the lookups, and then undoes it.
TEST_F(ModelTest, DeletingManyRecordsLeavesWhatSingleDeletionsLeaveAndRollsBack)
{
    QList<TVQRecord> all;
    QStringList before;
    for (int i = 0; i < 12; ++i) {
        // Odd i gets FloorType 2, so the view created below starts with F1, F3, F5, F7, F9 and
        // F11.
        all << addFloor(floors, QStringLiteral("F%1").arg(i), 1 + i % 2, i);
        before << QStringLiteral("F%1").arg(i);
    }
    const TVQView evenTypes = floors.createView(QStringLiteral("FloorType = 2"));
    // Reads the view afresh on each call, so changes to the table must show without creating the
    // view again.
    const auto viewNames = [&evenTypes] {
        QStringList list;
        for (int i = 0; i < evenTypes.recordCount(); ++i)
            list << evenTypes.record(i).asString(QStringLiteral("Name"));
        return list;
    };
    const QStringList viewBefore = viewNames();

    // Out of order, front and back, one record twice.
    model.beginTransaction();
    const TVQRecordList list = engine().createRecordList();
    // Position 7 is listed twice, so six entries remove five records, and seven of the twelve are
    // left.
    for (const int i : {7, 0, 11, 3, 7, 5})
        list.add(all.at(i));
    model.deleteRecords(list);
    const QStringList left{"F1", "F2", "F4", "F6", "F8", "F9", "F10"};
    EXPECT_EQ(names(), left);
    EXPECT_EQ(viewNames(), (QStringList{"F1", "F9"}));
    EXPECT_TRUE(all.at(11).isDeleted());
    EXPECT_TRUE(floors.recordByUniqueId(all.at(0).uniqueId()).isEmpty());
    // F8 has moved up from position 8 to 4, yet its id must still lead to it.
    EXPECT_EQ(floors.recordById(all.at(8).id()), all.at(8));
    // A later single deletion finds its record where it now is.
    all.at(9).remove();
    EXPECT_EQ(names(), (QStringList{"F1", "F2", "F4", "F6", "F8", "F10"}));
    // Undoes the bulk deletion together with the single one that followed it.
    model.rollback();

    EXPECT_EQ(names(), before);
    EXPECT_EQ(viewNames(), viewBefore);
    for (int i = 0; i < all.size(); ++i) {
        // The old handles must stand at their old positions again, which plain name comparison
        // would not prove.
        EXPECT_EQ(floors.record(i), all.at(i));
        EXPECT_EQ(floors.recordByUniqueId(all.at(i).uniqueId()), all.at(i));
    }
}

// Several bulk deletions in a row, each given as positions in the table as first filled.
struct BulkDeletionCase
{
    const char *name;
    std::vector<std::vector<int>> batches;
};

// GoogleTest finds this function by the argument's type and uses it to show a parameter; without
// it a failure would print the struct's raw bytes.
void PrintTo(const BulkDeletionCase &deletion, std::ostream *out)
{
    *out << deletion.name;
}

// Adds the parameter interface alone, since ModelTest already brings ::testing::Test and
// TestWithParam would bring it a second time.
class BulkDeletionTest : public ModelTest, public ::testing::WithParamInterface<BulkDeletionCase>
{};

// Keeps a plain list of expected names beside the table and removes the same names from both.
// After the batches, each of the twenty records is checked for its deleted flag, its unique id
// lookup and its lookup by name.
TEST_P(BulkDeletionTest, LeavesTheOthersInOrderAndFindableAndRollsBack)
{
    QList<TVQRecord> all;
    QStringList expected;
    for (int i = 0; i < 20; ++i) {
        all << addFloor(floors, QStringLiteral("F%1").arg(i), 1 + i % 2, i);
        expected << QStringLiteral("F%1").arg(i);
    }
    const QStringList before = expected;
    const TVQView oddTypes = floors.createView(QStringLiteral("FloorType = 1"));

    model.beginTransaction();
    for (const std::vector<int> &batch : GetParam().batches) {
        const TVQRecordList list = engine().createRecordList();
        for (const int i : batch) {
            // Goes through the saved handles and not through floors.record(i), because positions
            // shift after the first batch while the numbers keep meaning the original ones.
            list.add(all.at(i));
            expected.removeOne(QStringLiteral("F%1").arg(i));
        }
        model.deleteRecords(list);
        // Stops at the first batch that goes wrong, since later checks would only repeat the same
        // difference.
        ASSERT_EQ(names(), expected);
    }
    int inView = 0;
    for (int i = 0; i < all.size(); ++i) {
        const bool kept = expected.contains(QStringLiteral("F%1").arg(i));
        EXPECT_EQ(all.at(i).isDeleted(), !kept) << i;
        EXPECT_EQ(floors.recordByUniqueId(all.at(i).uniqueId()).isEmpty(), !kept) << i;
        EXPECT_EQ(floors.locate(QStringLiteral("Name"), QStringLiteral("F%1").arg(i)).isEmpty(),
                  !kept)
            << i;
        // Even i has FloorType 1 and belongs to the view. In MiddleOutOfOrderWithGaps the even
        // records 6 and 10 are deleted, so 8 of the 10 remain in it.
        inView += kept && i % 2 == 0;
    }
    EXPECT_EQ(oddTypes.recordCount(), inView);
    // A single deletion afterwards finds its record where the bulk ones left it.
    const int lastKept = expected.last().mid(1).toInt();
    all.at(lastKept).remove();
    expected.removeLast();
    EXPECT_EQ(names(), expected);
    model.rollback();

    EXPECT_EQ(names(), before);
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(floors.record(i), all.at(i));
        EXPECT_EQ(floors.recordByUniqueId(all.at(i).uniqueId()), all.at(i));
    }
}

// The cases differ in where the gaps arise and in what order: from the back, from the front,
// scattered, or alternating between both ends. AllButOne leaves just F9, so the single deletion
// afterwards empties the table. The names also become test names, so they must be unique and hold
// no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Runs, BulkDeletionTest,
    ::testing::Values(BulkDeletionCase{"BackRunsLastFirst", {{16, 17, 18}, {12, 13, 14, 15}, {8}}},
                      BulkDeletionCase{"FrontRunsFirstFirst", {{0, 1, 2}, {3, 4}}},
                      BulkDeletionCase{"MiddleOutOfOrderWithGaps", {{11, 5, 9}, {6, 17}, {10}}},
                      BulkDeletionCase{"BackRunThenFront", {{19, 18}, {0}, {17, 1}}},
                      BulkDeletionCase{
                          "AllButOne",
                          {{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {0, 1, 2, 3, 4, 5, 6, 7, 8}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ModelTest, DeletingManyRecordsAsksTheirSinksOneByOne)
{
    QList<TVQRecord> all;
    for (int i = 0; i < 4; ++i)
        all << addFloor(floors, QStringLiteral("F%1").arg(i), 1, i);
    NoteDeletions sink;
    const auto sinks = floors.tableSchema().recordEvents().beforeDeleteRecord();
    sinks.add(&sink);
    const TVQRecordList list = engine().createRecordList();
    // Record 2 is listed twice but must be asked about once, and the questions follow the list, F2
    // before F0, not the table.
    for (const int i : {2, 0, 2})
        list.add(all.at(i));
    model.deleteRecords(list);
    // The sink is a local object registered by its address, so it is taken out before it goes out
    // of scope.
    sinks.remove(&sink);
    EXPECT_EQ(sink.asked, (QStringList{"F2", "F0"}));
    EXPECT_EQ(names(), (QStringList{"F1", "F3"}));
}
