// A data source kept in step with engine edits: announcements, the current row, failures.
#include "RecordingObserver.h"
#include "SiteModel.h"

#include "TVQCommand.h"
#include "TVQDataSource.h"
#include "TVQViewObserverRef.h"
#include "TVQViewObservers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using sitemodel::add;
using sitemodel::printRows;

// Each test gets its own model, so edits in one do not reach another. view() creates a new view at
// every call; a test that has to ask the same view again later keeps it in a variable.
struct SiteFixture : ::testing::Test
{
    TVQModel model = sitemodel::build();
    TVQDatabase db = model.databaseByName(QStringLiteral("DB"));
    TVQTable table(const char *name) const { return db.tableByName(QLatin1String(name)); }
    TVQView view(const char *name) const { return table(name).createView(QString()); }
};

using DataSourceEdits = SiteFixture;

// The observer is added after the source opens, so its log holds the insert alone. The current row
// changes first and the insert is announced second; an observer told of the current row therefore
// cannot count on having heard of the insert.
TEST_F(DataSourceEdits, InsertedRowBecomesCurrentAndIsThenAnnounced)
{
    TVQDataSource source;
    RecordingObserver observer;
    source.setViews({view("Floor")});
    source.setActive(true);
    source.addObserver(&observer);
    const TVQTable floors = table("Floor");
    TVQRecord floor = floors.newRecord();
    floor.setAsString(QStringLiteral("Name"), QStringLiteral("F0"));
    floors.insertRecord(1, floor);
    EXPECT_EQ(observer.log, QStringList({"current(F0)", "inserted(1)"}));
    EXPECT_EQ(source.currentRecord(), floor);
    EXPECT_EQ(source.currentRowNode()->index(), 1);
    EXPECT_EQ(printRows(source),
              QStringLiteral("Floor:F1\nFloor:F0\nFloor:F2\nFloor:F3\nFloor:FX\n"));
}

TEST_F(DataSourceEdits, InsertIntoEmptyFlatViewBecomesRowZero)
{
    TVQDataSource source;
    RecordingObserver observer;
    // No floor is named G yet, so the source opens without rows; the record added below is the
    // first to pass the filter.
    const TVQView empty = table("Floor").createView(QStringLiteral("Name = 'G'"));
    source.setViews({empty});
    source.setActive(true);
    source.addObserver(&observer);
    // No rows: no current row and no first row, so the (absent) current row is the first.
    EXPECT_TRUE(source.isAtFirst());
    EXPECT_TRUE(source.isAtLast());
    add(table("Floor"), QStringLiteral("G"));
    EXPECT_EQ(observer.log, QStringList({"current(G)", "inserted(0)"}));
    EXPECT_TRUE(source.isAtFirst());
}

// viewChanged leaves a rebuild pending, and closing the source does not cancel it. The observer
// joins after reopening, so an empty log proves that the insert itself was not announced.
TEST_F(DataSourceEdits, ARebuildPendingBeforeACloseStillWaitsAfterReopening)
{
    TVQDataSource source;
    RecordingObserver observer;
    source.setViews({view("Floor")});
    source.setActive(true);
    source.viewChanged();
    source.setActive(false);
    source.setActive(true);
    source.addObserver(&observer);
    // The insert is not applied in place: the pending rebuild shows it.
    add(table("Floor"), QStringLiteral("G"));
    EXPECT_EQ(observer.log, QStringList());
    EXPECT_FALSE(printRows(source).contains(QStringLiteral("Floor:G\n")));
    // Ending an update carries out the pending rebuild, even when nothing changed between the two
    // calls.
    source.beginUpdate();
    source.endUpdate();
    EXPECT_TRUE(observer.log.contains(QStringLiteral("reset")));
    EXPECT_TRUE(printRows(source).contains(QStringLiteral("Floor:G\n")));
}

