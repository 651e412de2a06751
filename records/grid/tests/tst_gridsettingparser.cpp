/*
 * Compiles short expressions with the grid's setting parsers and checks how the variable names in
 * them are resolved, typed and given values. During compilation the engine asks the parser about a
 * name, and the parser answers with an id and a data type; evaluation then takes a row and a
 * column, and the values come from the parser, from a sink or from a record. The tests therefore
 * compile before they evaluate, or put the type query to the parser directly for plain field
 * names. Two derived parsers add names of their own for save rules and expand rows. The last test
 * covers turning failing status codes into exceptions.
 */
#include "GridFixture.h"

#include "JXPEngine.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQExprListTypes.h"
#include "TVQFieldSchemas.h"
#include "TVQGridSettingExpandRowParser.h"
#include "TVQGridSettingSaveRuleParser.h"

#include <gtest/gtest.h>

using namespace gridfixture;
using namespace tvq;

namespace {

// Types every variable as a string, so that a parse hands out a real variable node.
class AnyTextSink : public JXPParserDelegate
{
public:
    void queryVarDataType(const JXPVarNode &, int &dataType) override { dataType = edtString; }
};

// A variable node of the engine under the given name, for asking a parser directly: the
// engine resolves plain field names itself and never asks about them.
JXPVarNode nodeNamed(const QString &name)
{
    static AnyTextSink sink;
    const JXPExpression expression = createGridExpression(testmodel::engine().expressionEngine());
    // The "&" name makes the engine consult the sink, which is what yields a node to work with;
    // the name itself is replaced below.
    expression.parse(QStringLiteral("&x"), sink.unknown());
    JXPVarNode node = expression.variable(0);
    node.setVarName(name);
    // Starting from id 0 means that a negative id seen by a test was written by the parser under
    // test.
    node.setVarId(0);
    return node;
}

class GridSettingParserTest : public ::testing::Test
{
protected:
    // Looks the position up in the table's own schema, so the expected ids below do not depend on
    // the order in which the fixture declares its fields.
    int fieldIndex(const char *name) const
    {
        return itemTable(model).tableSchema().fieldSchemas().indexOf(QLatin1String(name));
    }

