/*
 * Checks the events a model raises when databases, tables and sub-models are added: the position
 * they tell, their order, and that a refusal becomes a TVQException with nothing added. One
 * ContainerSink is registered in six event lists, and comparing its whole log proves which events
 * came and which did not. The fixture registers it in SetUp on a model in design mode and takes it
 * out in TearDown. The last two tests receive the same kind of events through delegates connected
 * to the Qt slots of DelegateReceiver.
 */
#include "TestModel.h"

#include "DelegateReceiver.h"
#include "TVQEnums.h"
#include "TVQEventDelegates.h"
#include "TVQEventList.h"
#include "TVQEventSinks.h"
#include "TVQPersist.h"
#include "TVQSubModelDef.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// One object on several sink bases, as the program's dialogs are: it logs every database,
// table and sub-model event and refuses the names it is told to refuse.
class ContainerSink : public TVQBeforeInsertDatabaseImpl,
                      public TVQAfterInsertDatabaseImpl,
                      public TVQBeforeInsertTableImpl,
                      public TVQAfterInsertTableImpl,
                      public TVQBeforeGetSubModelImpl,
                      public TVQAfterGetSubModelImpl
{
public:
    // One name serves databases, tables and sub-models alike; while it is empty, nothing that has
    // a name is refused.
    QString refused;
    QStringList log;

protected:
    void beforeInsertDatabase(int index, TVQDatabase &database, bool &canInsert) override
    {
        // Logged before the answer is given, so a refused insertion shows as a before line without
        // an after line.
        log << QStringLiteral("before database %1 at %2").arg(database.name()).arg(index);
        canInsert = database.name() != refused;
    }
    void afterInsertDatabase(TVQDatabase &database) override
    {
        log << QStringLiteral("after database ") + database.name();
    }
    void beforeInsertTable(int index, TVQTable &table, bool &canInsert) override
    {
        log << QStringLiteral("before table %1 at %2").arg(table.name()).arg(index);
        canInsert = table.name() != refused;
    }
    void afterInsertTable(TVQTable &table) override
    {
        log << QStringLiteral("after table ") + table.name();
    }
    void beforeGetSubModel(TVQModel &, TVQSubModelInfo &info, bool &canCreate) override
    {
        log << QStringLiteral("before sub-model ") + info.id();
        canCreate = info.id() != refused;
    }
    void afterGetSubModel(TVQModel &model, TVQModel &subModel, TVQSubModelInfo &info) override
    {
        // The sub-model already has its database and tables when this event comes, so they can be
        // counted here.
        log << QStringLiteral("after sub-model %1 of %2 tables")
                   .arg(info.id())
                   .arg(subModel.databaseByName(QStringLiteral("DB")).tables().count());
        EXPECT_NE(model, subModel);
    }
};

// Takes DB.Floor with all its fields into the sub-model; %1 is replaced by the id that the events
// report.
const char *const floorsOnly = R"(<o:SubModelInfo ID="%1"><c:TableInfos><o:TableInfo>
<a:SourceTableName>DB.Floor</a:SourceTableName><c:FieldInfos AllFields="True"/>
</o:TableInfo></c:TableInfos></o:SubModelInfo>)";

class ContainerEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // floorModel answers a model in operating mode, while addTable needs one in design mode.
        model.setMode(tvq::mmDesign);
        const TVQDatabaseEventLists databases = model.databaseEvents();
        databases.beforeInsertDatabase().add(&sink, QString(), true);
        databases.afterInsertDatabase().add(&sink, QString(), true);
        const TVQTableEventLists tables = model.tableEvents();
        tables.beforeInsertTable().add(&sink, QString(), true);
        tables.afterInsertTable().add(&sink, QString(), true);
        model.modelEvents().beforeGetSubModel().add(&sink, QString(), true);
        model.modelEvents().afterGetSubModel().add(&sink, QString(), true);
    }
    void TearDown() override
    {
        // The sink is declared after the model and so destroyed before it; it leaves the lists
        // here, while it still exists.
        model.databaseEvents().beforeInsertDatabase().remove(&sink);
        model.databaseEvents().afterInsertDatabase().remove(&sink);
        model.tableEvents().beforeInsertTable().remove(&sink);
        model.tableEvents().afterInsertTable().remove(&sink);
        model.modelEvents().beforeGetSubModel().remove(&sink);
        model.modelEvents().afterGetSubModel().remove(&sink);
    }

    TVQDatabase addDatabase(const QString &name)
    {
        const TVQDatabase db = model.createDatabase(name, QString());
        // When the sink refuses the name, the exception passes through and the caller gets no
        // database.
        model.addDatabase(db);
        return db;
    }

    TVQModel model = floorModel();
    ContainerSink sink;
};

} // namespace

