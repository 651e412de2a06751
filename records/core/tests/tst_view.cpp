/*
 * Checks filtered and sorted views over a table, and above all what they tell their observers when
 * records change. The fixture's view shows the floors of type 2, and an observer writes each
 * notification it records into a list as a short text. A test changes the table or the model,
 * takes the log, and compares both the texts and their order. Positions in the log are those of
 * the view and not of the table. Since taking the log also empties it, tests do so right before
 * the step they want to look at.
 */
#include "TestModel.h"

#include "TVQCommand.h"
#include "TVQView.h"
#include "TVQViewObserverRef.h"
#include "TVQViewObservers.h"

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// Writes every notification into a log, as "inserted 2", "moved 0>2", "updated Name" ...
class LoggingObserver : public ITVQViewObserver
{
public:
    HRESULT QueryInterface(const IID &, void **out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // No references are counted: the object is a member of the fixture and lives as long as that,
    // whatever Release is called with.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    void recordInserted(ITVQView *, int index) override
    {
        log << QStringLiteral("inserted %1").arg(index);
    }
    void recordDeleted(int index) override { log << QStringLiteral("deleted %1").arg(index); }
    void recordMoved(ITVQView *, int from, int to) override
    {
        log << QStringLiteral("moved %1>%2").arg(from).arg(to);
    }
    void fieldUpdated(ITVQField *field) override
    {
        // The comma expression calls AddRef before it hands on the same pointer, so the temporary
        // TVQField has a reference besides the caller's.
        log << QStringLiteral("updated ") + TVQField((field->AddRef(), field)).fieldName();
    }
    void viewChanged() override { log << QStringLiteral("changed"); }
    // Left out of the log, so the expected lists say nothing about this notification.
    void viewNotified() override {}
    void beginUpdate() override { log << QStringLiteral("begin"); }
    void endUpdate() override { log << QStringLiteral("end"); }

    TVQViewObserverRef ref() { return TVQViewObserverRef(this); }
    // Returns the log and leaves an empty one, so that each check sees just what happened since
    // the last one.
    QStringList take() { return std::exchange(log, {}); }

    QStringList log;
};

class ViewTest : public ::testing::Test
{
protected:
    // The view exists before the floors do and picks them up as they are added: First at position
    // 0, Second at 1, Ground left out. The observer joins last, so the log is empty when a test
    // starts.
    void SetUp() override
    {
        addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
        addFloor(floors, QStringLiteral("First"), 2, 3.0);
        addFloor(floors, QStringLiteral("Second"), 2, 6.0);
        view.observers().add(observer.ref());
    }
    // The observer is declared after the view and so destroyed before it. Taking it off here keeps
    // the view from holding a pointer to a dead object.
    void TearDown() override { view.observers().remove(observer.ref()); }

    // Starts again from a fresh model with the fixture's floors.
    void reset()
    {
        // The observer has to leave the old view before that handle is replaced; SetUp then adds
        // it to the new one.
        TearDown();
        model = floorModel();
        floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
        view = floors.createView(QStringLiteral("FloorType = 2"));
        observer.take();
        SetUp();
    }

public:
    QStringList names(const TVQView &v) const
    {
        QStringList list;
        for (int i = 0; i < v.recordCount(); ++i)
            list << v.record(i).asString(QStringLiteral("Name"));
        return list;
    }

    // Public because the lambdas in the table of cases reach these members through a ViewTest
    // reference, which protected access would not allow from a test's derived class.
    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    TVQView view = floors.createView(QStringLiteral("FloorType = 2"));
    LoggingObserver observer;
};

} // namespace

TEST_F(ViewTest, FilterMatchingNothingIsEmpty)
{
    const TVQView none = floors.createView(QStringLiteral("FloorType = 9"));
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_EQ(none.indexOf(floors.record(0)), -1);
    EXPECT_EQ(view.indexOf(floors.record(0)), -1);
    // Second is row 2 of the table but position 1 in the view, as Ground isn't shown. Records the
    // filter leaves out answer -1.
    EXPECT_EQ(view.indexOf(floors.record(2)), 1);
    EXPECT_EQ(view.table(), floors);
    EXPECT_EQ(view.filter(), QStringLiteral("FloorType = 2"));
}