    TVQModel model = itemModel();
};

TEST_F(GridSettingParserTest, PseudoVariablesResolveInAnyCase)
{
    struct Case
    {
        const char *name;
        int id;
        int type;
    };
    const Case cases[] = {{"@level", -2, edtInteger},     {"@ROWNO", -3, edtInteger},
                          {"@OrderNo", -4, edtInteger},   {"@isroot", -5, edtBoolean},
                          {"@IsLeaf", -6, edtBoolean},    {"@IsTotal", -7, edtBoolean},
                          {"@ISLABEL", -8, edtBoolean},   {"@CurrentRowNo", -9, edtInteger},
                          {"@cellvalue", -10, edtString}, {"@RecNo", -11, edtInteger},
                          {"@colno", -12, edtInteger}};
    // The empty table shows that these names need no schema: ids and types must be the same with
    // and without one.
    for (const TVQTable &table : {itemTable(model), TVQTable()}) {
        for (const Case &c : cases) {
            TVQGridSettingParser parser(nullptr, QLatin1String(c.name), table);
            parser.compile();
            const JXPVarNode node = parser.expression().variable(0);
            EXPECT_EQ(node.varId(), c.id) << c.name;
            EXPECT_EQ(node.dataType(), c.type) << c.name;
            // A pseudo variable is resolved without entering the parser's variable list, unlike
            // the field names in the next test, which each take one entry.
            EXPECT_EQ(parser.variableCount(), 0) << c.name;
        }
    }
}

TEST_F(GridSettingParserTest, FieldVariablesAreTypedByTheirField)
{
    struct Case
    {
        const char *name;
        int id; // -99: the index of the field named after the prefix
        int type;
    };
    // A bare name gets the provider type that matches its field, while a leading "&" or "#" makes
    // the result plain text: "Amount" is a float provider but "#Amount" is a string. A name that
    // matches no field directly, such as "&Nope" or the dotted "ParentID.Name", still becomes a
    // string, with id -1.
    const Case cases[] = {
        {"Name", -99, edtStringProvider},  {"Note", -99, edtStringProvider},
        {"Kind", -99, edtIntegerProvider}, {"Amount", -99, edtFloatProvider},
        {"Done", -99, edtBooleanProvider}, {"Born", -99, edtDateTimeProvider},
        {"Big", -99, edtInt64Provider},    {"Huge", -99, edtInt64Provider},
        {"Key", -99, edtGUIDProvider},     {"Data", -99, edtBlobProvider},
        {"&Name", -99, edtString},         {"#Amount", -99, edtString},
        {"&Nope", -1, edtString},          {"ParentID.Name", -1, edtString},
    };
    for (const Case &c : cases) {
        TVQGridSettingParser parser(nullptr, QString(), itemTable(model));
        const JXPVarNode node = nodeNamed(QLatin1String(c.name));
        int type = 0;
        parser.queryVarDataType(node, type);
        // Strips one leading mark, so "#Amount" is looked up as "Amount"; the anchor leaves the
        // rest of the name alone.
        const QString field = QString::fromLatin1(c.name).remove(QRegExp(QStringLiteral("^[&#]")));
        EXPECT_EQ(node.varId(), c.id == -99 ? fieldIndex(qPrintable(field)) : c.id) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        // The query itself records the name, even when no field was found, and keeps it as
        // written, with its mark.
        EXPECT_EQ(parser.variableCount(), 1) << c.name;
        EXPECT_EQ(parser.variableName(0), QLatin1String(c.name));
    }
}

TEST_F(GridSettingParserTest, NamesNothingResolvesAreRefusedWithTheirName)
{
    for (const TVQTable &table : {itemTable(model), TVQTable()}) {
        TVQGridSettingParser parser(nullptr, QStringLiteral("Nope + 1"), table);
        try {
            parser.compile();
            // Reached only when compile() returns normally, so a missing exception fails the test
            // instead of passing silently.
            ADD_FAILURE() << "compiled";
        } catch (const TVQException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid var code [Nope]."));
            EXPECT_EQ(e.code(), -1);
        }
    }
    // A display-text name compiles against the table.
    TVQGridSettingParser display(nullptr, QStringLiteral("&Name"), itemTable(model));
    display.compile();
    EXPECT_EQ(display.expression().variable(0).varId(), fieldIndex("Name"));
    EXPECT_EQ(display.expression().resultDataType(), edtString);
}

// A name the table has no field of takes the type of what it parses to there: the engine's
// own variables are accepted with the engine's type, and the engine reads their values.
TEST_F(GridSettingParserTest, EngineVariablesTakeTheEngineTypeAndValue)
{
    const TVQTable items = itemTable(model);
    const TVQRecord record = items.recordAt(1);
    struct Case
    {
        const char *name;
        int type;
        QVariant value;
    };
    // The expected values are read from the same record that is handed to evaluate(), and are
    // compared as text so that an integer and an unsigned 64-bit id can share one check.
    const Case cases[] = {{"@ID", edtInteger, record.id()},
                          {"@uniqueid", edtUInt64, qulonglong(record.uniqueId())}};
    for (const Case &c : cases) {
        TVQGridSettingParser parser(nullptr, QLatin1String(c.name), items);
        parser.compile();
        const JXPVarNode node = parser.expression().variable(0);
        // Id -1 says that the parser has no field or pseudo variable for the name, yet the node
        // carries a type, which is what lets the expression compile.
        EXPECT_EQ(node.varId(), -1) << c.name;
        EXPECT_EQ(node.dataType(), c.type) << c.name;
        EXPECT_EQ(parser.variableName(0), QLatin1String(c.name));
        parser.evaluate(rowOf(2), 0, record);
        EXPECT_EQ(parser.expression().resultValue().asString(), c.value.toString()) << c.name;
    }
}

TEST_F(GridSettingParserTest, NestedTableFieldsShowAsText)
{
    // Builds a separate model with a nested table field. The table is added in design mode, and
    // the model is in operating mode by the time the parser looks at it.
    TVQModel nested = testmodel::engine().createModel(false);
    nested.setMode(mmDesign);
    testmodel::addTable(nested, QStringLiteral("Part"),
                        {{"ID", fkPrimaryKey, dtLongInt}, {"Pieces", fkNestedTable, dtTable}});
    nested.setMode(mmOperating);
    TVQGridSettingParser parser(nullptr, QString(),
                                nested.tableByName(QStringLiteral("DB"), QStringLiteral("Part")));
    const JXPVarNode node = nodeNamed(QStringLiteral("Pieces"));
    int type = 0;
    parser.queryVarDataType(node, type);
    // A nested table field gets this fixed id in place of its index in the schema, so code that
    // uses ids as field indexes must treat it separately.
    EXPECT_EQ(node.varId(), -100);
    EXPECT_EQ(type, edtString);
}

// A failing row must not show the value of the row before it.
TEST_F(GridSettingParserTest, AFailedEvaluationLeavesAnInvalidResultAndTheOuterContext)
{
    TVQGridSettingParser parser(nullptr, QStringLiteral("&Name"), itemTable(model));
    parser.compile();
    ValueSink sink;
    sink.values.insert(QStringLiteral("&Name"), QStringLiteral("first row"));
    // The sink can answer for row 1 and fails for row 2, so both outcomes come from one compiled
    // parser.
    sink.failingRows << rowOf(2);
    parser.setValueSink(&sink);

    // The successful row goes first on purpose: it leaves a value behind that the failing row
    // could wrongly show.
    parser.evaluate(rowOf(1), 4);
    EXPECT_EQ(parser.expression().resultValue().asString(), QStringLiteral("first row"));
    EXPECT_FALSE(parser.expression().resultValue().isInvalid());

    // The failure does not escape as an exception; it is visible only as an invalid result.
    parser.evaluate(rowOf(2), 5);
    EXPECT_TRUE(parser.expression().resultValue().isInvalid());
    // No evaluation encloses this one, so the context restored after the failure is the idle one:
    // a null row and column -1.
    EXPECT_EQ(parser.row(), nullptr);
    EXPECT_EQ(parser.colNo(), -1);
}

TEST_F(GridSettingParserTest, NestedEvaluationsKeepTheOuterRowAndColumn)
{
    TVQGridSettingParser inner(nullptr, QStringLiteral("@ColNo"), TVQTable());
    TVQGridSettingParser outer(nullptr, QStringLiteral("@RowNo + @ColNo"), TVQTable());
    inner.compile();
    outer.compile();
    ValueSink sink;
    QList<int> seen;
    // Both parsers report to this sink, so evaluating the inner one calls back in here. The size
    // check is true for the first query alone, which stops the recursion after one level.
    sink.onQuery = [&](const JXPVarNode &) {
        seen << outer.colNo();
        if (seen.size() == 1)
            inner.evaluate(rowOf(9), 9);
        seen << outer.colNo();
    };
    inner.setValueSink(&sink);
    outer.setValueSink(&sink);
    outer.evaluate(rowOf(3), 4);
    // Row 3 plus column 4 gives 7. If the inner evaluation left its column 9 behind in the outer
    // parser, the sum would be 12.
    EXPECT_EQ(outer.expression().resultValue().asInteger(), 7);
    EXPECT_EQ(seen.mid(0, 2), (QList<int>{4, 4}));
    EXPECT_EQ(outer.colNo(), -1);
}

TEST_F(GridSettingParserTest, ARenamedVariableReachesTheSinkUnderItsNewName)
{
    TVQGridSettingParser parser(nullptr, QStringLiteral("&Name"), itemTable(model));
    parser.compile();
    // The rename comes after compile(), so the expression is not parsed again. The sink holds no
    // value for "&Name", which means the expected text can only be found through the new name.
    parser.setVariableName(0, QStringLiteral("Replaced"));
    ValueSink sink;
    sink.values.insert(QStringLiteral("Replaced"), QStringLiteral("from the replacement"));
    parser.setValueSink(&sink);
    parser.evaluate(rowOf(1), 0);
    EXPECT_EQ(parser.variableName(0), QStringLiteral("Replaced"));
    EXPECT_EQ(parser.expression().resultValue().asString(), QStringLiteral("from the replacement"));
}

TEST_F(GridSettingParserTest, SaveRulesKnowTheEditedText)
{
    // The edited text belongs to no field, so it must resolve alike for two different tables and
    // for none.
    for (const TVQTable &table : {itemTable(model), otherTable(model), TVQTable()}) {
        TVQGridSettingSaveRuleParser parser(nullptr, QStringLiteral("@edittext = 'yes'"), table);
        parser.compile();
        EXPECT_EQ(parser.expression().variable(0).varId(), -50);
        for (const char *typed : {"yes", "no"}) {
            // The text is set between evaluations of one compiled expression; going from "yes" to
            // "no" shows that the result follows the latest text. No row is needed for it.
            parser.setEditText(QLatin1String(typed));
            parser.evaluate(nullptr, 0);
            // QByteArray compares the characters, where == on two char pointers would compare
            // addresses.
            EXPECT_EQ(parser.expression().resultValue().asBoolean(), QByteArray(typed) == "yes");
        }
    }
}

TEST_F(GridSettingParserTest, ExpandRowsLeaveLevelToTheEngineAndTypeAggregates)
{
    TVQGridSettingExpandRowParser level(nullptr, QStringLiteral("@Level + 1"), itemTable(model));
    level.compile();
    // The base parser would also list nothing here; what counts is that "@Level" compiles inside a
    // sum and takes no entry.
    EXPECT_EQ(level.variableCount(), 0);

    struct Case
    {
        const char *name;
        int type; // 0: left untyped, so the text is refused
    };
    // The name is made of a prefix, a field and a function, matched in any case. Sum, max and min
    // keep the field's type, as with Big giving a 64-bit integer; count is an integer whatever the
    // field; average is a float even for the text field Name; distinct gives a list of the field's
    // type. A blob such as Data can be counted but not summed, and an unknown field is refused
    // even for count.
    const Case cases[] = {
        {"GridTotalExpr_Amount_sum", edtFloat},
        {"GridTotalExpr_Amount_max", edtFloat},
        {"GridTotalExpr_Name_count", edtInteger},
        {"GridTotalExpr_Name_Average", edtFloat},
        {"GridTotalExpr_Name_distinct", edtStringList},
        {"GridTotalExpr_Amount_Distinct", edtFloatList},
        {"GridTotalExpr_Kind_distinct", edtIntegerList},
        {"gridtotalexpr_Done_min", edtBoolean},
        {"GridTotalExpr_Born_max", edtDateTime},
        {"GridTotalExpr_Big_sum", edtInt64},
        {"GridTotalExpr_Huge_distinct", edtInt64List},
        {"GridTotalExpr_Key_max", edtGUID},
        {"GridTotalExpr_Data_count", edtInteger},
        {"GridTotalExpr_Data_sum", 0},
        {"GridTotalExpr_Nope_count", 0},
    };
    for (const Case &c : cases) {
        TVQGridSettingExpandRowParser parser(nullptr, QLatin1String(c.name), itemTable(model));
        if (c.type == 0) {
            EXPECT_THROW(parser.compile(), TVQException) << c.name;
            continue;
        }
        parser.compile();
        EXPECT_EQ(parser.expression().resultDataType(), c.type) << c.name;
        EXPECT_EQ(parser.expression().variable(0).varId(), -1) << c.name;
        // An assertion that ends the test, because the next line reads entry 0 and must not do so
        // on an empty list.
        ASSERT_EQ(parser.variableCount(), 1) << c.name;
        // An aggregate takes a place in the variable list, but its entry is empty and its id is
        // -1, so code that walks the list has to expect empty entries.
        EXPECT_TRUE(parser.variable(0).isEmpty()) << c.name;
    }
}

// S_FALSE is a success code although it is not S_OK, so it must pass. A status without a wording
// of its own, here STG_E_MEDIUMFULL, is reported by its hexadecimal value. The exception's code is
// -1 in each case, so the message is what tells the failures apart.
TEST(CheckHResult, ReportsTheFailingStatusInTheSystemsWords)
{
    EXPECT_NO_THROW(checkHResult(S_OK));
    EXPECT_NO_THROW(checkHResult(S_FALSE));
    const struct
    {
        HRESULT code;
        const char *message;
    } cases[] = {{E_FAIL, "Unspecified error"},
                 {E_OUTOFMEMORY, "Not enough memory to complete this operation"},
                 {E_INVALIDARG, "The parameter is incorrect"},
                 {E_NOINTERFACE, "No such interface supported"},
                 {STG_E_MEDIUMFULL, "The operation failed with status 0x80030070"}};
    for (const auto &c : cases) {
        try {
            checkHResult(c.code);
            ADD_FAILURE() << "passed " << c.message;
        } catch (const XKQException &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
            EXPECT_EQ(e.code(), -1) << c.message;
        }
    }
}

} // namespace
