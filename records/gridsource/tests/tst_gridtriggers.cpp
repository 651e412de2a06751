// Cell triggers: a change of the data a cell shows asks the views for that cell again.
#include "GridSourceFixture.h"
#include "TVQDataSourceObserver.h"
#include "TVQFieldSettings.h"
#include "TVQRecord.h"
#include "TVQTableSettings.h"
#include "XKQColSettings.h"

#include <QPair>

using namespace gridsource;

namespace {

// What the views were told: cells (node, grid column) and row repaints (node, -1).
struct Repaints : TVQDataSourceViewObserver
{
    void currentChanged(TVQCustomRowNode *, int) override {}
    void rowInserted(TVQCustomRowNode *, int) override {}
    void rowRemoved(TVQCustomRowNode *, int) override {}
    void rowMoved(TVQCustomRowNode *, int, int) override {}
    void cellChanged(TVQCustomRowNode *parent, int row, int column) override
    {
        cells.append({parent->childAt(row), column});
    }
    void reset() override {}
    void nodesChanged(const TVQCustomRowNodeVector &, int) override {}
    void updateRowNode(TVQCustomRowNode *node, int column) override { rows.append({node, column}); }
    QVector<QPair<TVQCustomRowNode *, int>> cells;
    QVector<QPair<TVQCustomRowNode *, int>> rows;
};

struct GridTriggerTest : GridSourceTest
{
    Repaints repaints;

    TVQFieldSetting *cell(int settingColumn) const
    {
        return dynamic_cast<TVQFieldSetting *>(
            source->gridSetting()->tableSettings()->item(0)->fieldSetting(settingColumn));
    }
    // Lays the grid out again with the cell's new display expression.
    void showExpression(int settingColumn, const QString &expression)
    {
        source->setActive(false);
        cell(settingColumn)->setDisplayExpr(expression);
        source->setActive(true);
    }
    void listen() { source->addObserver(&repaints); }
    void TearDown() override
    {
        if (source)
            source->removeObserver(&repaints);
        GridSourceTest::TearDown();
    }
    TVQCustomRowNodeVector recordRows() const
    {
        TVQCustomRowNodeVector rows;
        for (int i = 0; i < root()->childCount(); ++i) {
            if (root()->childAt(i)->record())
                rows.append(root()->childAt(i));
        }
        return rows;
    }
};

} // namespace

// Plain fields: one trigger per field a column reads, and a change reaches only the rows of
// the changed record, in the columns that read the field.
TEST_F(GridTriggerTest, AChangedFieldAsksForTheCellsThatReadIt)
{
    openGrid();
    EXPECT_EQ(source->fieldTriggerCount(columnOf(2)), 1); // Amount
    EXPECT_EQ(source->fieldTriggerCount(columnOf(4)), 2); // Amount * Qty
    EXPECT_EQ(source->fieldTriggerCount(columnOf(5)), 0); // a label
    listen();
    TVQCustomRowNode *beam = rowOf(QStringLiteral("Beam"));
    beam->record().setAsInteger(QStringLiteral("Qty"), 4);
    EXPECT_TRUE(repaints.cells.contains({beam, columnOf(3)}));
    EXPECT_TRUE(repaints.cells.contains({beam, columnOf(4)}));
    for (const auto &cell : qAsConst(repaints.cells)) {
        EXPECT_EQ(cell.first, beam);
        EXPECT_NE(cell.second, columnOf(2));
    }
    EXPECT_EQ(text(beam->index(), columnOf(4)), QStringLiteral("10"));
}

// A frozen column shows in the row header: its trigger repaints the row and its header
// section rather than naming a cell outside the model.
TEST_F(GridTriggerTest, AFrozenColumnsTriggerRepaintsTheRowHeaderSection)
{
    openGrid();
    showExpression(0, QStringLiteral("=Name"));
    ASSERT_LT(columnOf(0), 0);
    EXPECT_EQ(source->fieldTriggerCount(columnOf(0)), 1);
    listen();
    TVQCustomRowNode *beam = rowOf(QStringLiteral("Beam"));
    beam->record().setAsString(QStringLiteral("Name"), QStringLiteral("Girder"));
    EXPECT_TRUE(repaints.rows.contains({beam, -1}));
    for (const auto &cell : qAsConst(repaints.cells))
        EXPECT_GE(cell.second, 0);
}

