// The record table view over a grid of a level tree (Floors.TVF): the title rows as levels of
// the column header, the frozen setting columns as levels of the row header, the total row in
// the footer strip, tree mode over the data source's rows, and the collapsed rows and row
// heights kept through a rebuild.
#include "CorvaneMultiHeaderView.h"
#include "CorvaneTreeDrawInfo.h"
#include "GFooterView.h"
#include "GridModelFixture.h"
#include "TVQDataSourceModel.h"
#include "TVQTableView.h"
#include "TestModel.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace gridsource;

namespace {

// Floors with ParentID form the tree: Ground > Mezzanine, First > Gallery, Roof; the total
// row "Highest" follows them.
struct FloorGridTest : ::testing::Test
{
    TVQModel engineModel = testmodel::floorModel();
    TVQTable floors = engineModel.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    std::unique_ptr<TVQGridDataSourceModel> model;
    std::unique_ptr<TVQTableView> table;
    TVQGridDataSource *grid = nullptr;

    void SetUp() override
    {
        const int ground = testmodel::addFloor(floors, QStringLiteral("Ground"), 1, 0).id();
        testmodel::addFloor(floors, QStringLiteral("Mezzanine"), 2, 1.5, ground);
        const int first = testmodel::addFloor(floors, QStringLiteral("First"), 1, 3.5).id();
        testmodel::addFloor(floors, QStringLiteral("Gallery"), 2, 5, first);
        testmodel::addFloor(floors, QStringLiteral("Roof"), 3, 7);
        model = std::make_unique<TVQGridDataSourceModel>();
        grid = model->gridDataSource();
        grid->setViews({floors.createView(QString())});
        grid->loadGridSetting(dataFile(QStringLiteral("Floors.TVF")));
        grid->setActive(true);
        table = std::make_unique<TVQTableView>();
        table->resize(420, 300);
        table->setModel(model.get());
        table->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        table.reset();
        model.reset();
    }

    TVQCustomRowNode *nodeOf(const QString &name) const
    {
        for (TVQCustomRowNode *node = grid->firstNode(); node; node = node->nextNode()) {
            if (node->record() && node->record().asString(QStringLiteral("Name")) == name)
                return node;
        }
        return nullptr;
    }
    // The view row that shows the floor of that name.
    int viewRowOf(const QString &name) const
    {
        return table->viewIndexOf(model->indexOfNode(nodeOf(name), 0)).row();
    }
    // The floors the view shows (rows not hidden), top to bottom.
    QStringList shownFloors() const
    {
        QStringList names;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const TVQCustomRowNode *node =
                model->rowNode(table->toDataIndex(table->model()->index(row, 0)));
            if (!table->isRowHidden(row) && node && node->record())
                names.append(node->record().asString(QStringLiteral("Name")));
        }
        return names;
    }
    // Inserting a floor rebuilds the rows (the grid has a total row): the model is reset.
    void rebuild() { testmodel::addFloor(floors, QStringLiteral("Annex"), 1, 2); }
};

TEST_F(FloorGridTest, TitleRowsAreLevelsOfTheColumnHeader)
{
    auto *header = qobject_cast<CorvaneMultiHeaderView *>(table->horizontalHeader());
    ASSERT_TRUE(header);
    ASSERT_EQ(header->headerRowCount(), 2);
    // "Figures" is one cell over Elevation and Type; the bottom level has one cell a column.
    EXPECT_EQ(header->spanAt(1, 0), header->spanAt(2, 0));
    EXPECT_NE(header->spanAt(0, 0), header->spanAt(1, 0));
    EXPECT_NE(header->spanAt(1, 1), header->spanAt(2, 1));
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Figures|Elevation"));
    // Each level is as tall as its title row, plus the line under it.
    ASSERT_EQ(header->levelHeaders().size(), 1);
    EXPECT_EQ(header->levelExtent(0), 20);
    EXPECT_EQ(header->levelExtent(1), 24);
}

