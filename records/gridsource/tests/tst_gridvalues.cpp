// Cell values of a grid data source: fields, expressions, labels, formats, header and total
// rows, the grid's variables and the values of failing expressions.
#include "ContextTranslator.h"
#include "GridSourceFixture.h"

#include "TVQEnums.h"
#include "TVQExpandRowFieldSettings.h"
#include "TVQFieldSettings.h"
#include "TVQGridSettingParser.h"
#include "TVQRecordGridDataSource.h"
#include "TVQTableSettings.h"
#include "TVQViewNode.h"
#include "XKQColSettings.h"

#include <QCoreApplication>

using namespace gridsource;

namespace {

struct ShownValue
{
    const char *row;
    int column;
    const char *text;
};

TEST_F(GridSourceTest, CellsShowTheirFieldsExpressionsAndLabels)
{
    openGrid();
    const ShownValue cases[] = {
        {"Anchor", -1, "2"}, // "@RowNo": depth-first position, after the header row
        {"Anchor", 0, "Anchor"}, {"Anchor", 1, "1.50"}, // "0.00"
        {"Column", 1, "0.00"},                          // null with NullIsZero
        {"Anchor", 2, "2"},      {"Beam", 3, "25"},     // "=Amount*Qty"
        {"Beam", 4, "Note:"},                           // a label is not evaluated
        {"Secret", 0, "***"},                           // a matching Visible rule shows its text
        {"Secret", 1, "***"},
    };
    for (const ShownValue &c : cases) {
        const int row = rowIndexOf(QLatin1String(c.row));
        EXPECT_EQ(text(row, c.column), QLatin1String(c.text)) << c.row << " " << c.column;
    }
    // Unformatted values and edit values read the field itself.
    EXPECT_EQ(source->cellValue(rowOf(QStringLiteral("Anchor")), 1).toDouble(), 1.5);
    EXPECT_EQ(source->editData(root(), rowIndexOf(QStringLiteral("Anchor")), 0).toString(),
              QStringLiteral("Anchor"));
    EXPECT_EQ(source->rowHeader(root(), rowIndexOf(QStringLiteral("Beam")), -1).toInt(), 3);
}

TEST_F(GridSourceTest, HeaderAndTotalRowsShowTheirCells)
{
    openGrid();
    EXPECT_EQ(text(0, 0), QStringLiteral("Items"));
    EXPECT_EQ(text(6, 0), QStringLiteral("Total"));
    // The sum over every record, formatted with the total cell's format.
    EXPECT_EQ(text(6, 1), QStringLiteral("17.00"));
    // A total row has no record: "@RecNo" has no value there.
    EXPECT_TRUE(text(6, 2).isEmpty());
    EXPECT_TRUE(text(0, 1).isEmpty());
}

TEST_F(GridSourceTest, TotalsFollowInsertedRecords)
{
    openGrid();
    addItem(QStringLiteral("Added"), 3, 1);
    ASSERT_EQ(root()->childCount(), 8);
    EXPECT_TRUE(root()->childAt(7)->isTotalRow());
    EXPECT_EQ(text(7, 1), QStringLiteral("20.00"));
}

// A total cell whose expression gives no value (a total over a table the setting does not
// show) stays empty.
TEST_F(GridSourceTest, ATotalWithoutAValueIsEmpty)
{
    source->setViews({view});
    source->loadGridSetting(dataFile(QStringLiteral("Items.TVF")));
    source->gridSetting()->tableSettings()->item(0)->totalRow(0)->cell(3)->setValue(
        QStringLiteral("=grid.sum(Nowhere.Amount)"));
    source->setActive(true);
    TVQCustomRowNode *total = root()->childAt(root()->childCount() - 1);
    ASSERT_TRUE(total->isTotalRow());
    EXPECT_FALSE(source->expandRowValue(total, 3).isValid());
    EXPECT_EQ(source->expandRowValue(total, 2).toDouble(), 17.0);
}

// With several table settings a total's aggregate is a variable: the layout names it by the
// engine aggregate over the keys of its group, and after an insert by the keys the group has.
TEST_F(GridSourceTest, TotalsOfSeveralTablesAggregateTheKeysOfTheirGroup)
{
    source->setViews({view, items.createView(QStringLiteral("Qty > 1"))});
    source->loadGridSetting(dataFile(QStringLiteral("Items.TVF")));
    source->gridSetting()->tableSettings()->setTableSettingCount(2);
    source->setActive(true);
    const auto totalRow = [this] {
        for (int row = 0; row < root()->childCount(); ++row) {
            if (root()->childAt(row)->isTotalRow())
                return row;
        }
        return -1;
    };
    const int total = totalRow();
    ASSERT_GE(total, 0);
    auto *cell = dynamic_cast<TVQExpandRowFieldSetting *>(
        source->tableSettingOf(root()->childAt(total))->totalRow(0)->cell(2));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->variableCount(), 1);
    EXPECT_EQ(cell->variableName(0), QStringLiteral("sum(Item.Amount[ID in [1, 2, 3, 4, 5]])"));
    EXPECT_EQ(text(total, 1), QStringLiteral("17.00"));

