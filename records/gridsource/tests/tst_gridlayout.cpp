// Layout of a grid data source: the column map, header answers, header and total rows,
// heights, and settings that are shorter than the grid they lay out.
#include "GridSourceFixture.h"

#include "TVQColSettings.h"
#include "TVQException.h"
#include "TVQExpandRowFieldSettings.h"
#include "TVQExpandRowNode.h"
#include "TVQGridSetting.h"
#include "TVQTableSettings.h"
#include "XKQColSettings.h"
#include "XKQFieldSetting.h"
#include "XKQTitleRows.h"

using namespace gridsource;

namespace {

TEST_F(GridSourceTest, ColumnMapSkipsHiddenColumnsAndFreezesTheFirst)
{
    openGrid();
    EXPECT_EQ(source->columnCount(), 6);
    EXPECT_EQ(source->settingColumnOf(-1), 0);
    EXPECT_EQ(source->settingColumnOf(0), 1);
    EXPECT_EQ(source->settingColumnOf(6), -1);
    EXPECT_EQ(source->settingColumnOf(-2), -1);

    // Hiding setting column 2 takes it out of the map at the next layout.
    source->setActive(false);
    source->gridSetting()->colSettings()->item(2)->setVisible(false);
    source->setActive(true);
    EXPECT_EQ(source->columnCount(), 5);
    EXPECT_EQ(*source->columnMap(), (QVector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(source->settingColumnOf(1), 3);
    EXPECT_EQ(source->gridColumnOf(2), -1);
    EXPECT_EQ(source->gridColumnOf(0), -1);
    EXPECT_EQ(source->columnWidth(1), 60);
    EXPECT_FALSE(source->isColumnVisible(7));
    EXPECT_EQ(source->columnWidth(7), 0);
    // The column setting behind a grid column is the framework's.
    const TVQColSetting *qty = source->colSettingOf(1);
    ASSERT_TRUE(qty);
    EXPECT_EQ(qty->index(), 3);
    EXPECT_EQ(source->colSettingOf(7), nullptr);
}

// A column's visibility condition, evaluated with the grid position the column would take,
// decides at each layout whether the column is in the map.
TEST_F(GridSourceTest, VisibilityConditionsDecideAtTheLayout)
{
    openGrid();
    struct Case
    {
        const char *condition;
        bool shown;
    };
    // The setting's parsers have no value source: a variable gets no value and hides the column.
    for (const Case &c : {Case{"=1 = 0", false}, Case{"=2 > 1", true}, Case{"=@ColNo >= 0", false},
                          Case{"=@ColNo < 0", false}, Case{"=2 > 1", true}, Case{"", true}}) {
        source->setActive(false);
        source->gridSetting()->colSettings()->item(2)->setVisibleCondition(
            QLatin1String(c.condition));
        source->setActive(true);
        EXPECT_EQ(source->gridColumnOf(2) != -1, c.shown) << c.condition;
        EXPECT_EQ(source->columnCount(), c.shown ? 6 : 5) << c.condition;
    }
}

TEST_F(GridSourceTest, NoSettingAnswersDefaults)
{
    source->setViews({view});
    source->setActive(true);
    EXPECT_EQ(source->columnCount(), 0);
    EXPECT_EQ(source->settingColumnOf(0), -1);
    EXPECT_FALSE(source->displayData(root(), 0, 0).isValid());
    EXPECT_FALSE(source->isCellEditable(root(), 0, 0));
    EXPECT_EQ(source->backgroundColor(root(), 0, 0), QColor(255, 255, 255, 255));
    EXPECT_EQ(source->alignment(root(), 0, 0), 1);
    EXPECT_EQ(source->totalRowCount(), 0);

    // A setting taken away leaves no columns behind at the next opening.
    source->setActive(false);
    openGrid();
    ASSERT_EQ(source->columnCount(), 6);
    source->setGridSetting(nullptr);
    source->setActive(false);
    source->setActive(true);
    EXPECT_EQ(source->columnCount(), 0);
    EXPECT_EQ(source->settingColumnOf(0), -1);
}

TEST_F(GridSourceTest, HeaderAndTotalRowsFrameTheRecords)
{
    openGrid();
    ASSERT_EQ(root()->childCount(), 7);
    const auto *header = dynamic_cast<TVQExpandRowNode *>(root()->childAt(0));
    const auto *total = dynamic_cast<TVQExpandRowNode *>(root()->childAt(6));
    ASSERT_TRUE(header && total);
    EXPECT_TRUE(header->isHeaderRow());
    EXPECT_TRUE(total->isTotalRow());
    EXPECT_EQ(header->settingIndex(), 0);
    EXPECT_EQ(total->settingIndex(), 0);
    EXPECT_EQ(source->totalRowCount(), 1);

    EXPECT_EQ(source->rowHeight(root(), 0), 18);
    EXPECT_EQ(source->rowHeight(root(), 1), 22);
    EXPECT_EQ(source->rowHeight(root(), 6), 20);
    root()->childAt(6)->setRowHeight(40);
    EXPECT_EQ(source->rowHeight(root(), 6), 40);

    EXPECT_EQ(source->dataRowHeight(root(), 0), 22);

    // A header row that is not shown has no height; one resized by the user keeps its own.
    XKQExpandRowFieldSettings *headerRow = source->tableSettingOf(header)->headerRow(0);
    headerRow->setShown(false);
    EXPECT_EQ(source->rowHeight(root(), 0), 0);
    root()->childAt(0)->setRowHeight(30);
    EXPECT_EQ(source->rowHeight(root(), 0), 30);
}

TEST_F(GridSourceTest, HeaderAnswersComeFromTheTitleRows)
{
    openGrid();
    EXPECT_EQ(source->columnHeader(0).toString(), QStringLiteral("Item|Name"));
    EXPECT_EQ(source->columnHeader(2).toString(), QStringLiteral("Figures|Qty"));
    EXPECT_FALSE(source->columnHeader(9).isValid());
    EXPECT_EQ(source->titleRowHeight(1), 24);
    EXPECT_EQ(source->titleRowHeight(5), 0);

    // Horizontal headers read the bottom title row's cell; the vertical header the defaults.
    const QFont amount = source->columnHeaderFont(1, Qt::Horizontal);
    EXPECT_EQ(amount.pointSize(), 11);
    EXPECT_TRUE(amount.bold());
    EXPECT_EQ(source->columnHeaderAlignment(1, Qt::Horizontal), 0x22);
    EXPECT_EQ(source->columnHeaderAlignment(1, Qt::Vertical), 0x84);
    EXPECT_EQ(source->columnHeaderFont(1, Qt::Vertical), QFont());
    EXPECT_EQ(source->columnHeaderAlignment(40, Qt::Horizontal), 0x84);

    const quint32 margins = quint32(source->headerMargins(0, Qt::Horizontal));
    EXPECT_EQ(margins, 0x02010403u);

    // Every section reads its own column: taking the section for a title row and the
    // orientation for a column would give sections past the title rows the defaults and the
    // others an unrelated cell.
    source->setActive(false);
    XKQTitleRow *bottom = source->gridSetting()->titleRows()->item(1);
    for (int cell = 0; cell < bottom->count(); ++cell)
        bottom->cell(cell)->cellFormat().fontSize = 20 + cell;
    source->setActive(true);
    for (int section = 0; section < source->columnCount(); ++section)
        EXPECT_EQ(source->columnHeaderFont(section, Qt::Horizontal).pointSize(), 21 + section)
            << section;
}

// The last hold on a setting deletes it: a data source holds the setting it shows, and a caller
// that keeps one holds it too.
class WatchedSetting : public TVQGridSetting
{
public:
    explicit WatchedSetting(bool &deleted)
        : m_deleted(deleted)
    {
        createParts();
    }
    ~WatchedSetting() override { m_deleted = true; }

private:
    bool &m_deleted;
};

TEST(GridSettingHolds, TheLastHoldDeletesTheSetting)
{
    bool deleted = false;
    auto *only = new WatchedSetting(deleted);
    TVQGridDataSource source;
    source.setGridSetting(only);
    source.setGridSetting(nullptr);
    EXPECT_TRUE(deleted) << "a detached setting nobody holds was kept";

    deleted = false;
    auto *kept = new WatchedSetting(deleted);
    kept->retain();
    {
        TVQGridDataSource first, second;
        first.setGridSetting(kept);
        second.setGridSetting(kept);
        first.setGridSetting(nullptr);
        EXPECT_FALSE(deleted) << "deleted while another data source shows it";
    }
    EXPECT_FALSE(deleted) << "deleted while the caller holds it";
    EXPECT_EQ(kept->colSettings()->count(), 0);
    kept->release();
    EXPECT_TRUE(deleted);
}

// Visibility conditions may leave fewer columns than a file freezes: the grid then has no data
// column rather than a negative count.
TEST_F(GridSourceTest, MoreFrozenThanShownColumnsLeaveNoDataColumn)
{
    openGrid();
    source->setActive(false);
    TVQGridSetting *setting = source->gridSetting();
    setting->setFixedCols(3);
    for (int column = 1; column < setting->colSettings()->count(); ++column)
        setting->colSettings()->item(column)->setVisibleCondition(QStringLiteral("=1 = 0"));
    source->setActive(true);
    EXPECT_EQ(*source->columnMap(), QVector<int>{0});
    EXPECT_EQ(source->columnCount(), 0);
    EXPECT_EQ(source->settingColumnOf(0), -1);
    EXPECT_EQ(source->settingColumnOf(-3), 0);
}

TEST_F(GridSourceTest, MoreViewsThanTableSettingsIsRefused)
{
    const TVQView second = items.createView(QStringLiteral("Qty > 1"));
    source->setViews({view, second});
    source->loadGridSetting(dataFile(QStringLiteral("Items.TVF")));
    try {
        source->setActive(true);
        FAIL() << "opened";
    } catch (const TVQException &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("DataSource has different header rows count with GridSetting"));
        EXPECT_EQ(error.code(), -1);
    }
}

// A grid of the application's: notes the layout steps and the variables of the total rows it is
// asked for, may leave those variables as they are, and may show another record in every
// record row.
class HookedGrid : public TestGrid
{
public:
    void setGridSetting(TVQGridSetting *setting) override
    {
        steps << QStringLiteral("setting");
        TestGrid::setGridSetting(setting);
    }
    void bindTableSettings() override
    {
        steps << QStringLiteral("bind");
        TestGrid::bindTableSettings();
    }
    void buildColumnMap() override
    {
        steps << QStringLiteral("columns");
        TestGrid::buildColumnMap();
    }
    TVQRecord recordOfRow(const TVQCustomRowNode *node) const override
    {
        const TVQRecord own = TestGrid::recordOfRow(node);
        return own && shown ? shown : own;
    }
    void visitNode(const JXPNode &node, IUnknown *context) override
    {
        if (const JXPVarNode variable = varNodeOf(node))
            visited << variable.varName();
        if (rewriteTotals)
            TestGrid::visitNode(node, context);
    }

    QStringList steps;
    QStringList visited;
    bool rewriteTotals = true;
    TVQRecord shown;
};

// The layout runs the grid's own steps, and the totals' aggregate variables are rewritten by
// the grid as visitor of their expressions: one that keeps the names leaves the totals empty.
TEST_F(GridSourceTest, ASubclassTakesPartInTheLayoutAndTheTotalRewrite)
{
    for (bool rewriteTotals : {true, false}) {
        SCOPED_TRACE(rewriteTotals);
        source->setActive(false);
        auto owned = std::make_unique<HookedGrid>();
        HookedGrid *grid = owned.get();
        source = std::move(owned);
        grid->rewriteTotals = rewriteTotals;
        source->setViews({view, items.createView(QStringLiteral("Qty > 1"))});
        source->loadGridSetting(dataFile(QStringLiteral("Items.TVF")));
        source->gridSetting()->tableSettings()->setTableSettingCount(2);
        source->setActive(true);
        EXPECT_EQ(grid->steps, QStringList({"setting", "bind", "columns"}));
        EXPECT_EQ(grid->visited, QStringList({"GridTotalExpr_Amount_sum", "@RecNo"}));
        TVQCustomRowNode *total = root()->childAt(6);
        ASSERT_TRUE(total->isTotalRow());
        EXPECT_EQ(text(6, 1), rewriteTotals ? QStringLiteral("17.00") : QString());
        // The cell's macro text follows the rewrite either way: its trigger asks the engine.
        auto *cell = dynamic_cast<TVQExpandRowFieldSetting *>(
            source->tableSettingOf(total)->totalRow(0)->cell(2));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->variableName(0), QStringLiteral("sum(Item.Amount[ID in [1, 2, 3, 4, 5]])"));
    }
}

// The field cells of a record row show, and edit, the record the grid says the row shows.
TEST_F(GridSourceTest, ASubclassDecidesTheRecordOfARow)
{
    auto owned = std::make_unique<HookedGrid>();
    HookedGrid *grid = owned.get();
    source = std::move(owned);
    openGrid();
    grid->shown = rowOf(QStringLiteral("Beam"))->record();
    const int anchor = rowIndexOf(QStringLiteral("Anchor"));
    EXPECT_EQ(text(anchor, 0), QStringLiteral("Beam"));
    EXPECT_EQ(text(anchor, 1), QStringLiteral("2.50"));
    EXPECT_EQ(source->editData(root(), anchor, 0).toString(), QStringLiteral("Beam"));
    EXPECT_EQ(source->cellField(rowOf(QStringLiteral("Anchor")), 0).record(), grid->shown);
}

// Settings files are outside input: lists shorter than the grid answer defaults.
TEST_F(GridSourceTest, ShortSettingTablesAnswerDefaults)
{
    openGrid();
    source->setActive(false);
    TVQGridSetting *setting = source->gridSetting();
    // Cells past the end of the field list, title cells past the end of their row, and no
    // frozen column.
    XKQFieldSettings *cells = setting->tableSettings()->item(0)->fieldSettings();
    while (cells->count() > 2)
        cells->deleteCell(cells->count() - 1);
    XKQTitleRow *titles = setting->titleRows()->item(1);
    while (titles->count() > 2)
        titles->deleteCell(titles->count() - 1);
    setting->setFixedCols(0);
    source->setActive(true);
    EXPECT_EQ(source->settingColumnOf(-1), -1);
    EXPECT_EQ(source->columnCount(), 7);
    for (int column = 0; column < source->columnCount(); ++column) {
        for (int row = 0; row < root()->childCount(); ++row) {
            source->displayData(root(), row, column);
            source->font(root(), row, column);
            source->backgroundColor(root(), row, column);
            source->isCellEditable(root(), row, column);
        }
        source->columnHeader(column);
        source->columnHeaderFont(column, Qt::Horizontal);
    }
    EXPECT_FALSE(source->displayData(root(), 1, 5).isValid());
    EXPECT_EQ(source->columnHeaderAlignment(5, Qt::Horizontal), 0x84);
}

} // namespace
