/*
 * Checks what a grid setting or a record grid setting builds when it leaves the update state, and
 * what it drops on going back. Tests write texts into cells, columns, titles and filter rows and
 * then call setUpdating(false), which compiles them into parsers or throws a TVQException. Calling
 * setUpdating(true) discards those parsers so that texts and bindings can be changed and prepared
 * again. Table grids come from GridDocumentTest, and RecordCellTest adds a record grid bound to
 * the first item of the same model.
 */
#include "GridFixture.h"

#include "CTVQExtPropDefs.h"
#include "TVQCaptionRows.h"
#include "TVQColSettings.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQExpandRowFieldSettings.h"
#include "TVQFieldSettings.h"
#include "TVQGridRules.h"
#include "TVQRecordFieldSettings.h"
#include "TVQRecordGridSetting.h"
#include "TVQRecordSettings.h"
#include "TVQView.h"
#include "XKQFilterRows.h"
#include "XKQTitleRows.h"

#include <gtest/gtest.h>

using namespace gridfixture;
using namespace tvq;

namespace {

// The model is a member, so a test's changes to it do not reach the next test. Grids made here are
// still in the update state, and a test has to end that state itself to get parsers.
class GridDocumentTest : public ::testing::Test
{
protected:
    std::unique_ptr<TVQGridSetting> grid(int columns = 3)
    {
        return gridOver({itemTable(model).openView(QString())}, columns);
    }
    static TVQFieldSetting *cell(const TVQGridSetting &grid, int column)
    {
        // The cast gives null for a cell that is only of the base kind, which the first test
        // relies on.
        return dynamic_cast<TVQFieldSetting *>(tableSetting(grid)->fieldSetting(column));
    }

    TVQModel model = itemModel();
};

// The lists hand out their items as base types, so a dynamic_cast that succeeds shows that the
// list created the derived kind.
TEST_F(GridDocumentTest, EveryPartIsOfTheFrameworksKind)
{
    const auto g = grid();
    TVQTableSetting *table = tableSetting(*g);
    ASSERT_NE(table, nullptr);
    // Header, total and filter rows have to be added before their cells can be checked; the title
    // row is there without that.
    table->insertHeaderRow(-1);
    table->insertTotalRow(-1);
    g->filterRows()->setFilterRowCount(1);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NE(dynamic_cast<TVQColSetting *>(g->colSettings()->item(c)), nullptr);
        EXPECT_NE(cell(*g, c), nullptr);
        EXPECT_NE(dynamic_cast<TVQTitleCell *>(g->titleRows()->item(0)->cell(c)), nullptr);
        EXPECT_NE(dynamic_cast<TVQFilterCell *>(g->filterRows()->item(0)->cell(c)), nullptr);
        EXPECT_NE(dynamic_cast<TVQHeaderRowFieldSetting *>(table->headerRow(0)->cell(c)), nullptr);
        EXPECT_NE(dynamic_cast<TVQTotalRowFieldSetting *>(table->totalRow(0)->cell(c)), nullptr);
    }
    EXPECT_NE(dynamic_cast<TVQTitleRows *>(g->titleRows()), nullptr);
    EXPECT_NE(dynamic_cast<TVQGridRules *>(table->rules()), nullptr);
    EXPECT_NE(dynamic_cast<TVQFieldSettings *>(table->fieldSettings()), nullptr);
    // The loop takes the rule types to be the numbers from 0 up to gridRuleTypeCount, and
    // ruleType() has to return the number the rule was inserted with.
    for (int type = 0; type < gridRuleTypeCount; ++type) {
        XKQGridRule *rule = table->rules()->insertRule(-1, type);
        EXPECT_NE(dynamic_cast<TVQGridRule *>(rule), nullptr) << type;
        EXPECT_EQ(rule->ruleType(), type);
    }
    // A clone builds its parts anew, so its kind and that of its property list are checked
    // separately. The caller owns the copy.
    std::unique_ptr<XKQTableSetting> copy(table->clone());
    EXPECT_NE(dynamic_cast<TVQTableSetting *>(copy.get()), nullptr);
    EXPECT_NE(dynamic_cast<CTVQExtPropDefs *>(table->extPropDefs()), nullptr);
    EXPECT_NE(dynamic_cast<CTVQExtPropDefs *>(copy->extPropDefs()), nullptr);
}

