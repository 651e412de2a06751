// Changing the level of floor rows: level down under the prior brother, level up beside the
// parent, with the order field, the maximum level and the refusals.
#include "ActionModels.h"

#include "TVQEnums.h"
#include "TVQEventList.h"
#include "TVQEventSinks.h"
#include "TVQExpandRowNode.h"
#include "TVQFieldSchema.h"
#include "TVQLevelDownOperator.h"
#include "TVQLevelUpOperator.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace actionmodels;

namespace {

// FloorType serves as the order field: A 10, A1 20, A1a 30, A2 40, B 50 (table order).
void numberFloors(const TVQTable &floors)
{
    for (int i = 0; i < floors.recordCount(); ++i)
        floors.record(i).setAsInteger(QStringLiteral("FloorType"), (i + 1) * 10);
}

class LevelRejectingSource : public TVQDataSource
{
public:
    bool matchRejectLevel(TVQCustomRowNode *node, int, int, int) override
    {
        return node->record().asString(QStringLiteral("Name")) == QLatin1String("A2");
    }
};

class Refusal : public ITVQDataSourceCanLevelUpEvent, public ITVQDataSourceCanLevelDownEvent
{
public:
    void canLevelUp(TVQCustomRowNode *, bool &can) override { can = false; }
    void canLevelDown(TVQCustomRowNode *, bool &can) override { can = false; }
};

class OrderRefusal : public TVQBeforeUpdateFieldImpl
{
protected:
    void beforeUpdateField(TVQField &, const QVariant &, bool, bool &canChange) override
    {
        canChange = false;
    }
};

const char *const noUpTarget =
    "There Is No Parent Node or Follow-up Brother Node at Current Row; Level Cannot Be Moved up";
const char *const noPriorBrother =
    "There Is No Previous Brother Node at Current Row; Level Cannot Be Moved down";

} // namespace

TEST(LevelOperator, StepsGiveTheExpectedTreeTableOrderAndOrderValues)
{
    struct Case
    {
        bool up;
        const char *row;
        bool adoptFollowing; // level up
        int maxLevel;        // level down
        const char *rows;    // the tree afterwards, or the refusal
        const char *table;   // the floors in table order with their order values
    };
    const char *const unchanged = "A=10 A1=20 A1a=30 A2=40 B=50";
    const Case cases[] = {
        // Down under a brother with children: after its last child, with its order + 1.
        {false, "A2", false, -1, "A (A1 (A1a, A2)), B", "A=10 A1=20 A1a=30 A2=31 B=50"},
        {false, "B", false, -1, "A (A1 (A1a), A2, B)", "A=10 A1=20 A1a=30 A2=40 B=41"},
        {false, "B", false, 1, "A (A1 (A1a), A2, B)", "A=10 A1=20 A1a=30 A2=40 B=41"},
        {false, "B", false, 0, "Exceed Max Level", unchanged},
        {false, "A1", false, -1, noPriorBrother, unchanged},
        {false, "A1a", false, -1, noPriorBrother, unchanged},
        {false, "A2", false, 1, "Exceed Max Level", unchanged},
        // Up: beside the parent; the parent keeps its order, the row takes it + 1 and every
        // later floor moves up by one.
        {true, "A1a", false, -1, "A (A1, A1a, A2), B", "A=10 A1=20 A1a=21 A2=41 B=51"},
        {true, "A1", false, -1, "A (A2), A1 (A1a), B", "A=10 A1=11 A1a=31 A2=41 B=51"},
        {true, "A1", true, -1, "A, A1 (A1a, A2), B", "A=10 A1=11 A1a=31 A2=41 B=51"},
        {true, "A", false, -1, noUpTarget, unchanged},
        {true, "B", false, -1, noUpTarget, unchanged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 max %3")
                         .arg(c.up ? "up" : "down", c.row)
                         .arg(c.maxLevel)
                         .toStdString());
        const TVQModel model = siteModel();
        const TVQTable floors = table(model, "Floor");
        numberFloors(floors);
        TVQDataSource source;
        showFloors(source, model, false);
        TVQLevelUpOperator up;
        TVQLevelDownOperator down;
        up.setDataSource(&source);
        down.setDataSource(&source);
        const QByteArray before = modelBytes(model);
        TVQCustomRowNode *row = rowNamed(source, QLatin1String(c.row));
        const QString error = errorOf([&] {
            if (c.up)
                up.execute(row, c.adoptFollowing, QStringLiteral("FloorType"));
            else
                down.execute(row, c.maxLevel, QStringLiteral("FloorType"));
        });
        if (error.isEmpty()) {
            EXPECT_EQ(treeText(source), QLatin1String(c.rows));
            EXPECT_EQ(source.currentRecord().asString(QStringLiteral("Name")),
                      QLatin1String(c.row));
        } else {
            EXPECT_EQ(error, QLatin1String(c.rows));
            EXPECT_EQ(modelBytes(model), before);
        }
        EXPECT_EQ(fieldValues(floors, QStringLiteral("FloorType")), QLatin1String(c.table));
    }
}

