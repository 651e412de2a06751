// Record events bound to member functions, and attaching them to a table.
#include "TestModel.h"

#include "TVQEventList.h"
#include "TVQRecordEventHandlers.h"

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// Receives the events and writes them into one log, so that the order between different kinds of
// event can be checked. The signatures must match what the handler templates bind to.
class FloorWatcher
{
public:
    void inserted(TVQRecord &record)
    {
        log << QStringLiteral("inserted ") + record.asString(QStringLiteral("Name"));
    }
    // The answer goes back through canDelete: false for the record named "kept" stops its
    // deletion. The call is logged before that decision, so a refused deletion leaves an entry
    // too.
    void deleting(TVQRecord &record, bool &canDelete)
    {
        log << QStringLiteral("deleting ") + record.asString(QStringLiteral("Name"));
        canDelete = record.asString(QStringLiteral("Name")) != QLatin1String("kept");
    }
    void deleted(TVQRecord &) { log << QStringLiteral("deleted"); }
    void updated(TVQField &, bool) { log << QStringLiteral("updated"); }

    QStringList log;
};

class RecordEventHandlersTest : public ::testing::Test
{
protected:
    // findTable takes the table name first and the database second, the reverse of tableByName.
    RecordEventHandlersTest()
        : m_model(floorModel())
        , m_floors(m_model.findTable(QStringLiteral("Floor"), QStringLiteral("DB")))
    {}

    // The declaration order matters: the table comes from the model, and the handlers take the
    // address of the watcher, so they must follow it and are destroyed before it.
    TVQModel m_model;
    TVQTable m_floors;
    FloorWatcher m_watcher;
    TVQAfterInsertRecordEventHandler<FloorWatcher> m_inserted{&m_watcher, &FloorWatcher::inserted};
    TVQBeforeDeleteRecordEventHandler<FloorWatcher> m_deleting{&m_watcher, &FloorWatcher::deleting};
    TVQAfterDeleteRecordEventHandler<FloorWatcher> m_deleted{&m_watcher, &FloorWatcher::deleted};
};

} // namespace

TEST_F(RecordEventHandlersTest, BoundMembersReceiveTheEventsOnce)
{
    // Added twice with unique set: one registration.
    for (int i = 0; i < 2; ++i) {
        addAfterInsertRecordEventSink(m_floors, m_inserted.sink(), false, true);
        addBeforeDeleteRecordEventSink(m_floors, m_deleting.sink(), false, true);
        addAfterDeleteRecordEventSink(m_floors, m_deleted.sink(), false, true);
    }
    const TVQRecord gone = addFloor(m_floors, QStringLiteral("gone"), 0, 0.0);
    const TVQRecord kept = addFloor(m_floors, QStringLiteral("kept"), 0, 3.0);
    m_floors.deleteRecord(gone);
    EXPECT_THROW(m_floors.deleteRecord(kept), TVQException); // refused by the member
    // A second registration would double these entries. "deleting kept" has no "deleted" after it,
    // because the refusal ends the deletion with an exception and the record stays in the table.
    EXPECT_EQ(m_watcher.log, (QStringList{"inserted gone", "inserted kept", "deleting gone",
                                          "deleted", "deleting kept"}));
    EXPECT_EQ(m_floors.recordCount(), 1);

    removeAfterInsertRecordEventSink(m_floors, m_inserted.sink(), true);
    removeBeforeDeleteRecordEventSink(m_floors, m_deleting.sink(), true);
    removeAfterDeleteRecordEventSink(m_floors, m_deleted.sink(), true);
    // Cleared after the sinks are removed, so an entry for "quiet" could come only from a sink
    // still registered.
    m_watcher.log.clear();
    addFloor(m_floors, QStringLiteral("quiet"), 0, 6.0);
    EXPECT_TRUE(m_watcher.log.isEmpty());
}