TEST_F(ViewTest, AddingAnObserverTwiceRegistersItOnce)
{
    const TVQViewObservers observers = view.observers();
    if (!observers.contains(observer.ref()))
        observers.add(observer.ref());
    observers.add(observer.ref());
    floors.record(1).setAsString(QStringLiteral("Name"), QStringLiteral("One"));
    // One entry for one change, although add was called again for an observer already registered.
    EXPECT_EQ(observer.take(), QStringList{QStringLiteral("updated Name")});
    observers.remove(observer.ref());
    EXPECT_FALSE(observers.contains(observer.ref()));
    floors.record(1).setAsString(QStringLiteral("Name"), QStringLiteral("Two"));
    EXPECT_TRUE(observer.take().isEmpty());
    // Puts back the state that TearDown expects, with the observer registered.
    observers.add(observer.ref());
}

TEST_F(ViewTest, ObserverLogsOfRecordChanges)
{
    struct Case
    {
        const char *what;
        std::function<void(ViewTest &)> act;
        // An update that changes whether the record matches is reported as a deletion or an
        // insertion, not as an update. A record that never matches causes no entry. Clearing
        // reports the deletions from the back, so each position is still valid when it is told,
        // and the begin and end calls nest.
        QStringList log;
    };
    const Case cases[] = {
        {"insert shown",
         [](ViewTest &t) { addFloor(t.floors, QStringLiteral("Third"), 2, 9.0); },
         {"inserted 2"}},
        {"insert hidden",
         [](ViewTest &t) { addFloor(t.floors, QStringLiteral("Roof"), 3, 9.0); },
         {}},
        {"insert between",
         [](ViewTest &t) {
             const TVQRecord r = t.floors.newRecord();
             // Set before the insertion so that the record matches on arrival and gives a single
             // entry. Table row 2 lies between First and Second, hence view position 1.
             r.setAsInteger(QStringLiteral("FloorType"), 2);
             t.floors.insertRecord(2, r);
         },
         {"inserted 1"}},
        {"move", [](ViewTest &t) { t.floors.moveRecord(2, 0); }, {"moved 1>0"}},
        {"delete", [](ViewTest &t) { t.floors.deleteRecord(t.floors.record(1)); }, {"deleted 0"}},
        {"update",
         [](ViewTest &t) { t.floors.record(2).setAsFloat(QStringLiteral("Elevation"), 1); },
         {"updated Elevation"}},
        {"update out of the filter",
         [](ViewTest &t) { t.floors.record(1).setAsInteger(QStringLiteral("FloorType"), 3); },
         {"deleted 0"}},
        {"update into the filter",
         [](ViewTest &t) { t.floors.record(0).setAsInteger(QStringLiteral("FloorType"), 2); },
         {"inserted 0"}},
        {"clear",
         [](ViewTest &t) { t.floors.clear(); },
         {"begin", "deleted 1", "deleted 0", "begin", "changed", "end", "end"}},
    };
    for (const Case &c : cases) {
        // Each case starts from the same three floors; otherwise the positions would depend on the
        // cases before it.
        reset();
        c.act(*this);
        EXPECT_EQ(observer.take(), c.log) << c.what;
    }
}