TEST_F(FloorGridTest, FrozenSettingColumnsAreLevelsOfTheRowHeader)
{
    auto *rowHeader = qobject_cast<CorvaneMultiHeaderView *>(table->verticalHeader());
    ASSERT_TRUE(rowHeader);
    EXPECT_TRUE(rowHeader->isVisible());
    EXPECT_EQ(rowHeader->headerRowCount(), 2);
    const int roof = viewRowOf(QStringLiteral("Roof"));
    EXPECT_EQ(rowHeader->model()->headerData(roof, Qt::Vertical).toString(), QStringLiteral("5|3"));
    // The tree hides rows through the new row header.
    EXPECT_EQ(table->treeDrawInfo()->rowHeader(), rowHeader);
}

TEST_F(FloorGridTest, TheTotalRowShowsInTheFooterStrip)
{
    ASSERT_TRUE(table->footerVisible());
    EXPECT_EQ(table->footerRowCount(), 1);
    const QAbstractItemModel *footer = table->footerView()->model();
    ASSERT_TRUE(footer);
    ASSERT_EQ(footer->rowCount(), 1);
    EXPECT_EQ(footer->index(0, 0).data().toString(), QStringLiteral("Highest"));
    EXPECT_EQ(footer->index(0, 1).data().toString(), QStringLiteral("7.00"));
    EXPECT_FALSE(shownFloors().contains(QStringLiteral("Highest")));
    EXPECT_EQ(shownFloors().size(), 5);

    // The strip follows the data through a rebuild.
    nodeOf(QStringLiteral("Roof"))->record().setAsFloat(QStringLiteral("Elevation"), 9);
    rebuild();
    ASSERT_EQ(table->footerView()->model()->rowCount(), 1);
    EXPECT_EQ(table->footerView()->model()->index(0, 1).data().toString(), QStringLiteral("9.00"));
    EXPECT_EQ(shownFloors().size(), 6);
}

// The data source may make a row current that the view's body does not show (the total row in
// the footer strip): the view then has no current cell, and that is not pushed back as "no row".
TEST_F(FloorGridTest, ARowTheBodyDoesNotShowStaysCurrentInTheDataSource)
{
    TVQCustomRowNode *total = grid->firstNode();
    while (total && total->record())
        total = total->nextNode();
    ASSERT_NE(total, nullptr);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 1)).center());
    grid->setCurrentCell(total, 1);
    EXPECT_FALSE(table->currentIndex().isValid());
    EXPECT_EQ(grid->currentRowNode(), total);
}

// A row collapsed in the view is collapsed in the data source, and stays collapsed after the
// rows are rebuilt; its subtree is skipped, the rows after it are not.
TEST_F(FloorGridTest, CollapsedRowsStayCollapsedThroughARebuild)
{
    ASSERT_TRUE(table->isTreeMode());
    EXPECT_EQ(shownFloors(), QStringList({"Ground", "Mezzanine", "First", "Gallery", "Roof"}));
    table->collapseRow(viewRowOf(QStringLiteral("Ground")), true);
    EXPECT_FALSE(nodeOf(QStringLiteral("Ground"))->isExpanded());
    EXPECT_EQ(shownFloors(), QStringList({"Ground", "First", "Gallery", "Roof"}));

    rebuild();
    EXPECT_FALSE(nodeOf(QStringLiteral("Ground"))->isExpanded());
    EXPECT_FALSE(table->isRowExpanded(viewRowOf(QStringLiteral("Ground"))));
    EXPECT_TRUE(table->isRowExpanded(viewRowOf(QStringLiteral("First"))));
    EXPECT_EQ(shownFloors(), QStringList({"Ground", "First", "Gallery", "Roof", "Annex"}));

    table->expandRow(viewRowOf(QStringLiteral("Ground")), true);
    EXPECT_TRUE(nodeOf(QStringLiteral("Ground"))->isExpanded());
    EXPECT_EQ(shownFloors(),
              QStringList({"Ground", "Mezzanine", "First", "Gallery", "Roof", "Annex"}));
}