// The record setting list's first item is made after the list is complete, so it is the
// framework's kind too and its cells get a table.
TEST_F(GridDocumentTest, EveryRecordSettingIsOfTheFrameworksKind)
{
    std::unique_ptr<TVQRecordGridSetting> record(newTVQRecordGridSetting());
    record->recordSettings()->insertRecordSetting(-1);
    for (int i = 0; i < record->recordSettings()->count(); ++i) {
        auto *setting = dynamic_cast<TVQRecordSetting *>(record->recordSettings()->item(i));
        ASSERT_NE(setting, nullptr) << i;
        EXPECT_NE(dynamic_cast<TVQRecordGridRules *>(setting->rules()), nullptr);
    }
    // Without this check the loop below would pass on an empty list.
    ASSERT_GT(record->fieldSettings()->count(), 0);
    for (int i = 0; i < record->fieldSettings()->count(); ++i)
        EXPECT_NE(dynamic_cast<TVQRecordFieldSetting *>(record->fieldSettings()->item(i)), nullptr);
    // There is one field setting for each cell of the grid, rows times columns.
    EXPECT_EQ(record->fieldSettings()->count(), record->rowCount() * record->colCount());

    auto *first = dynamic_cast<TVQRecordSetting *>(record->recordSettings()->item(0));
    // The record gives the cell its table. Amount is a double field there, so Amount * 2 is
    // expected to be a float.
    first->setRecord(itemTable(model).record(0));
    auto *cell = dynamic_cast<TVQRecordFieldSetting *>(record->cellFieldSetting(0, 0));
    cell->setDisplayExpr(QStringLiteral("=Amount * 2"));
    record->setUpdating(false);
    ASSERT_NE(cell->displayParser(), nullptr);
    EXPECT_EQ(cell->displayDataType(), edtFloat);
}

TEST_F(GridDocumentTest, ColumnsWithTheSameConditionShareOneParser)
{
    const auto g = grid(5);
    // Columns 1 and 2 differ only in the equals sign and in letter case, so they share a parser.
    // Column 4 needs its own, and the empty texts of columns 0 and 3 need none, which makes two
    // parsers for five columns.
    const char *conditions[] = {"", "=@ColNo > 1", "@colno > 1", "", "=@ColNo = 4"};
    for (int c = 0; c < 5; ++c)
        g->colSettings()->item(c)->setVisibleCondition(QLatin1String(conditions[c]));
    g->setUpdating(false);
    auto *columns = dynamic_cast<TVQColSettings *>(g->colSettings());
    ASSERT_EQ(columns->conditionParserCount(), 2);
    const auto column = [&](int c) { return dynamic_cast<TVQColSetting *>(columns->item(c)); };
    EXPECT_EQ(column(1)->conditionParser(), column(2)->conditionParser());
    EXPECT_NE(column(1)->conditionParser(), column(4)->conditionParser());
    EXPECT_EQ(column(0)->conditionParser(), nullptr);
    EXPECT_EQ(column(3)->conditionParser(), nullptr);

    ValueSink sink;
    // The sink goes on the parser shared by columns 1 and 2. Column 4 has another parser without a
    // sink, which is why its condition finds no value further down.
    column(1)->conditionParser()->setValueSink(&sink);
    // The argument is what @ColNo answers: 0 > 1 hides the column and 2 > 1 shows it.
    column(1)->refreshVisible(0);
    EXPECT_FALSE(column(1)->isShown());
    column(1)->refreshVisible(2);
    EXPECT_TRUE(column(1)->isShown());
    // By the condition, -1 > 1 would hide the column. It remains shown, so a negative number is
    // not decided by the condition.
    column(1)->refreshVisible(-1);
    EXPECT_TRUE(column(1)->isShown());
    // Without a value the condition is null: hidden.
    column(4)->refreshVisible(4);
    EXPECT_FALSE(column(4)->isShown());

    g->setUpdating(true);
    // Returning to the update state drops the shared parsers, so the parser pointers compared
    // above must not be used after this point.
    EXPECT_EQ(columns->conditionParserCount(), 0);
}