TEST_F(DataSourceEdits, LevelViewWithoutLevelsFlagIsStillBuiltAsATreeAfterAnInsert)
{
    // The insert fast path would put the new child at the top; the builder puts it under its
    // parent, and both must agree.
    TVQDataSourceNodeDef def;
    // levels is off, yet the parent and own key names are set, and these are enough to nest the
    // rows. L2a has L2's id as its parent key and so must appear one step in, with two blanks.
    def.autoLink = false;
    def.levels = false;
    def.view = view("Level");
    def.parentKeyName = QStringLiteral("ParentID");
    def.ownKeyName = QStringLiteral("ID");
    TVQDataSource live;
    live.setNodeDefs({def});
    live.setActive(true);
    add(table("Level"), QStringLiteral("L2a"), 0x600000031ull, "ParentID", 0x500000031ull);
    // Opened after the insert, this source builds all its rows from the views and serves as the
    // expected result for the live one.
    TVQDataSource fresh;
    fresh.setNodeDefs({def});
    fresh.setActive(true);
    EXPECT_EQ(printRows(live), printRows(fresh));
    EXPECT_TRUE(printRows(live).contains(QStringLiteral("  Level:L2a\n")));
}

// F4 gets B2's id as its master key and appears after F3. The source also makes the new record
// current, and its current row must be one of the rebuilt rows. FX has no building and is missing
// from the output.
TEST_F(DataSourceEdits, InsertUnderAMasterRebuildsAndFollowsTheNewRecord)
{
    TVQDataSource source;
    source.setViews({view("Building"), view("Floor")});
    source.setActive(true);
    const TVQRecord floor =
        add(table("Floor"), QStringLiteral("F4"), 0, "BuildingID", 0x200000001ull);
    EXPECT_EQ(printRows(source),
              QStringLiteral(
                  "Building:B1\n  Floor:F1\n  Floor:F2\nBuilding:B2\n  Floor:F3\n  Floor:F4\n"));
    EXPECT_EQ(source.currentRecord(), floor);
    ASSERT_NE(source.currentRowNode(), nullptr);
    EXPECT_EQ(source.currentRowNode()->record(), floor);
}

TEST_F(DataSourceEdits, NonKeyUpdateLeavesTheRowsAlone)
{
    TVQDataSource source;
    RecordingObserver observer;
    source.setViews({view("Floor")});
    source.setActive(true);
    source.addObserver(&observer);
    TVQCustomRowNode *first = source.firstNode();
    // Takes the command with the changes that built the model, so that the next one fetched holds
    // just the rename and undo reverts nothing else.
    model.fetchCommand();
    table("Floor").record(1).setAsString(QStringLiteral("Name"), QStringLiteral("F2b"));
    model.fetchCommand().undo();
    EXPECT_EQ(observer.log, QStringList());
    // The same first node as before: the rows were neither rebuilt nor replaced by the edit and
    // its undo.
    EXPECT_EQ(source.firstNode(), first);
}

// F1 is given B2's id. It lands before F3 because the rows under a master keep the order of the
// table, where F1 is record 0 and F3 record 2.
TEST_F(DataSourceEdits, KeyUpdateMovesTheRowToItsNewMaster)
{
    TVQDataSource source;
    source.setViews({view("Building"), view("Floor")});
    source.setActive(true);
    table("Floor").record(0).setValue(QStringLiteral("BuildingID"),
                                      QVariant::fromValue<quint64>(0x200000001ull));
    EXPECT_EQ(printRows(source),
              QStringLiteral("Building:B1\n  Floor:F2\nBuilding:B2\n  Floor:F1\n  Floor:F3\n"));
}

