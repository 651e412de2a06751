/*
 * Tests header cells whose text calls a grid aggregate such as grid.sum. With one table setting
 * the call is rewritten into an engine aggregate over that table, narrowed by the view's filter
 * and, depending on the total style, to rows without a parent. With two table settings it becomes
 * a single variable that the data source has to answer. The tests pass their text through
 * prepared(), which compiles it, and then look at the parser, the result type and the table
 * setting's aggregate flag.
 */
#include "GridFixture.h"

#include "TVQEnums.h"
#include "TVQExpandRowFieldSettings.h"
#include "TVQExprListTypes.h"
#include "TVQGridAggregates.h"
#include "TVQView.h"

#include <gtest/gtest.h>

using namespace gridfixture;
using namespace tvq;

namespace {

class ExpandRowTest : public ::testing::Test
{
protected:
    // A header cell of the first table setting holding the text, prepared.
    TVQExpandRowFieldSetting *prepared(TVQGridSetting &grid, const QString &text)
    {
        TVQTableSetting *setting = tableSetting(grid);
        // The row is added only once, so repeated calls on one grid return the same cell with a
        // new text.
        if (setting->headerRowCount() == 0)
            setting->insertHeaderRow(-1);
        auto *cell = dynamic_cast<TVQExpandRowFieldSetting *>(setting->headerRow(0)->cell(1));
        cell->setValue(text);
        // A grid prepared before is already in the running state; going back to updating first
        // makes the next line compile the new text.
        grid.setUpdating(true);
        grid.setUpdating(false);
        return cell;
    }
    double valueOf(const TVQExpandRowFieldSetting &cell)
    {
        // The sink is not an argument here: a test that needs one installs it on the parser
        // beforehand.
        cell.parser()->evaluate(nullptr, 1);
        return cell.parser()->expression().resultValue().asFloat();
    }