// Hidden columns are not laid out and get no trigger.
TEST_F(GridTriggerTest, AHiddenColumnGetsNoTrigger)
{
    openGrid();
    source->setActive(false);
    source->gridSetting()->colSettings()->item(4)->setVisible(false);
    source->setActive(true);
    EXPECT_EQ(source->gridColumnOf(4), -1);
    listen();
    rowOf(QStringLiteral("Beam"))->record().setAsInteger(QStringLiteral("Qty"), 4);
    for (const auto &cell : qAsConst(repaints.cells))
        EXPECT_EQ(cell.second, columnOf(3));
}

// Expression parts that are no plain field are evaluated by the engine for the shown rows
// only; leaving the view drops them, coming back makes new ones; closing drops all.
TEST_F(GridTriggerTest, ShownRowsKeepEvaluatorsOfTheirExpressionParts)
{
    openGrid();
    showExpression(5, QStringLiteral("=@ID"));
    const TVQCustomRowNodeVector rows = recordRows();
    ASSERT_GE(rows.size(), 3);
    source->syncShownRows({rows.at(0), rows.at(1)});
    EXPECT_EQ(source->macroTriggerCount(rows.at(0)), 1);
    EXPECT_EQ(source->macroTriggerCount(rows.at(2)), 0);

    listen();
    rows.at(2)->record().setAsInteger(QStringLiteral("Qty"), 7);
    EXPECT_TRUE(repaints.cells.contains({rows.at(0), columnOf(5)}));
    EXPECT_TRUE(repaints.cells.contains({rows.at(1), columnOf(5)}));
    EXPECT_FALSE(repaints.cells.contains({rows.at(2), columnOf(5)}));

    source->syncShownRows({rows.at(1), rows.at(2)});
    EXPECT_EQ(source->macroTriggerCount(rows.at(0)), 0);
    EXPECT_EQ(source->macroTriggerCount(rows.at(2)), 1);

    // A deleted record may take row nodes with it: the triggers go until the view syncs again.
    items.deleteRecord(rows.at(0)->record());
    const TVQCustomRowNodeVector left = recordRows();
    EXPECT_EQ(source->macroTriggerCount(left.at(0)), 0);
    repaints.cells.clear();
    left.at(0)->record().setAsInteger(QStringLiteral("Qty"), 9);
    for (const auto &cell : qAsConst(repaints.cells))
        EXPECT_NE(cell.second, columnOf(5));

    source->syncShownRows(left);
    source->setActive(false);
    repaints.cells.clear();
    items.recordAt(0).setAsInteger(QStringLiteral("Qty"), 8);
    EXPECT_TRUE(repaints.cells.isEmpty());
}

// Parts the engine cannot parse get no evaluator: showing their rows again and again raises
// nothing and registers nothing, while the well-formed part of another cell still does.
TEST_F(GridTriggerTest, AMalformedExpressionPartGetsNoTrigger)
{
    openGrid();
    source->setActive(false);
    cell(4)->setDisplayExpr(QStringLiteral("=@ID"));
    cell(5)->setDisplayExpr(QStringLiteral("={Amount *} + 1"));
    source->setActive(true);
    const TVQCustomRowNodeVector rows = recordRows();
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_NO_THROW(source->syncShownRows(rows));
        EXPECT_NO_THROW(source->syncShownRows({}));
    }
    source->syncShownRows(rows);
    EXPECT_EQ(source->macroTriggerCount(rows.at(0)), 1);
    listen();
    rows.at(1)->record().setAsInteger(QStringLiteral("Qty"), 3);
    EXPECT_TRUE(repaints.cells.contains({rows.at(0), columnOf(4)}));
    EXPECT_FALSE(repaints.cells.contains({rows.at(0), columnOf(5)}));
}