// The key that children and details are matched against changes: the rows follow it, as a
// fresh open shows them.
TEST_F(DataSourceEdits, ANewKeyOfAParentOrMasterRebuildsTheRows)
{
    struct Case
    {
        QVector<const char *> views;
        const char *table;
    };
    // In the first case L1 gets a new id, so L1a and L1b lose their parent; in the second B1 does,
    // so F1 and F2 lose their building.
    const Case cases[] = {{{"Level"}, "Level"}, {{"Building", "Floor"}, "Building"}};
    // Raised before each use, so the cases set 0x900000002 and 0x900000003, ids no other record
    // has.
    quint64 key = 0x900000001ull;
    for (const Case &c : cases) {
        QVector<TVQView> views;
        for (const char *name : c.views)
            views << view(name);
        TVQDataSource live;
        live.setViews(views);
        live.setActive(true);
        const QString before = printRows(live);
        table(c.table).record(0).setValue(QStringLiteral("ID"), QVariant::fromValue(++key));
        TVQDataSource fresh;
        fresh.setViews(views);
        fresh.setActive(true);
        EXPECT_EQ(printRows(live), printRows(fresh)) << c.table;
        // Live and fresh rows would also agree if the edit changed nothing; this makes sure it
        // did.
        EXPECT_NE(printRows(live), before) << c.table;
    }
}

// The two moves make F2 current, and deleting it passes the current row on to F3, the row after
// it. Once the last record is gone there is no current record or row, which observers hear as
// "current(-)".
TEST_F(DataSourceEdits, DeletingTheCurrentRecordMovesToTheNextLiveRow)
{
    TVQDataSource source;
    RecordingObserver observer;
    source.setViews({view("Floor")});
    source.setActive(true);
    source.moveFirst();
    source.moveNext();
    source.addObserver(&observer);
    table("Floor").deleteRecord(table("Floor").record(1));
    EXPECT_EQ(source.currentRecord().asString(QStringLiteral("Name")), QStringLiteral("F3"));
    EXPECT_EQ(source.currentRowNode()->record(), source.currentRecord());
    // The count is read once before the loop. Record 0 is deleted each time because the remaining
    // records move up.
    for (int i = table("Floor").recordCount(); i > 0; --i)
        table("Floor").deleteRecord(table("Floor").record(0));
    EXPECT_TRUE(source.currentRecord().isEmpty());
    EXPECT_EQ(source.currentRowNode(), nullptr);
    EXPECT_EQ(observer.log.last(), QStringLiteral("current(-)"));
}

// A current record left without a current row is dropped by the next deletion: the rebuilt
// rows start again at the first row, not at the old record's row.
TEST_F(DataSourceEdits, ADeletionWithoutACurrentRowGoesToTheFirstRow)
{
    // Three ways to lose the current row but keep F2 as the current record: a null node, a null
    // cell, and a record of a table the source does not show.
    const std::function<void(TVQDataSource &)> dropTheCurrentRow[] = {
        [](TVQDataSource &source) { source.setCurrentNode(nullptr); },
        [](TVQDataSource &source) { source.setCurrentCell(nullptr, 0); },
        [this](TVQDataSource &source) { source.setCurrentRecord(table("Element").record(0)); },
    };
    for (const auto &drop : dropTheCurrentRow) {
        // Added before the source opens and deleted at the end of the pass, so each pass starts
        // from the same four floors and the deleted record is not the current one.
        const TVQRecord gone = add(table("Floor"), QStringLiteral("Gone"));
        TVQDataSource source;
        RecordingObserver observer;
        source.setViews({view("Floor")});
        source.setActive(true);
        source.setCurrentNode(source.firstNode()->nextNode());
        drop(source);
        // Without these two checks the test could pass with F2's row still current, or with no
        // current record to drop.
        ASSERT_EQ(source.currentRowNode(), nullptr);
        ASSERT_EQ(source.currentRecord().asString(QStringLiteral("Name")), QStringLiteral("F2"));
        source.addObserver(&observer);
        table("Floor").deleteRecord(gone);
        EXPECT_EQ(source.currentRowNode(), source.firstNode());
        EXPECT_EQ(source.currentRecord(), source.firstNode()->record());
        EXPECT_EQ(observer.log, QStringList({"reset", "current(F1)"}));
    }
}