// The grid hears the rows a collapse hides and an expansion shows, so their cells keep (or drop)
// the triggers that repaint them.
TEST_F(FloorGridTest, ExpandingAndCollapsingTellTheGridTheShownRows)
{
    const auto shown = [this](const QString &name) {
        return grid->shownRows().contains(nodeOf(name));
    };
    ASSERT_TRUE(shown(QStringLiteral("Mezzanine")));
    table->collapseRow(viewRowOf(QStringLiteral("Ground")), true);
    EXPECT_FALSE(shown(QStringLiteral("Mezzanine")));
    EXPECT_TRUE(shown(QStringLiteral("Roof")));
    table->expandRow(viewRowOf(QStringLiteral("Ground")), true);
    EXPECT_TRUE(shown(QStringLiteral("Mezzanine")));
}

// A height set by hand belongs to the row node and comes back after a rebuild, counted over
// the rows of the tree; the current cell follows the data source through the tree.
TEST_F(FloorGridTest, RowHeightsAndTheCurrentRowFollowTheRowNodes)
{
    const int gallery = viewRowOf(QStringLiteral("Gallery"));
    const int mezzanineHeight = table->rowHeight(viewRowOf(QStringLiteral("Mezzanine")));
    emit table->verticalHeader()->sectionResized(gallery, table->rowHeight(gallery), 37, true);
    EXPECT_EQ(nodeOf(QStringLiteral("Gallery"))->rowHeight(), 37);
    table->setRowHeight(viewRowOf(QStringLiteral("Roof")), 44);
    EXPECT_EQ(nodeOf(QStringLiteral("Roof"))->rowHeight(), -1);

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(gallery, 1)).center());
    EXPECT_EQ(grid->currentRowNode(), nodeOf(QStringLiteral("Gallery")));
    EXPECT_EQ(grid->currentColumn(), 1);

    rebuild();
    EXPECT_EQ(table->rowHeight(viewRowOf(QStringLiteral("Gallery"))), 37);
    EXPECT_EQ(table->rowHeight(viewRowOf(QStringLiteral("Mezzanine"))), mezzanineHeight);
    EXPECT_EQ(table->toDataIndex(table->currentIndex()),
              model->indexOfNode(grid->currentRowNode(), grid->currentColumn()));
}

// Rebuilding the rows deletes the row nodes: an index of a child row kept from before names no
// row, for every question and every write.
TEST_F(FloorGridTest, AChildRowIndexKeptThroughARebuildNamesNoRow)
{
    const QModelIndex mezzanine = model->indexOfNode(nodeOf(QStringLiteral("Mezzanine")), 1);
    ASSERT_TRUE(mezzanine.parent().isValid());
    const QModelIndex topLevel = model->indexOfNode(nodeOf(QStringLiteral("Roof")), 1);
    rebuild();
    for (const QModelIndex &stale : {mezzanine, topLevel}) {
        EXPECT_FALSE(model->setData(stale, 2.5));
        EXPECT_FALSE(model->setData(stale, false, TVQDataSourceModel::ExpandedRole));
        EXPECT_FALSE(model->data(stale).isValid());
        EXPECT_EQ(model->rowNode(stale), nullptr);
        EXPECT_FALSE(model->parent(stale).isValid());
    }
    // Indexes made after the rebuild name the rebuilt rows.
    const QModelIndex fresh = model->indexOfNode(nodeOf(QStringLiteral("Mezzanine")), 0);
    EXPECT_EQ(model->rowNode(fresh), nodeOf(QStringLiteral("Mezzanine")));
    EXPECT_EQ(model->parent(fresh), model->indexOfNode(nodeOf(QStringLiteral("Ground")), 0));
}

TEST_F(FloorGridTest, Picture)
{
    table->collapseRow(viewRowOf(QStringLiteral("First")), true);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    EXPECT_TRUE(saveScreenshot(*table, QStringLiteral("gridsource-floors")));
}

} // namespace