// Of the two columns the first is frozen, so hiding the second leaves nothing to show beyond the
// frozen part.
TEST_F(GridDocumentTest, AGridWithoutAShownColumnBeyondTheFrozenOnesIsRefused)
{
    const auto g = grid(2);
    g->colSettings()->item(1)->setVisible(false);
    try {
        g->setUpdating(false);
        // Reached only when no exception was thrown, so a grid that prepares fails the test.
        ADD_FAILURE() << "prepared";
    } catch (const TVQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Non Fixed Column to Display"));
    }
}

// An empty display expression shows the edit field, a leading equals sign starts an expression,
// and other text is a plain label without a parser. After the equals sign, & or # may stand before
// a field name and is left out of the compiled text.
TEST_F(GridDocumentTest, DisplayCases)
{
    struct Case
    {
        const char *editField;
        const char *display;
        const char *compiled; // the parser's text; "" none, "!" a refusal
        const char *message;
        bool showsField;
        int type;
    };
    // The & form is accepted for the enumeration Kind, which then shows its integer, but refused
    // for the string field Name. Spaces around an expression are trimmed: "= Amount * 2 " becomes
    // "Amount * 2", and since that is a calculation it does not count as a plain field.
    const Case cases[] = {
        {"Name", "", "Name", "", true, edtString},
        {"", "=Amount", "Amount", "", true, edtFloat},
        {"", "=&Kind", "Kind", "", true, edtInteger},
        {"", "=#Name", "Name", "", true, edtString},
        {"", "= Amount * 2 ", "Amount * 2", "", false, edtFloat},
        {"", "=Name + 'x'", "Name + 'x'", "", false, edtString},
        {"", "=&Name", "!", "Table [Item] has illegal field name [Name]", false, 0},
        {"", "=", "!", "Invalid Display Expression[=] of Table[Item]", false, 0},
        {"", "=&", "!", "Invalid Display Expression[=&] of Table[Item]", false, 0},
        {"", "=#", "!", "Invalid Display Expression[=#] of Table[Item]", false, 0},
        {"", "Plain label", "", "", false, edtString},
        // Does not compile: the parser stays and the result type is unknown.
        {"", "=Amount +", "Amount +", "", false, 0},
    };
    for (const Case &c : cases) {
        // A new grid for each case keeps a refused preparation from affecting the next one.
        const auto g = grid();
        TVQFieldSetting *fs = cell(*g, 1);
        fs->setEditFieldName(QLatin1String(c.editField));
        fs->setDisplayExpr(QLatin1String(c.display));
        if (QByteArray(c.compiled) == "!") {
            try {
                g->setUpdating(false);
                ADD_FAILURE() << c.display;
            } catch (const TVQException &e) {
                EXPECT_EQ(e.message(), QLatin1String(c.message)) << c.display;
            }
            continue;
        }
        g->setUpdating(false);
        // A missing parser is compared as an empty text, so the label case expects "" here.
        EXPECT_EQ(fs->displayParser() ? fs->displayParser()->text() : QString(),
                  QLatin1String(c.compiled))
            << c.display;
        EXPECT_EQ(fs->isPlainField(), c.showsField) << c.display;
        // Provider types are folded into value types first, so a field the engine offers as a
        // provider still matches the type in the table.
        EXPECT_EQ(valueTypeOf(fs->displayDataType()), c.type) << c.display;
        EXPECT_FALSE(fs->isLabel()) << "only record cells keep the label mark";
    }
}