    addItem(QStringLiteral("Added"), 3, 0);
    EXPECT_EQ(cell->variableName(0), QStringLiteral("sum(Item.Amount[ID in [1, 2, 3, 4, 5, 6]])"));
    EXPECT_EQ(text(totalRow(), 1), QStringLiteral("20.00"));
}

// "@CurrentRowNo" is 0 also without a row; a variable that describes the row needs one.
TEST_F(GridSourceTest, VariablesAskedWithoutARow)
{
    openGrid();
    const std::pair<const char *, bool> cases[] = {{"@CurrentRowNo", true}, {"@Level", false}};
    for (const auto &[name, answered] : cases) {
        TVQGridSettingParser parser(source->gridSetting(), QLatin1String(name), items);
        parser.compile();
        parser.setValueSink(source.get());
        parser.evaluate(nullptr, 0);
        const JXPData result = parser.expression().resultValue();
        EXPECT_EQ(result && !result.isInvalid(), answered) << name;
        if (answered) {
            EXPECT_EQ(result.asInteger(), 0);
        }
    }
}

// A nested-table field reads as the one translated marker in the grid and the record grid
// alike, untranslated as well as translated.
TEST_F(GridSourceTest, ANestedTableFieldReadsTheSameTranslatedMarkerInEveryGrid)
{
    openGrid();
    TVQRecordGridDataSource recordGrid;
    const std::pair<const char *, TVQQueryGridVarValueEvent *> sinks[] = {
        {"grid", source.get()}, {"record grid", &recordGrid}};
    const auto nestedTable = [&](TVQQueryGridVarValueEvent *sink) {
        TVQGridSettingParser parser(source->gridSetting(), QStringLiteral("Parts"), items);
        parser.compile();
        parser.setValueSink(sink);
        parser.evaluate(nullptr, 0);
        return parser.expression().resultValue().asString();
    };
    for (const auto &[name, sink] : sinks)
        EXPECT_EQ(nestedTable(sink), QStringLiteral("Nested Table")) << name;

    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    for (const auto &[name, sink] : sinks)
        EXPECT_EQ(nestedTable(sink), QStringLiteral("QObject:Nested Table")) << name;
    QCoreApplication::removeTranslator(&translator);
}

// Changing a field repaints its cell (through the column's trigger) and the total rows, whose
// sums now read the new value.
TEST_F(GridSourceTest, TotalsFollowChangedFields)
{
    struct Repaints : TVQDataSourceViewObserver
    {
        void currentChanged(TVQCustomRowNode *, int) override {}
        void rowInserted(TVQCustomRowNode *, int) override {}
        void rowRemoved(TVQCustomRowNode *, int) override {}
        void rowMoved(TVQCustomRowNode *, int, int) override {}
        void cellChanged(TVQCustomRowNode *parent, int row, int) override
        {
            rows.append(parent->childAt(row));
        }
        void reset() override {}
        void nodesChanged(const TVQCustomRowNodeVector &, int) override {}
        void updateRowNode(TVQCustomRowNode *node, int) override { rows.append(node); }
        TVQCustomRowNodeVector rows;
    } repaints;
    openGrid();
    source->addObserver(&repaints);
    rowOf(QStringLiteral("Beam"))->record().setAsFloat(QStringLiteral("Amount"), 5.5);
    source->removeObserver(&repaints);
    EXPECT_TRUE(repaints.rows.contains(rowOf(QStringLiteral("Beam"))));
    EXPECT_TRUE(repaints.rows.contains(root()->childAt(6)));
    EXPECT_EQ(text(6, 1), QStringLiteral("20.00"));
}

