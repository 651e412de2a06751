/*
 * Checks that a log of model edits condenses into a change log which, replayed on a copy taken
 * before those edits, gives the client's records again. Editing holds the client model, the server
 * copy and the command log. A test edits the model and calls step(), which moves the pending
 * command into the log, then looks at the entries of built(), and expectServerMatches() replays
 * them. A command that is fetched but not appended stands for something the server already has, so
 * the copy has to be taken after such a fetch.
 */
#include "DLXChangeLogApplier.h"
#include "DLXChangelog.h"
#include "TVQEnums.h"
#include "TVQStreamCommandLog.h"
#include "TestModel.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A model with one saved node, the server's copy of it, and a command log of the edits since.
struct Editing
{
    // The order counts: the command for the base node is fetched and dropped, the copy is taken
    // with that node in it, and the log starts last. So Base exists on both sides and a log
    // without further edits does not mention it.
    Editing()
    {
        m_base = addNode("Base", 1.0000001);
        m_model.fetchCommand(); // what the server holds already
        m_server = m_model.duplicate(true, true);
        m_log = std::make_unique<TVQStreamCommandLog>(m_model);
    }

    // The returned record still refers to the appended row, so a later setAs...() on it is an edit
    // of the model, even through a const TVQRecord. The insert itself waits in the model until the
    // next fetchCommand().
    TVQRecord addNode(const char *name, double level)
    {
        TVQRecord node = m_nodes.newRecord();
        node.setAsString(QStringLiteral("Name"), QLatin1String(name));
        node.setAsFloat(QStringLiteral("Level"), level);
        m_nodes.appendRecord(node);
        return node;
    }
    // One call makes one command in the log out of what was edited since the last fetch, so the
    // places of the step() calls decide how edits are grouped.
    void step() { m_log->append(m_model.fetchCommand()); }
    // Builds from the log as it stands at the call. A test that goes on to commit(), undo() or
    // edit must call it again, since a change log taken earlier does not follow.
    DLXChangelog built()
    {
        DLXChangelog changelog;
        changelog.buildFrom(m_log.get());
        return changelog;
    }
    // A missing table fails the test without stopping it, so the caller still needs something to
    // refer to: the static table without entries. The result points into log, so pass a named
    // change log and not the temporary that built() returns.
    static const DLXTableChange &table(const DLXChangelog &log, const char *name)
    {
        const DLXTableChange *table = log.findTable(QLatin1String(name));
        EXPECT_TRUE(table) << name;
        static DLXTableChange none(nullptr);
        return table ? *table : none;
    }
    static QString newText(const DLXRecordChange *entry, const char *field)
    {
        const DLXFieldChange *change = entry->findFieldChange(QLatin1String(field));
        return change ? change->newValue()->asString() : QStringLiteral("<none>");
    }
    // The server's copy after the replay holds what the client holds.
    void expectServerMatches(const DLXChangelog &changelog)
    {
        const TVQModel server = m_server;
        applyChangelog(changelog, server);
        // No differences means an empty list. Only Node and Floor are named here, so a test that
        // edits another table has to check its entries itself.
        EXPECT_EQ(QStringList(),
                  testmodel::recordDifferences(m_model, server,
                                               {QStringLiteral("Node"), QStringLiteral("Floor")}));
    }

    // Members are initialised in this order, so m_model must stay ahead of m_nodes, which is
    // looked up in it. The log is held by pointer because it can only start after the
    // constructor's first edits, and because some tests replace it after preparing more data.
    TVQModel m_model = testmodel::nodeModel();
    TVQTable m_nodes = m_model.tableByName(QString(), QStringLiteral("Node"));
    TVQRecord m_base;
    TVQModel m_server;
    std::unique_ptr<TVQStreamCommandLog> m_log;
};

// Editing does not derive from the GoogleTest class itself, so a plain TEST can also make a fresh
// one for each of its cases.
struct ChangeLogBuilderTest : ::testing::Test, Editing
{};

} // namespace