    TVQModel model = itemModel();
};

// The compiled text matters as much as the sum. C has no amount, so total styles 0 and 1 both give
// 1.5 + 2.5 = 4.0 and only the text tells them apart.
TEST_F(ExpandRowTest, OneTableSumsOverItsTopLevelRowsInItsView)
{
    struct Case
    {
        const char *parentKey;
        int totalStyle;
        const char *viewFilter;
        const char *compiled;
        double sum;
    };
    // In the second case the view filter is put in parentheses and joined with the parent test: A
    // fails on 1.5 > 2, C on its null amount, and B leaves 2.5. Style 1 drops the parent test, so
    // Amount < 2 alone leaves A with 1.5.
    const Case cases[] = {
        {"ParentID", 0, "", "sum(Item.Amount[isNull(ParentID)])", 4.0},
        {"ParentID", 0, "Amount > 2", "sum(Item.Amount[(Amount > 2) and isNull(ParentID)])", 2.5},
        // The table's own foreign key names the parent.
        {"", 0, "", "sum(Item.Amount[isNull(ParentID)])", 4.0},
        {"", 1, "", "sum(Item.Amount[])", 4.0},
        {"", 1, "Amount < 2", "sum(Item.Amount[Amount < 2])", 1.5},
    };
    for (const Case &c : cases) {
        const TVQView view = itemTable(model).openView(QLatin1String(c.viewFilter));
        const auto grid = gridOver({view});
        tableSetting(*grid)->setParentKeyFieldName(QLatin1String(c.parentKey));
        tableSetting(*grid)->setTotalStyle(c.totalStyle);
        TVQExpandRowFieldSetting *cell = prepared(*grid, QStringLiteral("=grid.sum(Amount)"));
        // The assertion ends the test here, because the lines below use the parser without another
        // check.
        ASSERT_NE(cell->parser(), nullptr) << c.compiled;
        EXPECT_EQ(cell->parser()->text(), QLatin1String(c.compiled));
        EXPECT_TRUE(tableSetting(*grid)->hasGridAggregates());
        EXPECT_EQ(cell->resultKind(), edtFloat);
        EXPECT_FALSE(cell->isPlainText());
        EXPECT_DOUBLE_EQ(valueOf(*cell), c.sum) << c.compiled;
    }
}

// The variable is named from the prefix GridTotalExpr_, the argument as written and the function
// as written, so Grid.Max(Other.Amount) keeps its capital M.
TEST_F(ExpandRowTest, SeveralTablesUseAggregateVariables)
{
    struct Case
    {
        const char *text;
        const char *variable;
        int type;
        const char *table;
        const char *field;
        const char *function;
    };
    // The result type follows the function and not just the field: count over a double field is an
    // integer, and distinct over a string field is a string list.
    const Case cases[] = {
        {"=grid.sum(Amount)", "GridTotalExpr_Amount_sum", edtFloat, "", "Amount", "sum"},
        {"=grid.count(Other.Amount)", "GridTotalExpr_Other.Amount_count", edtInteger, "Other",
         "Amount", "count"},
        {"=Grid.Max(Other.Amount)", "GridTotalExpr_Other.Amount_Max", edtFloat, "Other", "Amount",
         "Max"},
        {"=grid.distinct(Name)", "GridTotalExpr_Name_distinct", edtStringList, "", "Name",
         "distinct"},
    };
    for (const Case &c : cases) {
        const auto grid =
            gridOver({itemTable(model).openView(QString()), otherTable(model).openView(QString())});
        TVQExpandRowFieldSetting *cell = prepared(*grid, QLatin1String(c.text));
        ASSERT_NE(cell->parser(), nullptr) << c.text;
        // The brackets make the engine read the name, with its dot, as one variable.
        EXPECT_EQ(cell->parser()->text(),
                  QLatin1Char('[') + QLatin1String(c.variable) + QLatin1Char(']'));
        EXPECT_EQ(cell->resultKind(), c.type) << c.text;
        ASSERT_EQ(cell->variableCount(), 1) << c.text;
        EXPECT_EQ(cell->variableName(0), QLatin1String(c.variable));
        EXPECT_TRUE(tableSetting(*grid)->hasGridAggregates());
        QString table, field, function;
        // Splitting has to undo the naming: GridTotalExpr_Other.Amount_count gives Other, Amount
        // and count. Without a dot, as in GridTotalExpr_Name_distinct, the table comes back empty.
        splitGridAggregateName(cell->variableName(0), &table, &field, &function);
        EXPECT_EQ(table, QLatin1String(c.table));
        EXPECT_EQ(field, QLatin1String(c.field));
        EXPECT_EQ(function, QLatin1String(c.function));
    }
}

TEST_F(ExpandRowTest, TheDataSourceAnswersARenamedAggregateVariable)
{
    const auto grid =
        gridOver({itemTable(model).openView(QString()), otherTable(model).openView(QString())});
    TVQExpandRowFieldSetting *cell = prepared(*grid, QStringLiteral("=grid.sum(Amount)"));
    // The rename comes after the cell is compiled, and the sink is then asked for the new name.
    cell->setVariableName(0, QStringLiteral("Total1"));
    ValueSink sink;
    // The amounts in the table add up to 4.0, so a result of 12.5 can only have come from the
    // sink.
    sink.values.insert(QStringLiteral("Total1"), 12.5);
    cell->parser()->setValueSink(&sink);
    EXPECT_DOUBLE_EQ(valueOf(*cell), 12.5);
}

// The cells in this test are one and the same header cell, so the order of the steps matters: the
// last check depends on the type left behind by the step before it.
TEST_F(ExpandRowTest, PlainTextsPartCallsAndErrors)
{
    const auto grid = gridOver({itemTable(model).openView(QString())});
    // A text without a leading equals sign is not compiled; the cell gets no parser and counts as
    // a string.
    TVQExpandRowFieldSetting *plain = prepared(*grid, QStringLiteral("Total"));
    EXPECT_EQ(plain->parser(), nullptr);
    EXPECT_TRUE(plain->isPlainText());
    EXPECT_EQ(plain->resultKind(), edtString);

    // Each preparation asks again: a cell that no longer holds a whole call clears the flag.
    prepared(*grid, QStringLiteral("=grid.sum(Amount)"));
    EXPECT_TRUE(tableSetting(*grid)->hasGridAggregates());
    // The call is now only part of the expression. It is still rewritten for the engine, giving
    // 4.0 + 1 = 5.0, but the table setting no longer reports grid aggregates.
    TVQExpandRowFieldSetting *part = prepared(*grid, QStringLiteral("=grid.sum(Amount) + 1"));
    EXPECT_FALSE(tableSetting(*grid)->hasGridAggregates());
    EXPECT_EQ(part->parser()->text(), QStringLiteral("sum(Item.Amount[isNull(ParentID)]) + 1"));
    EXPECT_DOUBLE_EQ(valueOf(*part), 5.0);

    TVQExpandRowFieldSetting *level = prepared(*grid, QStringLiteral("=@Level + 1"));
    EXPECT_EQ(level->resultKind(), edtFloat);

    // Errors are swallowed; the cell keeps its parser and the type it had.
    TVQExpandRowFieldSetting *broken = prepared(*grid, QStringLiteral("=grid.sum(Nope)"));
    // The field does not exist, so compiling fails. The edtFloat checked next is what the @Level
    // text left in the cell.
    EXPECT_NE(broken->parser(), nullptr);
    EXPECT_EQ(broken->resultKind(), edtFloat);
}

} // namespace