// Cells whose display expression is changed by a test; the grid is laid out again after.
struct ExpressionCase
{
    const char *expression;
    const char *text;
};

TEST_F(GridSourceTest, ExpressionsSeeTheGridsVariables)
{
    openGrid();
    source->setActive(false);
    auto *cell = dynamic_cast<TVQFieldSetting *>(
        source->gridSetting()->tableSettings()->item(0)->fieldSetting(5));
    const ExpressionCase cases[] = {
        {"=@ColNo", "5"}, // the setting column, not the grid column (4)
        {"=@CurrentRowNo", "0"},
        {"=@Level", "0"},
        {"=@IsTotal", "False"},
        {"=@RecNo", "1"},
        {"=Name + '!'", "Beam!"},
        {"='<' + @CellValue + '>'", "<>"}, // its own value is empty, never recursed into
    };
    for (const ExpressionCase &c : cases) {
        cell->setDisplayExpr(QLatin1String(c.expression));
        source->setActive(false);
        source->setActive(true);
        const QString shown = text(rowIndexOf(QStringLiteral("Beam")), 4);
        EXPECT_EQ(shown.compare(QLatin1String(c.text), Qt::CaseInsensitive), 0)
            << c.expression << " gave " << shown.toStdString();
    }
}

TEST_F(GridSourceTest, FailingExpressionShowsTheEmptyText)
{
    openGrid();
    // The row header of a header row evaluates the column's record expression; its fields have
    // no value there, so the evaluation fails and the parser leaves an invalid result.
    TVQCustomRowNode *header = root()->childAt(0);
    EXPECT_EQ(source->cellValue(header, 3), QVariant(QString()));
    EXPECT_EQ(source->rowHeader(root(), 0, 3).toString(), QString());
    // A later good evaluation of the same cell is not spoiled by the failure.
    const int beam = rowIndexOf(QStringLiteral("Beam"));
    EXPECT_EQ(text(beam, 3), QStringLiteral("25"));
    source->failingVariable = QStringLiteral("Qty");
    EXPECT_EQ(text(beam, 3), QString());
    source->failingVariable.clear();
    EXPECT_EQ(text(beam, 3), QStringLiteral("25"));
}

// Aggregates of several table settings are restricted to a group by its ids; text and GUID
// keys are quoted so that the condition stays one list of literals.
TEST_F(GridSourceTest, GroupConditionsListTheKeysOfTheGroup)
{
    openGrid();
    TVQViewNode *items = source->viewNodeAt(0);
    EXPECT_EQ(source->groupCondition(items), QStringLiteral("ID in [1, 2, 3, 4, 5]"));

    model.setMode(tvq::mmDesign);
    const TVQTable codes = testmodel::addTable(
        model, QStringLiteral("Code"),
        {{"Key", tvq::fkPrimaryKey, tvq::dtString}, {"Text", tvq::fkNormalData, tvq::dtString}});
    model.setMode(tvq::mmOperating);
    for (const char *key : {"a'b", "c"}) {
        TVQRecord record = codes.newRecord();
        record.setAsString(QStringLiteral("Key"), QLatin1String(key));
        codes.appendRecord(record);
    }
    TVQGridDataSource other;
    other.setViews({codes.createView(QString())});
    // A setting made in code: switched to run state empty, then given its parts. The data
    // source's hold is its only one, so the data source deletes it.
    TVQGridSetting *setting = newTVQGridSetting();
    setting->setContentKind(XKQCustomGridSetting::XmlText);
    setting->setActive(true);
    setting->colSettings()->setColumnCount(2);
    setting->tableSettings()->setTableSettingCount(1);
    other.setGridSetting(setting);
    other.setActive(true);
    EXPECT_EQ(other.groupCondition(other.viewNodeAt(0)), QStringLiteral("Key in ['a''b', 'c']"));
    other.setActive(false);
}

} // namespace
