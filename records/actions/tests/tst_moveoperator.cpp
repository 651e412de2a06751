// Moving rows of a floor tree up and down in brother, cross-level and flat mode.
#include "ActionModels.h"

#include "TVQMoveDownOperator.h"
#include "TVQMoveUpOperator.h"

#include <gtest/gtest.h>

using namespace actionmodels;

namespace {

// FloorType serves as the order field: A 1, A1 2, A1a 3, A2 4, B 5.
QString orderOf(const TVQModel &model, const char *name)
{
    return recordNamed(table(model, "Floor"), QLatin1String(name))
        .asString(QStringLiteral("FloorType"));
}

} // namespace

TEST(MoveOperator, StepsGiveTheExpectedTreeAndOrder)
{
    struct Case
    {
        bool up;
        const char *row;
        bool brotherMode;
        bool crossLevel;
        const char *rows;   // the tree afterwards, or the refusal
        const char *orders; // A1 and A2 afterwards
    };
    const Case cases[] = {
        {false, "A1", true, false, "A (A2, A1 (A1a)), B", "4 2"},
        {true, "A2", true, false, "A (A2, A1 (A1a)), B", "4 2"},
        // The row right after the subtree is the target: A2 becomes B's first child.
        {false, "A2", false, true, "A (A1 (A1a)), B (A2)", "2 4"},
        {true, "A1a", false, true, "A (A1a, A1, A2), B", "3 4"},
        {false, "A1a", false, true, "A (A1, A2 (A1a)), B", "2 4"},
        {true, "A1", false, true,
         "There Is Neither Previous Brother, nor Parent, or Parent Has No Previsous Node at "
         "Current Row; Unable to Move up",
         "2 4"},
        {true, "A", true, false, "First Row Cannot Be Moved up", "2 4"},
        {false, "B", false, true,
         "There Is No Data Row Following the Current Row; Unable to Move down", "2 4"},
        {false, "A2", true, false,
         "There Is No Follow-up Brother at Current Row, or Follow-up Brother Is Not Same View; "
         "Unable to Move down",
         "2 4"},
        // Flat mode does not cross levels; the failed step leaves nothing behind.
        {false, "A", false, false, "This Operation Is Not Allowed", "2 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.up ? "up" : "down", c.row).toStdString());
        const TVQModel model = siteModel();
        const TVQTable floors = table(model, "Floor");
        for (int i = 0; i < floors.recordCount(); ++i)
            floors.record(i).setAsInteger(QStringLiteral("FloorType"), i + 1);
        TVQDataSource source;
        showFloors(source, model, false);
        TVQMoveUpOperator up;
        TVQMoveDownOperator down;
        up.setDataSource(&source);
        down.setDataSource(&source);
        const QByteArray before = modelBytes(model);
        TVQCustomRowNode *row = rowNamed(source, QLatin1String(c.row));
        const QString error = errorOf([&] {
            if (c.up)
                up.execute(row, c.brotherMode, c.crossLevel, QStringLiteral("FloorType"));
            else
                down.execute(row, c.brotherMode, c.crossLevel, QStringLiteral("FloorType"));
        });
        if (error.isEmpty()) {
            EXPECT_EQ(treeText(source), QLatin1String(c.rows));
            EXPECT_EQ(source.currentRecord().asString(QStringLiteral("Name")),
                      QLatin1String(c.row));
        } else {
            EXPECT_EQ(error, QLatin1String(c.rows));
            EXPECT_EQ(modelBytes(model), before);
        }
        EXPECT_EQ(orderOf(model, "A1") + " " + orderOf(model, "A2"), QLatin1String(c.orders));
    }
}

TEST(MoveOperator, TheCheckAndTheCanFormAgreeWithTheStep)
{
    const TVQModel model = siteModel();
    TVQDataSource source;
    showFloors(source, model, false);
    TVQMoveDownOperator down;
    down.setDataSource(&source);
    // Every row the check lets move down cross-level does move.
    for (const char *name : {"A", "A1", "A1a", "A2"}) {
        TVQCustomRowNode *row = rowNamed(source, QLatin1String(name));
        EXPECT_TRUE(down.canMoveDown(row, false, true)) << name;
    }
    EXPECT_FALSE(down.canMoveDown(nullptr, false, true));
    EXPECT_EQ(down.moveDownError(nullptr, false, true), QStringLiteral("The current node illegal"));
}

// The last child of the last top-level row has a child of its own view below it but no row
// after its subtree: the step would find no target, so the check refuses the move already.
TEST(MoveOperator, ACrossLevelMoveDownWithNothingAfterTheSubtreeIsRefused)
{
    const TVQModel model = siteModel();
    const TVQTable floors = table(model, "Floor");
    recordNamed(floors, QStringLiteral("B")).remove();
    recordNamed(floors, QStringLiteral("A1a"))
        .setAsInteger(QStringLiteral("ParentID"),
                      recordNamed(floors, QStringLiteral("A2")).asInteger(QStringLiteral("ID")));
    TVQDataSource source;
    showFloors(source, model, false);
    ASSERT_EQ(treeText(source), QStringLiteral("A (A1, A2 (A1a))"));
    TVQMoveDownOperator down;
    down.setDataSource(&source);
    TVQCustomRowNode *row = rowNamed(source, QStringLiteral("A2"));
    const QString refusal = QStringLiteral("No followup record,can not move down");
    EXPECT_EQ(down.moveDownError(row, false, true), refusal);
    EXPECT_FALSE(down.canMoveDown(row, false, true));
    const QByteArray before = modelBytes(model);
    EXPECT_EQ(errorOf([&] { down.execute(row, false, true, QString()); }), refusal);
    EXPECT_EQ(modelBytes(model), before);
}

// A view keyed by another field than the primary key: a move into the next parent and a flat
// move that hands the children over write that field's value as the parent key.
TEST(MoveOperator, MovesLinkThroughTheViewsOwnKey)
{
    struct Case
    {
        const char *row;
        bool crossLevel;
        const char *tree;
        const char *parents; // ParentID of every floor in table order, as codes (empty: null)
    };
    const Case cases[] = {
        {"A2", true, "A (A1 (A1a)), B (A2)", "A= A1=100 A1a=200 A2=500 B="},
        {"A", false, "A1, A (A1a), B", "A1= A= A1a=100 B="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const TVQModel model = siteModel();
        const TVQTable floors = table(model, "Floor");
        keyFloorsByType(model);
        if (!c.crossLevel) {
            // A flat move goes past a row of its own level: A1 becomes top-level, A2 goes.
            recordNamed(floors, QStringLiteral("A2")).remove();
            recordNamed(floors, QStringLiteral("A1")).setIsNull(QStringLiteral("ParentID"), true);
        }
        TVQDataSource source;
        showFloorsByKeys(source, model, QStringLiteral("ParentID"), QStringLiteral("FloorType"));
        TVQMoveDownOperator down;
        down.setDataSource(&source);
        down.execute(rowNamed(source, QLatin1String(c.row)), false, c.crossLevel, QString());
        EXPECT_EQ(treeText(source), QLatin1String(c.tree));
        EXPECT_EQ(fieldValues(floors, QStringLiteral("ParentID")), QLatin1String(c.parents));
    }
}