// Rooms carry an order field of the same name: the order runs through the whole tree, so a
// floor's level up renumbers them too.
TEST(LevelOperator, LevelUpRenumbersTheRowsOfEveryView)
{
    const TVQModel model = testmodel::engine().createModel(false);
    model.setMode(tvq::mmDesign);
    using namespace tvq;
    const TVQTable floors =
        testmodel::addTable(model, QStringLiteral("Floor"),
                            {{"ID", fkPrimaryKey, dtLongInt},
                             {"Name", fkNormalData, dtString},
                             {"_SeqNo", fkNormalData, dtLongInt},
                             {"ParentID", fkForeignKey, dtLongInt, "DB.Floor"}});
    const TVQTable rooms = testmodel::addTable(model, QStringLiteral("Room"),
                                               {{"ID", fkPrimaryKey, dtLongInt},
                                                {"FloorID", fkForeignKey, dtLongInt, "Floor"},
                                                {"Name", fkNormalData, dtString},
                                                {"_SeqNo", fkNormalData, dtLongInt}});
    model.setMode(tvq::mmOperating);
    const auto add = [](const TVQTable &into, const char *name, int seqNo, const char *keyField,
                        int key) {
        TVQRecord record = into.newRecord();
        record.setAsString(QStringLiteral("Name"), QLatin1String(name));
        record.setAsInteger(QStringLiteral("_SeqNo"), seqNo);
        if (key)
            record.setAsInteger(QLatin1String(keyField), key);
        into.appendRecord(record);
        return record.id();
    };
    const int a = add(floors, "A", 1, "ParentID", 0);
    const int a1 = add(floors, "A1", 2, "ParentID", a);
    add(floors, "A1a", 3, "ParentID", a1);
    add(floors, "B", 4, "ParentID", 0);
    add(rooms, "rA", 5, "FloorID", a);
    add(rooms, "rA1", 6, "FloorID", a1);

    TVQDataSource source;
    showFloors(source, model, true);
    TVQLevelUpOperator up;
    up.setDataSource(&source);
    up.execute(rowNamed(source, QStringLiteral("A1a")), false);

    EXPECT_EQ(fieldValues(floors, QStringLiteral("_SeqNo")), QStringLiteral("A=1 A1=2 A1a=3 B=5"));
    EXPECT_EQ(fieldValues(rooms, QStringLiteral("_SeqNo")), QStringLiteral("rA=6 rA1=7"));
}

TEST(LevelOperator, RulesAndEventsRefuseAndTheCheckFormsAgree)
{
    const TVQModel model = siteModel();
    LevelRejectingSource source;
    showFloors(source, model, true);
    TVQLevelUpOperator up;
    TVQLevelDownOperator down;
    up.setDataSource(&source);
    down.setDataSource(&source);

    TVQCustomRowNode *a2 = rowNamed(source, QStringLiteral("A2"));
    EXPECT_EQ(down.levelDownError(a2, -1), QStringLiteral("No Downgrading"));
    EXPECT_EQ(up.levelUpError(a2), QStringLiteral("No Upgrading"));
    EXPECT_EQ(errorOf([&] { up.checkLevelUp(a2); }), QStringLiteral("No Upgrading"));
    EXPECT_FALSE(up.canLevelUp(a2));

    // Rooms have no parent key, so they have no levels.
    TVQCustomRowNode *room = rowNamed(source, QStringLiteral("rA1"));
    const QString noParentKey =
        QStringLiteral("There Is No Parent Key; Unable to Move at Cross Level");
    EXPECT_EQ(down.levelDownError(room, -1), noParentKey);
    EXPECT_EQ(up.levelUpError(room), noParentKey);

    EXPECT_EQ(up.levelUpError(nullptr), QStringLiteral("The current node illegal"));
    EXPECT_EQ(errorOf([&] { down.checkLevelDown(nullptr); }),
              QStringLiteral("The current node illegal"));

    TVQCustomRowNode *a1a = rowNamed(source, QStringLiteral("A1a"));
    TVQCustomRowNode *b = rowNamed(source, QStringLiteral("B"));
    EXPECT_TRUE(up.canLevelUp(a1a));
    EXPECT_TRUE(down.canLevelDown(b, 1));
    Refusal refusal;
    up.setCanLevelUpEvent(&refusal);
    down.setCanLevelDownEvent(&refusal);
    EXPECT_FALSE(up.canLevelUp(a1a));
    EXPECT_FALSE(down.canLevelDown(b, 1));
}