// F1 goes from index 0 to index 2, behind F3. Under one parent this is told as a single move, with
// no reset.
TEST_F(DataSourceEdits, MovesWithinAParentAreSingleRowChanges)
{
    TVQDataSource source;
    RecordingObserver observer;
    source.setViews({view("Floor")});
    source.setActive(true);
    source.addObserver(&observer);
    table("Floor").moveRecord(0, 2);
    EXPECT_EQ(observer.log, QStringList({"moved(0,2)"}));
    EXPECT_EQ(printRows(source), QStringLiteral("Floor:F2\nFloor:F3\nFloor:F1\nFloor:FX\n"));
}

// Rows run depth first, each building followed by its floors. Moving back from the first row or on
// from the last stays where it is. FX belongs to no building and is not visited.
TEST_F(DataSourceEdits, NavigationWalksDepthFirst)
{
    TVQDataSource source;
    source.setViews({view("Building"), view("Floor")});
    source.setActive(true);
    // Having no current row counts as being at the end although there are rows, so a loop on
    // isAtLast has to call moveFirst beforehand.
    EXPECT_TRUE(source.isAtLast()); // no current row yet
    source.moveFirst();
    EXPECT_TRUE(source.isAtFirst());
    source.movePrior();
    EXPECT_TRUE(source.isAtFirst());
    QStringList names;
    for (; !source.isAtLast(); source.moveNext())
        names.append(source.currentRecord().asString(QStringLiteral("Name")));
    // The loop ends on reaching the last row without having read it, so its name is added here.
    names.append(source.currentRecord().asString(QStringLiteral("Name")));
    EXPECT_EQ(names, QStringList({"B1", "F1", "F2", "B2", "F3"}));
    source.moveNext();
    EXPECT_TRUE(source.isAtLast());
    // The current row can also be set by record: the source looks up the row that shows F2.
    source.setCurrentRecord(table("Floor").record(1));
    EXPECT_EQ(source.currentRowNode()->record().asString(QStringLiteral("Name")),
              QStringLiteral("F2"));
}

// The root is addressed whatever the column for its row count; children it has in column 0 only.
TEST_F(DataSourceEdits, OnlyColumnZeroHasChildren)
{
    TVQDataSource source;
    source.setViews({view("Building"), view("Floor")});
    source.setActive(true);
    EXPECT_GT(source.rowCount(nullptr, -1, 1), 0);
    // Row -1 without a parent stands for the root, and row 0 for the first top-level row, B1,
    // which has two floors.
    EXPECT_TRUE(source.hasChildren(nullptr, -1, 0));
    EXPECT_FALSE(source.hasChildren(nullptr, -1, 1));
    EXPECT_TRUE(source.hasChildren(nullptr, 0, 0));
    EXPECT_FALSE(source.hasChildren(nullptr, 0, 1));
}

TEST_F(DataSourceEdits, SetCurrentCellKeepsTheColumnForMinusOneAndOutOfRange)
{
    TVQDataSource source;
    source.setViews({view("Floor")});
    source.setActive(true);
    source.setCurrentCell(source.firstNode(), -1);
    EXPECT_EQ(source.currentColumn(), 0);
    // Column 5 does not exist and is ignored, but the call still moves to the second row.
    source.setCurrentCell(source.firstNode()->nextNode(), 5);
    EXPECT_EQ(source.currentColumn(), 0); // the base data source has no columns
    EXPECT_EQ(source.currentRowNode(), source.firstNode()->nextNode());
}

// The second activation finds the source open and does nothing, so one reset is logged. Without
// views the source still opens and answers with its defaults; row headers count from 1, so row 0
// reads 1.
TEST_F(DataSourceEdits, ActivationSendsResetOnceAndDefaultsHold)
{
    TVQDataSource source;
    RecordingObserver observer;
    source.addObserver(&observer);
    source.setActive(true);
    source.setActive(true);
    EXPECT_EQ(observer.log, QStringList({"reset"}));
    EXPECT_EQ(source.rowHeader(nullptr, 0, 0).toInt(), 1);
    EXPECT_EQ(source.columnWidth(0), 160);
    EXPECT_EQ(source.alignment(nullptr, 0, 0), 1);
    EXPECT_EQ(source.columnHeaderAlignment(0, Qt::Horizontal), 132);
    EXPECT_EQ(source.imageIndex(nullptr, 0, 0), -1);
}