// One insert and four later updates must end as a single insert entry with the last values: Level
// goes 1.0, 2.0, 3.0, 4.5 and only 4.5 is sent.
TEST_F(ChangeLogBuilderTest, UpdatesOfANewRecordMergeIntoItsInsert)
{
    const TVQRecord node = addNode("A", 1.0);
    step();
    for (const double level : {2.0, 3.0, 4.5}) {
        node.setAsFloat(QStringLiteral("Level"), level);
        step();
    }
    // The length is given because the first byte is zero; taken as a C string the array would be
    // empty.
    const QByteArray raw("\x00\x01\xff", 3);
    node.setValue(QStringLiteral("Data"), raw);
    node.setAsString(QStringLiteral("Kind"), QStringLiteral("Beam")); // an enum held as text
    step();
    const DLXChangelog log = built();
    const DLXTableChange &nodes = table(log, "Node");
    // Stops the test here on a wrong count, as record(0) below needs an entry.
    ASSERT_EQ(1, nodes.recordCount());
    const DLXRecordChange *insert = nodes.record(0);
    EXPECT_EQ(int(DLXRecordChange::Insert), insert->kind());
    EXPECT_EQ(node.uniqueId(), insert->objectId());
    EXPECT_EQ(QStringLiteral("4.5"), newText(insert, "Level"));
    EXPECT_EQ(QStringLiteral("A"), newText(insert, "Name"));
    EXPECT_EQ(raw, insert->findFieldChange(QStringLiteral("Data"))->newValue()->asBytes());
    EXPECT_EQ(QStringLiteral("Beam"), newText(insert, "Kind"));
    EXPECT_EQ(QStringLiteral("ID"), nodes.keyFieldName());
    expectServerMatches(log);
}

TEST(ChangeLogBuilder, WhatIsDeletedLeavesOnlyWhatTheServerNeeds)
{
    struct Case
    {
        // records is the number of Node entries expected, and kind that of the first one. With no
        // entries kind is not looked at, so -1 is only a filler.
        const char *name;
        std::function<void(Editing *)> edit;
        int records;
        int kind;
    };
    const Case cases[] = {
        {"insert then delete",
         [](Editing *t) {
             // The server has not heard of this node, so neither its insert nor its delete may be
             // sent.
             const TVQRecord node = t->addNode("gone", 0);
             t->step();
             t->m_nodes.deleteRecord(node);
             t->step();
         },
         0, -1},
        {"update then delete",
         [](Editing *t) {
             // Base is on the server, so the delete must go out, but the rename before it is of no
             // use there and is dropped.
             t->m_base.setAsString(QStringLiteral("Name"), QStringLiteral("Renamed"));
             t->step();
             t->m_nodes.deleteRecord(t->m_base);
             t->step();
         },
         1, DLXRecordChange::Delete},
        {"insert, a reference to a later insert, delete",
         [](Editing *t) {
             // The reference to a later insert would need an update of its own. Deleting the first
             // node must take that update away together with the insert, which leaves the insert
             // of "later" alone.
             const TVQRecord first = t->addNode("first", 0);
             t->step();
             const TVQRecord later = t->addNode("later", 0);
             t->step();
             first.setAsUInt64(QStringLiteral("ParentID"), later.uniqueId());
             t->step();
             t->m_nodes.deleteRecord(first);
             t->step();
         },
         1, DLXRecordChange::Insert},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editing e;
        c.edit(&e);
        const DLXChangelog log = e.built();
        // This also demands that the Node table is present in the change log, even where it holds
        // no entries, as after insert then delete.
        const DLXTableChange &nodes = Editing::table(log, "Node");
        ASSERT_EQ(c.records, nodes.recordCount());
        if (c.records > 0) {
            EXPECT_EQ(c.kind, nodes.record(0)->kind());
        }
        e.expectServerMatches(log);
    }
}

