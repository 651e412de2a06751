/*
 * Follows model, record and field events from the facade to sink objects and back. Each sink
 * overrides one protected callback, writes down what it saw or answers through a bool reference,
 * and a refusal reaches the caller as a TVQException with the data unchanged. The sinks are locals
 * of the tests while the event lists belong to the fixture's model, so tests take their sinks off
 * the lists before they end.
 */
#include "TestModel.h"

#include "TVQCommand.h"
#include "TVQEnums.h"
#include "TVQEventList.h"
#include "TVQEventSinkCalls.h"
#include "TVQEventSinks.h"

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// Logs record events and refuses what it is told to refuse.
class RecordSink : public TVQBeforeDeleteRecordImpl
{
public:
    bool refuse = false;
    QStringList log;

protected:
    void beforeDeleteRecord(TVQRecord &record, bool &canDelete) override
    {
        // Logged before the answer is given, so a refused attempt leaves an entry too.
        log << QStringLiteral("before delete ") + record.asString(QStringLiteral("Name"));
        canDelete = !refuse;
    }
};

class InsertSink : public TVQAfterInsertRecordImpl
{
public:
    QStringList log;

protected:
    void afterInsertRecord(TVQRecord &record) override
    {
        log << QStringLiteral("inserted ") + record.asString(QStringLiteral("Name"));
    }
};

// Notes the new names on their way in and refuses negative elevations.
class FieldSink : public TVQBeforeUpdateFieldImpl
{
public:
    QStringList names;

protected:
    void beforeUpdateField(TVQField &field, const QVariant &newValue, bool,
                           bool &canChange) override
    {
        if (field.fieldName() == QLatin1String("Name"))
            names << newValue.toString();
        // Fields other than Elevation leave canChange as the caller passed it.
        if (field.fieldName() == QLatin1String("Elevation"))
            canChange = newValue.toDouble() >= 0;
    }
};

class UpdatedSink : public TVQAfterUpdateFieldImpl
{
public:
    QStringList log;

protected:
    void afterUpdateField(TVQField &field, bool isExprUpdate) override
    {
        // The suffix tells a changed expression from a changed value, since both arrive through
        // this one callback.
        log << field.fieldName() + (isExprUpdate ? QStringLiteral(" expression") : QString());
    }
};

class ModeSink : public TVQBeforeModeChangeImpl
{
public:
    // Compared with the new mode as a plain number; -1 is held until a test stores the mode to
    // refuse.
    int refused = -1;

protected:
    void beforeModeChange(TVQModel &, tvq::ModelMode newMode, bool &canChange) override
    {
        canChange = newMode != refused;
    }
};

// Gives each test a fresh model with two floors, Ground at index 0 and First at index 1. The
// members are initialised in the order they are declared, each from the one before, so that order
// must stay; SetUp runs after them and needs floors.
class EventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
        addFloor(floors, QStringLiteral("First"), 2, 3.0);
    }

    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    TVQRecordEventLists recordEvents = floors.tableSchema().recordEvents();
};

} // namespace

TEST_F(EventTest, BeforeDeleteCanRefuseAndTheTableStaysWhole)
{
    RecordSink sink;
    const TVQBeforeDeleteRecordEvents list = recordEvents.beforeDeleteRecord();
    if (!list.contains(&sink))
        list.add(&sink, QString(), true);
    // Adding a sink that is already on the list changes nothing: the count stays 1, and each
    // deletion below logs one line.
    list.add(&sink);
    EXPECT_EQ(list.count(), 1);
    sink.refuse = true;
    EXPECT_THROW(floors.deleteRecord(floors.record(0)), TVQException);
    EXPECT_EQ(floors.recordCount(), 2);
    sink.refuse = false;
    floors.deleteRecord(floors.record(0));
    // Two equal entries: one from the refused attempt and one from the deletion that went through.
    EXPECT_EQ(sink.log, (QStringList{QStringLiteral("before delete Ground"),
                                     QStringLiteral("before delete Ground")}));
    list.remove(&sink);
    EXPECT_FALSE(list.contains(&sink));
    // First has moved up to index 0. Its deletion logs nothing because the sink is off the list.
    floors.deleteRecord(floors.record(0));
    EXPECT_EQ(sink.log.size(), 2);
}