TEST_F(ContainerEventTest, DatabaseInsertTellsThePositionAndARefusalLeavesTheModelAsItWas)
{
    addDatabase(QStringLiteral("Extra"));
    sink.refused = QStringLiteral("Blocked");
    EXPECT_THROW(addDatabase(QStringLiteral("Blocked")), TVQException);
    EXPECT_EQ(model.databaseCount(), 2);
    EXPECT_TRUE(model.databaseByName(QStringLiteral("Blocked")).isEmpty());
    sink.refused.clear();
    // The same name goes in once the refusal is lifted, again at position 2, so the failed attempt
    // took up neither the name nor a place.
    addDatabase(QStringLiteral("Blocked"));
    EXPECT_EQ(sink.log, (QStringList{QStringLiteral("before database Extra at 1"),
                                     QStringLiteral("after database Extra"),
                                     QStringLiteral("before database Blocked at 2"),
                                     QStringLiteral("before database Blocked at 2"),
                                     QStringLiteral("after database Blocked")}));
}

TEST_F(ContainerEventTest, TableInsertTellsThePositionAndARefusedTableIsNotAdded)
{
    // Floor and Room hold positions 0 and 1, so Wall is told 2 and Door, with Wall in place, 3.
    addTable(model, QStringLiteral("Wall"), {{"ID", tvq::fkPrimaryKey, tvq::dtLongInt}});
    sink.refused = QStringLiteral("Door");
    EXPECT_THROW(
        addTable(model, QStringLiteral("Door"), {{"ID", tvq::fkPrimaryKey, tvq::dtLongInt}}),
        TVQException);
    const TVQDatabase db = model.databaseByName(QStringLiteral("DB"));
    // Floor, Room and Wall; Door is not counted.
    EXPECT_EQ(db.tables().count(), 3);
    EXPECT_TRUE(db.findTable(QStringLiteral("Door")).isEmpty());
    EXPECT_EQ(sink.log, (QStringList{QStringLiteral("before table Wall at 2"),
                                     QStringLiteral("after table Wall"),
                                     QStringLiteral("before table Door at 3")}));
}

TEST_F(ContainerEventTest, TablesOfANewDatabaseAndOfSubModelsGoThroughTheirOwnModel)
{
    // Extra goes in without tables. Note therefore has events of its own later, at position 0 of
    // Extra's table list and not behind the tables of DB.
    const TVQDatabase extra = addDatabase(QStringLiteral("Extra"));
    TVQTable table = extra.tables().createTable(tvq::tkNormalTable);
    table.setName(QStringLiteral("Note"));
    extra.tables().addTable(table);
    model.setMode(tvq::mmOperating);
    const TVQSubModelDef def = engine().createSubModelDef();
    def.loadFromText(QString::fromLatin1(floorsOnly).arg(QStringLiteral("clip")));
    const TVQModel sub = model.getSubModel(def);
    // The definition brings the table over, and it is empty because floorModel has no floors.
    EXPECT_EQ(sub.tableByName(QStringLiteral("DB"), QStringLiteral("Floor")).recordCount(), 0);
    // The sub-model's Floor gives no table lines: the sink is registered with the parent model,
    // and building the sub-model does not raise the parent's table events.
    EXPECT_EQ(sink.log, (QStringList{QStringLiteral("before database Extra at 1"),
                                     QStringLiteral("after database Extra"),
                                     QStringLiteral("before table Note at 0"),
                                     QStringLiteral("after table Note"),
                                     QStringLiteral("before sub-model clip"),
                                     QStringLiteral("after sub-model clip of 1 tables")}));
}

TEST_F(ContainerEventTest, RefusedSubModelIsNotBuilt)
{
    sink.refused = QStringLiteral("secret");
    const TVQSubModelDef def = engine().createSubModelDef();
    def.loadFromText(QString::fromLatin1(floorsOnly).arg(QStringLiteral("secret")));
    EXPECT_THROW(model.getSubModel(def), TVQException);
    // Without an after line, the refusal stopped the work before a finished sub-model was
    // announced.
    EXPECT_EQ(sink.log, QStringList{QStringLiteral("before sub-model secret")});
}