// Moves and sorts are commands of their own kinds, which the change log passes over: told as a
// deletion and a new record, a record that only changed place would be deleted on the server
// (its delete sinks asked, a refusal failing the replay) and appended again.
TEST_F(ChangeLogBuilderTest, AMoveOrASortSendsNoChange)
{
    // A second node on both sides gives something to reorder. The move turns Base, A into A, Base
    // and the descending sort turns it back, so both cases really change the order.
    addNode("A", 2.0);
    m_model.fetchCommand();
    m_server = m_model.duplicate(true, true);
    const struct
    {
        const char *name;
        std::function<void()> change;
    } cases[] = {
        {"move", [&] { m_nodes.moveRecord(0, 1); }},
        {"sort", [&] { m_nodes.sort(QStringLiteral("Name DESC")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const TVQCommand command = m_model.fetchCommand();
        // Makes sure that a command of another kind was fetched; otherwise the builder would have
        // nothing to pass over and the test would prove nothing.
        EXPECT_GT(command.commandType(), 3);
        m_log->append(command);
    }
    const DLXChangelog log = built();
    // Asked directly, because table() counts a missing table as a failure.
    EXPECT_EQ(log.findTable(QStringLiteral("Node")), nullptr);
    expectServerMatches(log);
}

// The old value of the first Name change equals the new value of the last, so Name drops out and
// only Level remains. The two levels differ in the seventh decimal, which a comparison by
// six-digit text would miss.
TEST_F(ChangeLogBuilderTest, AFieldSetBackLeavesNoChangeAndNearValuesStayApart)
{
    m_base.setAsString(QStringLiteral("Name"), QStringLiteral("Other"));
    step();
    m_base.setAsString(QStringLiteral("Name"), QStringLiteral("Base"));
    step();
    m_base.setAsFloat(QStringLiteral("Level"), 1.0000002);
    step();
    const DLXChangelog log = built();
    const DLXTableChange &nodes = table(log, "Node");
    ASSERT_EQ(1, nodes.recordCount());
    const DLXRecordChange *update = nodes.record(0);
    EXPECT_EQ(int(DLXRecordChange::Update), update->kind());
    ASSERT_EQ(1, update->fieldChangeCount());
    const DLXFieldChange *level = update->fieldChange(0);
    EXPECT_EQ(QStringLiteral("Level"), level->fieldName());
    EXPECT_EQ(1.0000002, level->newValue()->asFloat());
    EXPECT_EQ(1.0000001, level->oldValue()->asFloat());
    expectServerMatches(log);
}

// A decimal goes as the text it shows (15 digits), so a sum's binary tail does not travel; a
// double goes whole.
TEST_F(ChangeLogBuilderTest, ADecimalTravelsAsItsTextAndADoubleWhole)
{
    using namespace tvq;
    // The table is added in design mode and the model is back in operating mode before a record is
    // made. The command this leaves is dropped and a new log started, so the log holds record
    // edits only. m_server is not taken again, so this test checks entries without a replay.
    m_model.setMode(mmDesign);
    const TVQTable prices = testmodel::addTable(m_model, QStringLiteral("Price"),
                                                {{"ID", fkPrimaryKey, dtUInt64},
                                                 {"Amount", fkNormalData, dtDecimal},
                                                 {"Length", fkNormalData, dtDouble}});
    m_model.setMode(mmOperating);
    m_model.fetchCommand();
    m_log = std::make_unique<TVQStreamCommandLog>(m_model);

    const double sum = 0.1 + 0.2; // 0.30000000000000004
    TVQRecord price = prices.newRecord();
    price.setAsFloat(QStringLiteral("Amount"), sum);
    price.setAsFloat(QStringLiteral("Length"), sum);
    prices.appendRecord(price);
    step();
    const DLXChangelog inserted = built();
    const DLXRecordChange *insert = table(inserted, "Price").record(0);
    // With 15 significant digits the sum reads 0.300000000000000, which is the double 0.3 again;
    // the Length field keeps the sum's exact bits.
    EXPECT_EQ(0.3, insert->findFieldChange(QStringLiteral("Amount"))->newValue()->asFloat());
    EXPECT_EQ(sum, insert->findFieldChange(QStringLiteral("Length"))->newValue()->asFloat());

    // From here the insert counts as known to the server, so the next edit is an update with an
    // old value instead of being merged into the insert.
    m_log->commit();
    price.setAsFloat(QStringLiteral("Amount"), 0.7 + 0.1); // 0.7999999999999999
    step();
    const DLXChangelog updated = built();
    const DLXFieldChange *amount =
        table(updated, "Price").record(0)->findFieldChange(QStringLiteral("Amount"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(0.8, amount->newValue()->asFloat());
    // The old value goes through the same text, so it is 0.3 and not the sum that was stored.
    EXPECT_EQ(0.3, amount->oldValue()->asFloat());
}

// Inserts are replayed in the order they were made, so the parent does not exist yet when the
// child is inserted. The reference is therefore held back into an update, while the grandchild,
// made after the parent, carries it in its insert.
TEST_F(ChangeLogBuilderTest, AReferenceToALaterInsertIsASeparateUpdateAfterAllInserts)
{
    const TVQRecord child = addNode("child", 0);
    step();
    const TVQRecord parent = addNode("parent", 0);
    step();
    child.setAsUInt64(QStringLiteral("ParentID"), parent.uniqueId());
    step();
    // A reference to an earlier insert stays in the insert.
    const TVQRecord grandchild = addNode("grandchild", 0);
    step();
    grandchild.setAsUInt64(QStringLiteral("ParentID"), parent.uniqueId());
    step();

    const DLXChangelog log = built();
    const DLXTableChange &nodes = table(log, "Node");
    ASSERT_EQ(4, nodes.recordCount());
    // The child's id stands in two entries, so a lookup needs the kind as well as the id.
    const int childInsert = nodes.findRecordChange(child.uniqueId(), DLXRecordChange::Insert);
    const int childUpdate = nodes.findRecordChange(child.uniqueId(), DLXRecordChange::Update);
    const int grandchildInsert =
        nodes.findRecordChange(grandchild.uniqueId(), DLXRecordChange::Insert);
    ASSERT_GE(childUpdate, 0);
    EXPECT_EQ(QStringLiteral("<none>"), newText(nodes.record(childInsert), "ParentID"));
    EXPECT_EQ(QString::number(parent.uniqueId()), newText(nodes.record(childUpdate), "ParentID"));
    EXPECT_EQ(QString::number(parent.uniqueId()),
              newText(nodes.record(grandchildInsert), "ParentID"));
    EXPECT_EQ(-1, nodes.findRecordChange(grandchild.uniqueId(), DLXRecordChange::Update));
    // The three inserts take the orders 0, 1 and 2, and the update follows them.
    EXPECT_EQ(3, nodes.record(childUpdate)->order());
    expectServerMatches(log);
}

// The server copy is taken after the commit and so contains the node. Undoing the insert then
// leaves the client without a record that the server has, which only a delete can tell.
TEST_F(ChangeLogBuilderTest, AnInsertTakenBackAfterASaveIsADelete)
{
    const TVQRecord node = addNode("saved", 0);
    step();
    m_log->commit(); // the server took it
    m_server = m_model.duplicate(true, true);
    m_log->undo();
    const DLXChangelog log = built();
    const DLXTableChange &nodes = table(log, "Node");
    ASSERT_EQ(1, nodes.recordCount());
    EXPECT_EQ(int(DLXRecordChange::Delete), nodes.record(0)->kind());
    EXPECT_EQ(node.uniqueId(), nodes.record(0)->objectId());
    expectServerMatches(log);
}

TEST_F(ChangeLogBuilderTest, EntriesAreNumberedInsertsUpdatesDeletesInTheModelsTableOrder)
{
    const TVQTable floors = m_model.tableByName(QString(), QStringLiteral("Floor"));
    const TVQTable rooms = m_model.tableByName(QString(), QStringLiteral("Room"));
    // This floor is put on both sides before the new log starts, so that renaming it below is an
    // update and not part of an insert.
    const TVQRecord floor = testmodel::addFloor(floors, QStringLiteral("1F"), 1, 0.0);
    m_model.fetchCommand();
    m_server = m_model.duplicate(true, true);
    m_log = std::make_unique<TVQStreamCommandLog>(m_model);

    // The steps run room insert, node delete, floor update, floor insert, so the expected numbers
    // cannot come from the order of editing.
    testmodel::addRoom(rooms, QStringLiteral("R1"), floor.asInteger(QStringLiteral("ID")), 10);
    step();
    m_nodes.deleteRecord(m_base);
    step();
    floor.setAsString(QStringLiteral("Name"), QStringLiteral("Ground"));
    step();
    testmodel::addFloor(floors, QStringLiteral("2F"), 1, 3.0);
    step();

    const DLXChangelog log = built();
    const DLXRecordChange *room = table(log, "Room").record(0);
    const DLXTableChange &floorEntries = table(log, "Floor");
    // Within its table an entry keeps the place the log gave it: the update was made first and is
    // entry 0, the insert is entry 1. The order of the replay is read from order(), not from this
    // place.
    const DLXRecordChange *floorUpdate = floorEntries.record(0);
    const DLXRecordChange *floorInsert = floorEntries.record(1);
    const DLXRecordChange *nodeDelete = table(log, "Node").record(0);
    EXPECT_EQ(0, floorInsert->order()) << "Floor is a master of Room";
    EXPECT_EQ(1, room->order());
    EXPECT_EQ(2, floorUpdate->order());
    EXPECT_EQ(3, nodeDelete->order());
}

TEST_F(ChangeLogBuilderTest, AReplayThatDoesNotFitTheModelThrows)
{
    const TVQRecord node = addNode("A", 1.0);
    step();
    const DLXChangelog log = built();
    // The first replay puts the record into m_server, so the second one meets an id that is
    // already in use.
    applyChangelog(log, m_server);
    EXPECT_THROW(applyChangelog(log, m_server), XKQException) << "the id is taken";

    DLXChangelog missing;
    // Each object gets a raw pointer to its container and is handed over by unique_ptr afterwards.
    // Moving the unique_ptr keeps the object's address, so the pointers given out before stay
    // right.
    auto nodes = std::make_unique<DLXTableChange>(&missing);
    nodes->setTableName(QStringLiteral("Node"));
    auto update = std::make_unique<DLXRecordChange>(nodes.get());
    update->setKind(DLXRecordChange::Update);
    update->setObjectId(12345);
    nodes->addRecordChange(std::move(update));
    missing.addTableChange(std::move(nodes));
    EXPECT_THROW(applyChangelog(missing, m_server), XKQException) << "no such record";
}