TEST_F(ViewTest, RollbackTellsTheViewAndRestoresItsRecords)
{
    model.beginTransaction();
    addFloor(floors, QStringLiteral("Third"), 2, 9.0);
    floors.deleteRecord(floors.record(1));
    // Drops the entries of the changes themselves, leaving those of the rollback.
    observer.take();
    model.rollback();
    // The changes are undone newest first. The view holds Second and Third at that point, so First
    // returns at 0, and Third, now at 2, is removed.
    EXPECT_EQ(observer.take(),
              (QStringList{QStringLiteral("inserted 0"), QStringLiteral("deleted 2")}));
    EXPECT_EQ(names(view), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
}

TEST_F(ViewTest, SortedViewsKeepTheirOrder)
{
    const TVQView sorted = floors.createView(QString());
    sorted.sort(QStringLiteral("Elevation desc"));
    EXPECT_EQ(names(sorted), (QStringList{QStringLiteral("Second"), QStringLiteral("First"),
                                          QStringLiteral("Ground")}));
    // Searches by the sort key and returns a position: 3.0 is First's elevation, at 1 between 6
    // and 0. A key no record has gives -1.
    EXPECT_EQ(sorted.findKey(3.0), 1);
    EXPECT_EQ(sorted.findKey(4.0), -1);
    // Sorting the view left the table's rows alone, so row 0 is still Ground. Its new elevation of
    // 4.5 moves it between 6 and 3 without another call to sort.
    floors.record(0).setAsFloat(QStringLiteral("Elevation"), 4.5);
    EXPECT_EQ(names(sorted), (QStringList{QStringLiteral("Second"), QStringLiteral("Ground"),
                                          QStringLiteral("First")}));
    for (int i = 0; i < floors.recordCount(); ++i)
        floors.record(i).setTag(floors.recordCount() - i);
    sorted.sort(QStringLiteral("@Tag"));
    EXPECT_EQ(names(sorted), (QStringList{QStringLiteral("Second"), QStringLiteral("First"),
                                          QStringLiteral("Ground")}));
}

// A record inserted at a position of a sorted view takes its place by the sort keys: the view
// stays sorted, so findKey (a search over the order) still finds every record.
TEST_F(ViewTest, ARecordInsertedIntoASortedViewTakesItsPlaceByTheSort)
{
    const TVQView sorted = floors.createView(QString());
    sorted.sort(QStringLiteral("Elevation desc"));
    const TVQRecord low = sorted.newRecord();
    low.setAsInteger(QStringLiteral("FloorType"), 2);
    low.setAsString(QStringLiteral("Name"), QStringLiteral("Basement"));
    low.setAsFloat(QStringLiteral("Elevation"), -3.0);
    // Position 0 is asked for, but -3 is the lowest elevation in a descending order, so the record
    // lands last, at 3.
    sorted.insertRecord(0, low);
    EXPECT_EQ(names(sorted), (QStringList{QStringLiteral("Second"), QStringLiteral("First"),
                                          QStringLiteral("Ground"), QStringLiteral("Basement")}));
    EXPECT_EQ(sorted.indexOf(low), 3);
    EXPECT_EQ(sorted.findKey(-3.0), 3);
    EXPECT_EQ(sorted.findKey(3.0), 1);
}

TEST_F(ViewTest, SubViewsFilterTheirParentsRecords)
{
    const TVQView sub = view.createView(QStringLiteral("Elevation > 4"));
    EXPECT_EQ(names(sub), QStringList{QStringLiteral("Second")});
    sub.setFilter(QStringLiteral("Elevation < 4"));
    // Ground, at 0.0, satisfies this filter as well, but the parent view doesn't show it and so
    // the sub view can't either.
    EXPECT_EQ(names(sub), QStringList{QStringLiteral("First")});
    EXPECT_THROW(sub.setFilter(QStringLiteral("Elevation <")), TVQException);
    // A filter that fails to parse leaves the one before in force.
    EXPECT_EQ(sub.filter(), QStringLiteral("Elevation < 4"));
}

TEST_F(ViewTest, ViewInsertAndTheWholeTableAsAView)
{
    const TVQRecord r = view.newRecord();
    r.setAsInteger(QStringLiteral("FloorType"), 2);
    r.setAsString(QStringLiteral("Name"), QStringLiteral("Mezzanine"));
    view.insertRecord(1, r);
    // View position 1 was held by Second, which is row 2 of the table, so the new record takes
    // that row.
    EXPECT_EQ(r.recNo(), 2);
    EXPECT_EQ(view.indexOf(r), 1);
    // -1 names no position, yet the record is still added to the table, which now has five.
    view.insertRecord(-1, view.newRecord());
    EXPECT_EQ(floors.recordCount(), 5);

    const TVQView whole = TVQView::ofTable(floors);
    ASSERT_FALSE(whole.isEmpty());
    // Asking again for the whole table's view gives an equal handle.
    EXPECT_EQ(whole, TVQView::ofTable(floors));
    EXPECT_EQ(whole.recordCount(), 5);
    EXPECT_EQ(whole.wholeTable(), floors);
    // A filtered view is no view of the whole table, so it answers an empty handle here.
    EXPECT_TRUE(view.wholeTable().isEmpty());
}

TEST_F(ViewTest, UndoAndRedoTellTheObservers)
{
    // Fetching closes the command so far, which holds the fixture's own insertions. Without this
    // call, undoing would take back those floors too.
    model.fetchCommand();
    const TVQRecord first = floors.record(1);
    first.setAsString(QStringLiteral("Name"), QStringLiteral("Upper"));
    floors.deleteRecord(floors.record(2));
    addFloor(floors, QStringLiteral("Third"), 2, 9.0);
    const TVQCommand command = model.fetchCommand();
    observer.take();
    command.undo();
    // Undo runs backward: Third goes, Second returns at 1, and the name is restored last. Redo
    // reports the same three changes in the order they were first made.
    EXPECT_EQ(observer.take(),
              (QStringList{QStringLiteral("deleted 1"), QStringLiteral("inserted 1"),
                           QStringLiteral("updated Name")}));
    EXPECT_EQ(names(view), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    command.redo();
    EXPECT_EQ(observer.take(),
              (QStringList{QStringLiteral("updated Name"), QStringLiteral("deleted 1"),
                           QStringLiteral("inserted 1")}));
    EXPECT_EQ(names(view), (QStringList{QStringLiteral("Upper"), QStringLiteral("Third")}));
}