TEST_F(ContainerEventTest, LoadingAModelIsNoInsertion)
{
    // The directory and the saved model in it are deleted when dir goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("floors.TVQ"));
    const TVQPersist persist = TVQPersist::of(model.intf());
    persist.saveToFile(path, false, false);
    // Refusing DB makes the check sharper: if loading raised insertion events, the sink would log
    // them and turn the database down.
    sink.refused = QStringLiteral("DB");
    persist.loadFromFile(path, false, false);
    EXPECT_EQ(model.databaseByName(QStringLiteral("DB")).tables().count(), 2);
    EXPECT_TRUE(sink.log.isEmpty());
    // Shows that the sink is still registered after loading, so the empty log above does not come
    // from a lost registration. Position 1 means that DB is alone in the loaded model.
    sink.refused = QStringLiteral("Extra");
    EXPECT_THROW(addDatabase(QStringLiteral("Extra")), TVQException);
    EXPECT_EQ(sink.log, QStringList{QStringLiteral("before database Extra at 1")});
}

TEST(ContainerEventDelegates, SlotsRunInOrderAndTheEngineSeesTheLastFlag)
{
    const TVQModel model = floorModel();
    model.setMode(tvq::mmDesign);
    const TVQBeforeInsertDatabaseEvents before = model.databaseEvents().beforeInsertDatabase();
    DelegateReceiver receiver;
    // QPointer becomes null when the delegate is destroyed, which lets the end of the test see
    // that removeDelegate also deletes it.
    QPointer<TVQBeforeInsertDatabaseDelegate> delegate =
        before.addDelegate(&receiver, SLOT(databaseInserting(int, TVQDatabase &, bool &)));
    // Qt calls direct connections in the order they were made, so this slot runs after
    // databaseInserting and finds the flag as that one set it.
    QObject::connect(delegate, SIGNAL(beforeInsertDatabase(int, TVQDatabase &, bool &)), &receiver,
                     SLOT(databaseWatching(int, TVQDatabase &, bool &)));
    auto *after = model.tableEvents().afterInsertTable().addDelegate(
        &receiver, SLOT(tableInserted(TVQTable &)));

    // Both slots log the refused database, as the first slot's refusal does not stop the signal.
    // The engine acts on the flag left after the last slot.
    receiver.refuseInsert = true;
    EXPECT_THROW(model.addDatabase(model.createDatabase(QStringLiteral("Refused"), QString())),
                 TVQException);
    receiver.refuseInsert = false;
    // The refused database took no place, so Kept is told position 1 as well.
    const TVQDatabase kept = model.createDatabase(QStringLiteral("Kept"), QString());
    model.addDatabase(kept);
    TVQTable table = kept.tables().createTable(tvq::tkNormalTable);
    table.setName(QStringLiteral("Note"));
    kept.tables().addTable(table);
    EXPECT_EQ(
        receiver.log,
        (QStringList{QStringLiteral("inserting Refused at 1"), QStringLiteral("watching Refused"),
                     QStringLiteral("inserting Kept at 1"), QStringLiteral("watching Kept"),
                     QStringLiteral("table Note")}));

    // The delegate must not be used after this call, which destroys it as well as taking it off
    // the list.
    before.removeDelegate(delegate.data());
    model.tableEvents().afterInsertTable().removeDelegate(after);
    EXPECT_TRUE(delegate.isNull());
    EXPECT_EQ(before.count(), 0);
}

TEST(ContainerEventDelegates, AMemberThatDoesNotMatchStillRegistersTheDelegate)
{
    const TVQModel model = floorModel();
    model.setMode(tvq::mmDesign);
    const TVQAfterInsertDatabaseEvents after = model.databaseEvents().afterInsertDatabase();
    DelegateReceiver receiver;
    // Qt cannot find this slot and makes no connection, yet addDelegate still answers a delegate
    // that is in the list and has to be removed like any other.
    auto *delegate = after.addDelegate(&receiver, SLOT(noSuchSlot()));
    ASSERT_NE(delegate, nullptr);
    EXPECT_TRUE(after.contains(delegate->sink()));
    // The insertion goes through: a delegate with no slot connected leaves the event without
    // effect.
    model.addDatabase(model.createDatabase(QStringLiteral("Extra"), QString()));
    EXPECT_TRUE(receiver.log.isEmpty());
    after.removeDelegate(delegate);
    EXPECT_EQ(after.count(), 0);
}