// The check texts are handed out as written; only a caller that shows them translates.
TEST(LevelOperator, CheckTextsAreNotTranslated)
{
    const TVQModel model = siteModel();
    TVQDataSource source;
    showFloors(source, model, true);
    TVQLevelUpOperator up;
    TVQLevelDownOperator down;
    up.setDataSource(&source);
    down.setDataSource(&source);
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QString downOfNothing = down.levelDownError(nullptr, -1);
    const QString downOfB = down.levelDownError(rowNamed(source, QStringLiteral("B")), 0);
    const QString upOfA = up.levelUpError(rowNamed(source, QStringLiteral("A")));
    const QString upOfRoom =
        errorOf([&] { up.checkLevelUp(rowNamed(source, QStringLiteral("rA"))); });
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(downOfNothing, QStringLiteral("The current node illegal"));
    EXPECT_EQ(downOfB, QStringLiteral("Exceed Max Level"));
    EXPECT_EQ(upOfA, QLatin1String(noUpTarget));
    EXPECT_EQ(upOfRoom, QStringLiteral("There Is No Parent Key; Unable to Move at Cross Level"));
}

// Without a row the edits refuse as every edit operator does, in the user's language; a header
// row is refused by the level check, whose text is handed out as written.
TEST(LevelOperator, AMissingRowIsRefusedTranslatedAHeaderRowAsWritten)
{
    const TVQModel model = siteModel();
    TVQDataSource source;
    showFloors(source, model, true);
    TVQCustomRowNode *a = rowNamed(source, QStringLiteral("A"));
    auto *header = new TVQExpandRowNode(a, a->viewNode(), TVQExpandRowNode::HeaderRow, 0);
    a->insertChild(0, header);
    TVQLevelUpOperator up;
    TVQLevelDownOperator down;
    up.setDataSource(&source);
    down.setDataSource(&source);
    struct Case
    {
        TVQCustomRowNode *row;
        const char *text;
    };
    for (const Case &c : {Case{nullptr, "translated The current node illegal"},
                          Case{header, "The current node illegal"}}) {
        SCOPED_TRACE(c.row ? "header row" : "no row");
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const QString upError = errorOf([&] { up.execute(c.row, false, QString()); });
        const QString downError = errorOf([&] { down.execute(c.row, -1, QString()); });
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(upError, QString::fromLatin1(c.text));
        EXPECT_EQ(downError, QString::fromLatin1(c.text));
    }
}