TEST_F(RecordEventHandlersTest, CheckedRemovalOfASinkNeverAddedDoesNothing)
{
    // Fetched before a sink is added, yet its count follows the later calls: it is a live view of
    // the table's list, not a snapshot.
    const TVQAfterDeleteRecordEvents list =
        m_floors.tableSchema().recordEvents().afterDeleteRecord();
    removeAfterDeleteRecordEventSink(m_floors, m_deleted.sink(), true);
    EXPECT_EQ(list.count(), 0);
    addAfterDeleteRecordEventSink(m_floors, m_deleted.sink(), true, false);
    EXPECT_TRUE(list.contains(m_deleted.sink()));
    // Removes without the check, which fits here because the sink was just shown to be in the
    // list.
    removeAfterDeleteRecordEventSink(m_floors, m_deleted.sink(), false);
    EXPECT_EQ(list.count(), 0);
}

TEST(RecordEventHandlers, AnEmptyBindingDoesNothingAndFieldUpdatesReachTheMember)
{
    using Inserted = TVQAfterInsertRecordEventHandler<FloorWatcher>;
    using Updated = TVQAfterUpdateFieldEventHandler<FloorWatcher>;
    TVQModel model = floorModel();
    const TVQTable floors = model.findTable(QStringLiteral("Floor"), QStringLiteral("DB"));
    // Bound to no object and no member: the insert below must pass through this sink without a
    // call or a crash.
    Inserted empty(Inserted::Binding{});
    addAfterInsertRecordEventSink(floors, empty.sink(), false, true);
    addFloor(floors, QStringLiteral("nobody listens"), 0, 0.0);
    removeAfterInsertRecordEventSink(floors, empty.sink(), true);

    // The binding handed over as one value.
    FloorWatcher watcher;
    const Updated::Binding binding{&watcher, &FloorWatcher::updated};
    Updated updated(binding);
    const TVQFieldEventLists events = floors.tableSchema().fieldEvents();
    // Registered for the table as a whole, so a change to any field would reach it. The sink is
    // taken out again before its handler leaves scope.
    events.afterUpdateField().add(updated.sink());
    // Record 0 is the "nobody listens" floor added above.
    floors.record(0).setAsString(QStringLiteral("Name"), QStringLiteral("renamed"));
    events.afterUpdateField().remove(updated.sink());
    EXPECT_EQ(watcher.log, QStringList{"updated"});
}

TEST_F(RecordEventHandlersTest, AFieldSinkHearsOnlyItsFieldAndIsRegisteredOnce)
{
    TVQAfterUpdateFieldEventHandler<FloorWatcher> updated(&m_watcher, &FloorWatcher::updated);
    const TVQRecord floor = addFloor(m_floors, QStringLiteral("ground"), 1, 0.0);
    const TVQAfterUpdateFieldEvents nameEvents = m_floors.tableSchema()
                                                     .fieldSchemaByName(QStringLiteral("Name"))
                                                     .fieldEvents()
                                                     .afterUpdateField();
    // Nothing is registered yet, so this checked removal must pass without effect.
    removeAfterUpdateFieldEventSink(m_floors, QStringLiteral("Name"), updated.sink(), true);
    for (int i = 0; i < 2; ++i)
        addAfterUpdateFieldEventSink(m_floors, QStringLiteral("Name"), updated.sink(), true, true);
    EXPECT_EQ(nameEvents.count(), 1);

    // The sink hangs on the Name field's own list, so a change to Elevation must not reach it.
    floor.setAsFloat(QStringLiteral("Elevation"), 3.0);
    EXPECT_TRUE(m_watcher.log.isEmpty());
    floor.setAsString(QStringLiteral("Name"), QStringLiteral("first"));
    EXPECT_EQ(m_watcher.log, QStringList{"updated"});

    removeAfterUpdateFieldEventSink(m_floors, QStringLiteral("Name"), updated.sink(), true);
    EXPECT_EQ(nameEvents.count(), 0);
    floor.setAsString(QStringLiteral("Name"), QStringLiteral("quiet"));
    EXPECT_EQ(m_watcher.log.size(), 1);
    // An unknown field name throws here; the kind of exception is left open.
    EXPECT_ANY_THROW(addAfterUpdateFieldEventSink(m_floors, QStringLiteral("NoSuchField"),
                                                  updated.sink(), true, true));
}