// The display type is known only after preparation, so asking earlier throws. The two kinds of
// grid use different messages, and both are compared word for word.
TEST_F(GridDocumentTest, DisplayDataTypeIsRefusedWhileUpdating)
{
    const auto g = grid();
    try {
        cell(*g, 1)->displayDataType();
        ADD_FAILURE();
    } catch (const TVQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("This Operation Can Only Be Used in Running Status"));
    }
    // A new record grid setting also starts in the update state, so nothing has to be switched
    // before the call.
    std::unique_ptr<TVQRecordGridSetting> record(newTVQRecordGridSetting());
    try {
        dynamic_cast<TVQRecordFieldSetting *>(record->cellFieldSetting(0, 0))->displayDataType();
        ADD_FAILURE();
    } catch (const TVQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TVQGridSetting_SNeedRunState"));
    }
}

// A save rule is written without a leading equals sign. Unlike a display expression that does not
// compile, which keeps its parser with an unknown type, a broken save rule stops the preparation.
TEST_F(GridDocumentTest, SaveRulesCompileAndTheirErrorsPropagate)
{
    const auto g = grid();
    cell(*g, 1)->setEditFieldName(QStringLiteral("Name"));
    cell(*g, 1)->setSaveRule(QStringLiteral("@EditText <> ''"));
    g->setUpdating(false);
    ASSERT_NE(cell(*g, 1)->saveRuleParser(), nullptr);
    EXPECT_EQ(cell(*g, 1)->saveRuleParser()->expression().resultDataType(), edtBoolean);
    // Going back to the update state drops the display parser as well as the save rule's.
    g->setUpdating(true);
    EXPECT_EQ(cell(*g, 1)->saveRuleParser(), nullptr);
    EXPECT_EQ(cell(*g, 1)->displayParser(), nullptr);

    // The right operand is missing, so compiling fails and the exception has to leave setUpdating.
    cell(*g, 1)->setSaveRule(QStringLiteral("@EditText <>"));
    EXPECT_THROW(g->setUpdating(false), TVQException);
}

// A column read through the alternate binding has no table until one is bound: its look-ups
// answer null instead of failing.
TEST_F(GridDocumentTest, AnAlternateColumnWithoutATableAnswersNull)
{
    const auto g = grid();
    // From here the column ignores the view that gridOver bound to the table setting.
    dynamic_cast<TVQColSetting *>(g->colSettings()->item(1))->setUsesAlternateBinding(true);
    TVQFieldSetting *fs = cell(*g, 1);
    fs->setDisplayExpr(QStringLiteral("=Name"));
    EXPECT_TRUE(fs->table().isEmpty());
    // The table schema is still there without a table, yet the look-ups by field name answer
    // empty.
    EXPECT_FALSE(fs->tableSchema().isEmpty());
    EXPECT_TRUE(fs->fieldSchemaFor(QStringLiteral("Name")).isEmpty());
    EXPECT_TRUE(fs->displayFieldSchema().isEmpty());
    EXPECT_FALSE(fs->hasField(QStringLiteral("Name")));

    // The table Other has an Amount but no Name. Finding the first and not the second shows that
    // look-ups go to the alternate table, since Item has both.
    tableSetting(*g)->setAlternateView(otherTable(model).openView(QString()));
    EXPECT_EQ(fs->fieldSchemaFor(QStringLiteral("&Amount")).fieldName(), QStringLiteral("Amount"));
    EXPECT_TRUE(fs->fieldSchemaFor(QStringLiteral("Name")).isEmpty());
}