TEST_F(DataSourceEdits, RefreshKeepsCollapsedRowsAndRowHeights)
{
    TVQDataSource source;
    source.setViews({view("Building"), view("Floor")});
    source.setActive(true);
    // These settings are held by the row nodes, so a rebuild has to carry them over. The test asks
    // for firstNode again afterwards, since a pointer from before the rebuild may no longer be
    // valid.
    source.firstNode()->setExpanded(false);
    source.firstNode()->setRowHeight(40);
    source.requestRefresh();
    source.beginUpdate();
    source.endUpdate();
    EXPECT_FALSE(source.firstNode()->isExpanded());
    EXPECT_EQ(source.firstNode()->rowHeight(), 40);
    // The last row was left alone, which shows that the collapsed state went back to its own row
    // and not to all of them.
    EXPECT_TRUE(source.lastNode()->isExpanded());
}

// Fails, while `failing` holds, as it builds the rows of its second view node.
class FailingSource : public TVQDataSource
{
public:
    // Public, so that a test can turn the failure on and off between the steps of one source.
    bool failing = true;

protected:
    void beginBuildRows(TVQViewNode *viewNode, TVQCustomRowNode *parent) override
    {
        // Thrown before the base class starts on this node. With Building and Floor as views,
        // building rows are already under way when the first floors fail, so the source has a
        // half-built tree to drop.
        if (failing && viewNode->index() == 1)
            throw TVQException(QStringLiteral("build failed"));
        TVQDataSource::beginBuildRows(viewNode, parent);
    }
};

// The exception reaches the caller of setActive, and the source is then as closed as before:
// inactive, without rows and no longer registered with its views.
TEST_F(DataSourceEdits, FailedOpenClosesAgainAndRethrows)
{
    FailingSource source;
    RecordingObserver observer;
    // Kept in a variable because the check at the end has to ask the very view the source was
    // given.
    const TVQView buildings = view("Building");
    source.setViews({buildings, view("Floor")});
    source.addObserver(&observer);
    EXPECT_THROW(source.setActive(true), TVQException);
    EXPECT_FALSE(source.isActive());
    EXPECT_EQ(source.firstNode(), nullptr);
    // The observers never saw a row: a failed open sends them nothing.
    EXPECT_EQ(observer.log, QStringList());
    // The view lists its observers by their ITVQViewObserver side, so the reference to look for is
    // made from that base.
    const TVQViewObserverRef self(static_cast<ITVQViewObserver *>(&source));
    EXPECT_FALSE(buildings.observers().contains(self));
}

// Buildings and their floors in a source whose build can fail after it grouped the floors by
// building: the build after a failed one groups them again, by their keys as they are then.
struct FailedBuild : SiteFixture
{
    FailingSource source;
    FailedBuild() { source.setViews({view("Building"), view("Floor")}); }
    // Gives F1 the id of B2. The edit changes the key the floors are grouped by, so rows made from
    // an older grouping would still show F1 under B1.
    void moveFirstFloorToSecondBuilding() const
    {
        table("Floor").record(0).setValue(QStringLiteral("BuildingID"),
                                          QVariant::fromValue<quint64>(0x200000001ull));
    }
    // The rows expected after that move: F1 has left B1 and stands before F3, as in the table.
    static QString movedRows()
    {
        return QStringLiteral("Building:B1\n  Floor:F2\nBuilding:B2\n  Floor:F1\n  Floor:F3\n");
    }
};

// The key changes while the source is closed, so no notification can tell it. The second open has
// to read the floors anew, or F1 would still be listed under B1.
TEST_F(FailedBuild, NextOpenShowsTheViewsCurrentContent)
{
    EXPECT_THROW(source.setActive(true), TVQException);
    source.failing = false;
    moveFirstFloorToSecondBuilding();
    source.setActive(true);
    EXPECT_EQ(printRows(source), movedRows());
}