// Floors keyed for the tree by their own code (FloorType) rather than by ID: a level change
// links the row through that code, or the row would leave the tree.
TEST(LevelOperator, ALevelChangeLinksThroughTheViewsOwnKey)
{
    struct Case
    {
        bool up;
        const char *row;
        const char *tree;
        const char *parents; // ParentID of every floor, as codes (empty: null)
    };
    const Case cases[] = {
        {false, "B", "A (A1 (A1a), A2, B)", "A= A1=100 A1a=200 A2=100 B=100"},
        {true, "A1", "A, A1 (A1a, A2), B", "A= A1= A1a=200 A2=200 B="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const TVQModel model = siteModel();
        const TVQTable floors = table(model, "Floor");
        keyFloorsByType(model);
        TVQDataSource source;
        showFloorsByKeys(source, model, QStringLiteral("ParentID"), QStringLiteral("FloorType"));
        ASSERT_EQ(treeText(source), QStringLiteral("A (A1 (A1a), A2), B"));
        TVQLevelUpOperator up;
        TVQLevelDownOperator down;
        up.setDataSource(&source);
        down.setDataSource(&source);
        TVQCustomRowNode *row = rowNamed(source, QLatin1String(c.row));
        if (c.up)
            up.execute(row, true, QString());
        else
            down.execute(row, -1, QString());
        EXPECT_EQ(treeText(source), QLatin1String(c.tree));
        EXPECT_EQ(fieldValues(floors, QStringLiteral("ParentID")), QLatin1String(c.parents));
    }
}

// A total row shows no record: the checks refuse it like a missing row, before any rule that
// would let a step write into a record that is not there.
TEST(LevelOperator, RowsWithoutARecordAreRefused)
{
    const TVQModel model = siteModel();
    TVQDataSource source;
    showFloors(source, model, false);
    TVQCustomRowNode *a = rowNamed(source, QStringLiteral("A"));
    auto *total = new TVQExpandRowNode(a, a->viewNode(), TVQExpandRowNode::TotalRow, 0);
    a->appendChild(total);
    TVQLevelUpOperator up;
    TVQLevelDownOperator down;
    up.setDataSource(&source);
    down.setDataSource(&source);
    const QByteArray before = modelBytes(model);
    EXPECT_EQ(down.levelDownError(total, -1), QStringLiteral("The current node illegal"));
    EXPECT_EQ(up.levelUpError(total), QStringLiteral("The current node illegal"));
    EXPECT_EQ(errorOf([&] { down.execute(total, -1, QString()); }),
              QStringLiteral("The current node illegal"));
    EXPECT_EQ(modelBytes(model), before);
}

// A step that fails half way (here the order value, refused after the parent key and the
// record's place have changed) is undone as a whole.
TEST(LevelOperator, AStepThatFailsLeavesNoPartialChange)
{
    const TVQModel model = siteModel();
    TVQDataSource source;
    showFloors(source, model, false);
    TVQLevelUpOperator up;
    up.setDataSource(&source);
    OrderRefusal refusal;
    const TVQFieldSchema order =
        table(model, "Floor").tableSchema().fieldSchemaByName(QStringLiteral("FloorType"));
    order.fieldEvents().beforeUpdateField().add(&refusal);
    const QByteArray before = modelBytes(model);
    const QString error = errorOf([&] {
        up.execute(rowNamed(source, QStringLiteral("A1a")), false, QStringLiteral("FloorType"));
    });
    order.fieldEvents().beforeUpdateField().remove(&refusal);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(modelBytes(model), before);
    EXPECT_EQ(treeText(source), QStringLiteral("A (A1 (A1a), A2), B"));
}

// A node definition may name a parent key that its table lacks: the view then shows its rows
// flat, and a level change is refused as in any view without a parent key, before any step
// would write to that field.
TEST(LevelOperator, AParentKeyTheTableLacksGivesNoLevels)
{
    const TVQModel model = siteModel();
    TVQDataSource source;
    showFloorsByKeys(source, model, QStringLiteral("Nope"), QStringLiteral("ID"));
    ASSERT_EQ(treeText(source), QStringLiteral("A, A1, A1a, A2, B"));
    TVQLevelUpOperator up;
    TVQLevelDownOperator down;
    up.setDataSource(&source);
    down.setDataSource(&source);
    const QString noParentKey =
        QStringLiteral("There Is No Parent Key; Unable to Move at Cross Level");
    const QByteArray before = modelBytes(model);
    TVQCustomRowNode *a1 = rowNamed(source, QStringLiteral("A1"));
    EXPECT_EQ(down.levelDownError(a1, -1), noParentKey);
    EXPECT_EQ(up.levelUpError(a1), noParentKey);
    EXPECT_FALSE(down.canLevelDown(a1, -1));
    EXPECT_FALSE(up.canLevelUp(a1));
    EXPECT_EQ(errorOf([&] { down.execute(a1, -1, QString()); }), noParentKey);
    EXPECT_EQ(errorOf([&] { up.execute(a1, false, QString()); }), noParentKey);
    EXPECT_EQ(modelBytes(model), before);
}