// The grid stays in the update state throughout, so none of these look-ups depend on preparation.
TEST_F(GridDocumentTest, FieldLookUps)
{
    const auto g = grid();
    TVQFieldSetting *fs = cell(*g, 1);
    EXPECT_EQ(fs->fieldSchemaFor(QStringLiteral("#Name")).fieldName(), QStringLiteral("Name"));
    // A dotted name follows the foreign key: ParentID leads to Item, and Amount is looked up
    // there. A calculation such as Amount + 1 is no field name and answers empty.
    EXPECT_EQ(fs->fieldSchemaFor(QStringLiteral("ParentID.Amount")).fieldName(),
              QStringLiteral("Amount"));
    EXPECT_TRUE(fs->fieldSchemaFor(QStringLiteral("Amount + 1")).isEmpty());
    EXPECT_TRUE(fs->fieldSchemaFor(QString()).isEmpty());
    // The enumeration, the expression field and the date-time field count as look-up displays; the
    // string, the double and an unknown name do not.
    for (const char *lookup : {"Kind", "Formula", "Born"})
        EXPECT_TRUE(fs->isLookupDisplayField(QLatin1String(lookup))) << lookup;
    for (const char *plain : {"Name", "Amount", "Nope"})
        EXPECT_FALSE(fs->isLookupDisplayField(QLatin1String(plain))) << plain;
    fs->setEditFieldName(QStringLiteral("Amount"));
    EXPECT_EQ(fs->editFieldSchema().fieldName(), QStringLiteral("Amount"));
}

TEST_F(GridDocumentTest, TableSettingsWithoutADataTableArePreparedLater)
{
    const auto g = gridOver({itemTable(model).openView(QString())});
    // The empty view replaces the one bound by gridOver, so the table setting names a table but
    // has no data.
    tableSetting(*g)->setDataView(TVQView());
    cell(*g, 1)->setDisplayExpr(QStringLiteral("=Amount"));
    tableSetting(*g)->insertHeaderRow(-1)->cell(1)->setValue(QStringLiteral("=1 + 1"));
    g->setUpdating(false);
    EXPECT_EQ(cell(*g, 1)->displayParser(), nullptr);
    auto *header =
        dynamic_cast<TVQExpandRowFieldSetting *>(tableSetting(*g)->headerRow(0)->cell(1));
    // Asking for the header cells explicitly does not help either: even =1 + 1, which needs no
    // field, gets no parser while the table is missing.
    g->prepareExpandRowCells();
    EXPECT_EQ(header->parser(), nullptr);

    // The view is bound in the update state, and the preparation that follows compiles the texts
    // skipped before. They do not have to be set again, and the header cell is still the same
    // object.
    g->setUpdating(true);
    tableSetting(*g)->setDataView(itemTable(model).openView(QString()));
    g->setUpdating(false);
    EXPECT_NE(cell(*g, 1)->displayParser(), nullptr);
    EXPECT_NE(header->parser(), nullptr);
}

TEST_F(GridDocumentTest, CaptionExpressionsCompile)
{
    const auto g = grid();
    g->filterRows()->setFilterRowCount(1);
    auto *titles = dynamic_cast<TVQTitleRows *>(g->titleRows());
    // Title captions find their field names in the view set here; the filter rows get no such
    // view.
    titles->setView(itemTable(model).openView(QString()));
    titles->item(0)->cell(1)->setCaption(QStringLiteral("= Name + '!'"));
    titles->item(0)->cell(2)->setCaption(QStringLiteral("Plain"));
    // @ColNo is a grid variable and not a field, so it compiles without a table.
    g->filterRows()->item(0)->cell(1)->setCaption(QStringLiteral("=@ColNo"));
    g->setUpdating(false);
    const auto title = [&](int c) {
        return dynamic_cast<TVQTitleCell *>(titles->item(0)->cell(c));
    };
    ASSERT_NE(title(1)->captionParser(), nullptr);
    EXPECT_EQ(title(1)->captionParser()->text(), QStringLiteral("Name + '!'"));
    // Without a leading equals sign a caption is plain text and gets no parser.
    EXPECT_EQ(title(2)->captionParser(), nullptr);
    EXPECT_NE(dynamic_cast<TVQFilterCell *>(g->filterRows()->item(0)->cell(1))->captionParser(),
              nullptr);
    g->setUpdating(true);
    EXPECT_EQ(title(1)->captionParser(), nullptr);

    // A filter caption has no table: field names are refused.
    g->filterRows()->item(0)->cell(2)->setCaption(QStringLiteral("=Name"));
    EXPECT_THROW(g->setUpdating(false), TVQException);
}