// Here the source is open and its refresh fails, not its first build. requestRefresh only marks
// the work; endUpdate does it, and so it is endUpdate that throws.
TEST_F(FailedBuild, NextRefreshShowsTheViewsCurrentContent)
{
    source.failing = false;
    source.setActive(true);
    source.failing = true;
    source.requestRefresh();
    source.beginUpdate();
    EXPECT_THROW(source.endUpdate(), TVQException);
    source.failing = false;
    // A key edit rebuilds the rows at once.
    moveFirstFloorToSecondBuilding();
    EXPECT_EQ(printRows(source), movedRows());
}

// Covers a failure while a single row is being added to an open source.
TEST_F(FailedBuild, RowsAfterAFailedInsertInPlaceShowTheViewsCurrentContent)
{
    source.failing = false;
    source.setActive(true);
    // No building has this id yet, so F9 appears nowhere until B3 is added with it. B3 then brings
    // a floor along, and the failing second view node is reached.
    add(table("Floor"), QStringLiteral("F9"), 0, "BuildingID", 0x300000001ull);
    source.failing = true;
    // The new building's row is built in place, and its floor's row fails.
    EXPECT_THROW(add(table("Building"), QStringLiteral("B3"), 0x300000001ull), TVQException);
    source.failing = false;
    moveFirstFloorToSecondBuilding();
    // B3 and F9 are in the expected rows: the exception came out of add, but the record had
    // already been stored in its table.
    EXPECT_EQ(printRows(source), movedRows() + QStringLiteral("Building:B3\n  Floor:F9\n"));
}

TEST_F(DataSourceEdits, UnresolvableMasterLinkRefusesToOpen)
{
    // Building has no foreign key to Element: an automatic link under it cannot resolve.
    TVQDataSource source;
    TVQViewNodeTree &tree = source.viewNodeTree();
    // Built by hand with addNode, because addView looks for a master whose details include the
    // view's table and so would not put Building under Element. The inner call runs first and
    // returns the top-level Element node.
    tree.addNode(tree.addNode(nullptr, view("Element")), view("Building"));
    try {
        source.setActive(true);
        FAIL() << "opened";
    } catch (const TVQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Primary and foreign key relations set error."));
    }
    // The refusal leaves the source closed, so correcting the nodes and opening again remains
    // possible.
    EXPECT_FALSE(source.isActive());
}

TEST_F(DataSourceEdits, SelfParentAndSixtyFourBitParentsShowEachRecordOnce)
{
    // A level whose parent key is its own id, and ids whose low 32 bits repeat.
    const TVQTable levels = table("Level");
    const TVQRecord self = add(levels, QStringLiteral("Self"), 0x700000031ull);
    // Set after the record exists, as its parent key is its own id. Following parents from here
    // leads back to the same record, so a builder that did not guard against this would never
    // finish.
    self.setValue(QStringLiteral("ParentID"), QVariant::fromValue<quint64>(0x700000031ull));
    // The same checks run on the view of the whole table and on a created view, which may reach
    // the records by different routes.
    for (const TVQView &v : {TVQView::ofTable(levels), view("Level")}) {
        TVQDataSource source;
        source.setViews({v});
        source.setActive(true);
        const QString rows = printRows(source);
        // L1a1's parent is 0x200000031, and all the level ids end in 0x00000031. Compared by their
        // low 32 bits, each level would pass for its parent and L1a1 would be listed several
        // times.
        EXPECT_EQ(rows.count(QStringLiteral("Level:L1a1\n")), 1) << rows.toStdString();
        // Self may be missing, since no top-level row leads to it, but it must not be repeated.
        EXPECT_LE(rows.count(QStringLiteral("Level:Self\n")), 1) << rows.toStdString();
    }
}

} // namespace