TEST_F(EventTest, RecordEventsOnlyInOperatingModeAndNotWhileUndoing)
{
    InsertSink sink;
    // Added after SetUp has run, so the two floors of the fixture are not in the log.
    recordEvents.afterInsertRecord().add(&sink);
    addFloor(floors, QStringLiteral("Second"), 2, 6.0);
    // Insertions in loading mode raise no record event, which is why "Loaded" is missing from the
    // log.
    model.setMode(tvq::mmLoading);
    addFloor(floors, QStringLiteral("Loaded"), 2, 6.0);
    model.setMode(tvq::mmOperating);
    // Takes the command gathered so far and drops it, so that the one fetched after the deletion
    // can be undone without the earlier insertions.
    model.fetchCommand();
    const TVQRecord deleted = floors.record(0);
    floors.deleteRecord(deleted);
    model.fetchCommand().undo();
    // Undoing puts the same record back at its old index, and does so without an insert event.
    EXPECT_EQ(floors.record(0), deleted);
    EXPECT_EQ(sink.log, QStringList{QStringLiteral("inserted Second")});
    recordEvents.afterInsertRecord().remove(&sink);
}

TEST_F(EventTest, FieldSinksSeeTheNewValueAndMayRefuseIt)
{
    FieldSink before;
    UpdatedSink after;
    // On the table schema the sink hears of changes to several fields, here Name and Elevation;
    // the sink below hangs on the Name field alone.
    floors.tableSchema().fieldEvents().beforeUpdateField().add(&before);
    floors.tableSchema()
        .fieldSchemaByName(QStringLiteral("Name"))
        .fieldEvents()
        .afterUpdateField()
        .add(&after);
    const TVQRecord ground = floors.record(0);
    ground.setAsString(QStringLiteral("Name"), QStringLiteral("lobby"));
    EXPECT_EQ(before.names, QStringList{QStringLiteral("lobby")});
    EXPECT_EQ(ground.asString(QStringLiteral("Name")), QStringLiteral("lobby"));
    EXPECT_THROW(ground.setAsFloat(QStringLiteral("Elevation"), -1.0), TVQException);
    EXPECT_EQ(ground.asFloat(QStringLiteral("Elevation")), 0.0);
    // Setting an expression raises the same after-update event with isExprUpdate true, hence the
    // second entry, "Name expression".
    ground.setExpression(QStringLiteral("Name"), QStringLiteral("'x'"));
    EXPECT_EQ(after.log, (QStringList{QStringLiteral("Name"), QStringLiteral("Name expression")}));
    floors.tableSchema().fieldEvents().beforeUpdateField().remove(&before);
    floors.tableSchema()
        .fieldSchemaByName(QStringLiteral("Name"))
        .fieldEvents()
        .afterUpdateField()
        .remove(&after);
}

// A counted reference to a sink, as a list's item hands it out, calls the sink with facade
// values, and its answers come back.
TEST_F(EventTest, SinksCanBeCalledThroughACountedReference)
{
    RecordSink sink;
    sink.refuse = true;
    recordEvents.beforeDeleteRecord().add(&sink);
    // Taken while the sink is still listed and used after its removal, so the call does not depend
    // on the list. Being declared after the sink, this reference is also destroyed before it.
    const TVQBeforeDeleteRecordSink call = recordEvents.beforeDeleteRecord().item(0);
    recordEvents.beforeDeleteRecord().remove(&sink);
    // Starts as true so that false can only come from the sink.
    bool canDelete = true;
    call.beforeDeleteRecord(floors.record(0), canDelete);
    EXPECT_FALSE(canDelete);
    EXPECT_EQ(sink.log, QStringList{QStringLiteral("before delete Ground")});

    struct Compare : TVQRecordCompareImpl
    {
        void recordCompare(TVQRecord &first, TVQRecord &second, tvq::CompareResult &result) override
        {
            result = first.id() < second.id() ? tvq::crLess : tvq::crGreater;
        }
    } compare;
    // Adds a reference for the temporary wrapper below, which is built from the bare pointer.
    compare.sink()->AddRef();
    EXPECT_EQ(
        TVQRecordCompareSink(compare.sink()).recordCompare(floors.record(0), floors.record(1)),
        tvq::crLess);
}

TEST_F(EventTest, ModeChangeCanBeRefused)
{
    ModeSink sink;
    model.modelEvents().beforeModeChange().add(&sink);
    sink.refused = tvq::mmDesign;
    EXPECT_THROW(model.setMode(tvq::mmDesign), TVQException);
    // A refused change leaves the model in the mode it had; the next change, to a mode the sink
    // accepts, goes through.
    EXPECT_EQ(model.mode(), tvq::mmOperating);
    model.setMode(tvq::mmLoading);
    EXPECT_EQ(model.mode(), tvq::mmLoading);
    model.modelEvents().beforeModeChange().remove(&sink);
}