// Adds a record grid to the base fixture. The base class is constructed first, so the model
// already has its records when the constructor binds one.
class RecordCellTest : public GridDocumentTest
{
protected:
    RecordCellTest()
    {
        record->recordSettings()->insertRecordSetting(-1);
        // Only the first record setting gets a record, item A.
        recordSetting(0)->setRecord(itemTable(model).record(0));
    }
    TVQRecordSetting *recordSetting(int i) const
    {
        return dynamic_cast<TVQRecordSetting *>(record->recordSettings()->item(i));
    }
    TVQRecordFieldSetting *recordCell(int row, int column) const
    {
        return dynamic_cast<TVQRecordFieldSetting *>(record->cellFieldSetting(row, column));
    }

    std::unique_ptr<TVQRecordGridSetting> record{newTVQRecordGridSetting()};
};

// The label mark belongs to the prepared state: it is set for a text without an equals sign and
// cleared again together with the parsers.
TEST_F(RecordCellTest, APlainTextIsALabelUntilUnprepared)
{
    recordCell(0, 0)->setDisplayExpr(QStringLiteral("Caption:"));
    recordCell(0, 1)->setDisplayExpr(QStringLiteral("=Name"));
    record->setUpdating(false);
    EXPECT_TRUE(recordCell(0, 0)->isLabel());
    EXPECT_FALSE(recordCell(0, 1)->isLabel());
    EXPECT_TRUE(recordCell(0, 1)->isPlainField());
    record->setUpdating(true);
    EXPECT_FALSE(recordCell(0, 0)->isLabel());
    EXPECT_EQ(recordCell(0, 1)->displayParser(), nullptr);
}

TEST_F(RecordCellTest, ACellNamingNoRecordSettingHasNoTable)
{
    TVQRecordFieldSetting *cell = recordCell(1, 1);
    // No record setting answers to 7, so the cell has no table. Its display expression and save
    // rule are skipped without an error, although the rule names no field.
    cell->setDataSourceId(7);
    cell->setDisplayExpr(QStringLiteral("=Amount"));
    cell->setSaveRule(QStringLiteral("@EditText <> ''"));
    cell->setVisibleCondition(QStringLiteral("=@ColNo > 0"));
    record->setUpdating(false);
    EXPECT_TRUE(cell->table().isEmpty());
    EXPECT_EQ(cell->displayParser(), nullptr);
    EXPECT_EQ(cell->saveRuleParser(), nullptr);
    // The visible condition is still compiled, with an empty table, since @ColNo needs none.
    ASSERT_NE(cell->visibleParser(), nullptr);
    EXPECT_TRUE(cell->visibleParser()->table().isEmpty());
    record->setUpdating(true);
    EXPECT_EQ(cell->visibleParser(), nullptr);
}

// The same invalid condition is prepared twice, first with the setting on and then with it off.
TEST_F(RecordCellTest, InvalidCellsAreSkippedOnlyWhenTheSettingSaysSo)
{
    recordCell(0, 0)->setVisibleCondition(QStringLiteral("=Nope > 1"));
    recordCell(0, 1)->setVisibleCondition(QStringLiteral("=Amount > 1"));
    record->setIgnoreInvalidCell(true);
    record->setUpdating(false);
    // The unknown field leaves this cell without a parser, and the valid cell beside it is
    // prepared all the same.
    EXPECT_EQ(recordCell(0, 0)->visibleParser(), nullptr);
    EXPECT_NE(recordCell(0, 1)->visibleParser(), nullptr);
    record->setUpdating(true);
    // The cells keep their texts, so only this switch makes the next preparation throw.
    record->setIgnoreInvalidCell(false);
    EXPECT_THROW(record->setUpdating(false), TVQException);
}

} // namespace
