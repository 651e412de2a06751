/*
 * Tests how the grid rules of a table setting are compiled, how they decide on a cell and which
 * rule wins. A rule may carry a record condition, evaluated with the row's values from the sink,
 * and a field condition about the cell and its field; both are compiled when the grid leaves the
 * update state. Tests therefore add rules first, call setUpdating(false), and only then ask
 * matches or findRule. The last tests cover the conversions of colours, alignments and font
 * styles, which need no grid.
 */
#include "GridFixture.h"

#include "TVQColSettings.h"
#include "TVQEnums.h"
#include "TVQExtPropDef.h"
#include "TVQExtPropDefs.h"
#include "TVQFieldSchemas.h"
#include "TVQFieldSettings.h"
#include "TVQGridRuleKinds.h"
#include "TVQGridRuleValues.h"
#include "TVQGridRules.h"
#include "TVQView.h"
#include "XKQTitleRows.h"

#include <gtest/gtest.h>

using namespace gridfixture;
using namespace tvq;

namespace {

class GridRuleTest : public ::testing::Test
{
protected:
    GridRuleTest()
    {
        // With two frozen columns, data column 0 is seen by conditions as @ColNo 2, which several
        // expected results below build on.
        g->setFixedCols(2);
        // Row 99 makes the sink throw and stands for a row whose values cannot be read.
        sink.failingRows << rowOf(99);
        // Row handles 0 to 2 now read the fields of records A, B and C.
        sink.rowTable = itemTable(model);
    }

    TVQGridRules *rules() const { return dynamic_cast<TVQGridRules *>(tableSetting(*g)->rules()); }
    // Rules are appended, so the order of the calls is the order in which findRule tries them. The
    // conditions are only texts until the grid is next prepared.
    TVQGridRule *addRule(XKQGridRuleType type, const char *recordCondition,
                         const char *fieldCondition = "")
    {
        auto *rule = dynamic_cast<TVQGridRule *>(rules()->insertRule(-1, type));
        rule->setRecordCondition(QLatin1String(recordCondition));
        rule->setFieldCondition(QLatin1String(fieldCondition));
        return rule;
    }
    XKQCustomFieldSetting *cell(int column) const { return tableSetting(*g)->fieldSetting(column); }
    TVQField nameOf(int record) const
    {
        // The field is taken by its position in the schema, so the tests do not depend on where
        // Name stands among the fields.
        return itemTable(model).record(record).field(
            itemTable(model).tableSchema().fieldSchemas().indexOf(QStringLiteral("Name")));
    }
    // Whether the rule matches data column 0 of each record, a row that fails last.
    QList<bool> decisions(TVQGridRule *rule)
    {
        QList<bool> result;
        for (int r = 0; r < 3; ++r) {
            result << rule->matches(&sink, cell(0), rowOf(r), 0, nameOf(r));
        }
        // The field passed is that of record 0, so a result that differs from the first one comes
        // from the failing row alone.
        result << rule->matches(&sink, cell(0), rowOf(99), 0, nameOf(0));
        return result;
    }

    TVQModel model = itemModel();
    // The initializer opens a view on the model, so the model has to be declared before this
    // member.
    std::unique_ptr<TVQGridSetting> g = gridOver({itemTable(model).openView(QString())}, 5);
    ValueSink sink;
};

TEST_F(GridRuleTest, RuleDecisions)
{
    // The last column tells a condition that was dropped from one that was kept and happened to
    // match.
    struct Case
    {
        const char *name;
        bool enabled;
        const char *recordCondition;
        const char *fieldCondition;
        // Records A (1.5), B (2.5), C (no amount), and A on a row the sink fails for.
        QList<bool> decisions;
        bool keepsRecordCondition;
    };
    // For Amount > 2, A fails with 1.5, B passes with 2.5, C's null does not count as true, and
    // the failing row is no match. The string field Name cannot serve as a condition and is
    // dropped, so that rule matches everywhere. In the last case only A is below 2, and data
    // column 0 plus two frozen columns gives ColNo 2.
    const Case cases[] = {
        {"disabled", false, "", "", {false, false, false, false}, false},
        {"no conditions", true, "", "", {true, true, true, true}, false},
        {"record condition", true, "Amount > 2", "", {false, true, false, false}, true},
        {"null result", true, "Done", "", {false, false, false, false}, true},
        {"invalid result", true, "@IsLeaf", "", {true, true, true, false}, true},
        {"string condition dropped", true, "Name", "", {true, true, true, true}, false},
        {"field condition",
         true,
         "",
         "FieldName = 'Name' and not IsNull",
         {true, true, true, true},
         false},
        {"both",
         true,
         "Amount < 2 and @RowNo < 50",
         "ColNo = 2",
         {true, false, false, false},
         true},
    };
    // @IsLeaf is neither a built-in name of the sink nor a field of the table, so it is answered
    // from the named values.
    sink.values.insert(QStringLiteral("@IsLeaf"), true);
    for (const Case &c : cases) {
        g->setUpdating(true);
        rules()->clear();
        TVQGridRule *rule = addRule(grtFont, c.recordCondition, c.fieldCondition);
        rule->setEnable(c.enabled);
        g->setUpdating(false);
        EXPECT_EQ(rule->recordConditionParser() != nullptr, c.keepsRecordCondition) << c.name;
        // A rule without a record condition matches the failing row too, because it has no need of
        // that row's values. With a record condition the sink's exception turns into no match and
        // does not reach the caller.
        EXPECT_EQ(decisions(rule), c.decisions) << c.name;
    }
}

// The rule reads the frozen column count when it decides, not the one it was made under.
TEST_F(GridRuleTest, FrozenColumnsAreReadAtMatchTime)
{
    // Data column 0 plus two frozen columns gives 2, which satisfies the condition.
    TVQGridRule *rule = addRule(grtBackColor, "@ColNo = 2");
    g->setUpdating(false);
    EXPECT_TRUE(rule->matches(&sink, cell(0), rowOf(0), 0, TVQField()));
    // The grid is not prepared again after this change. Data column 0 now counts as 0 and fails,
    // while data column 2 counts as 2 and matches.
    g->setFixedCols(0);
    EXPECT_FALSE(rule->matches(&sink, cell(0), rowOf(0), 0, TVQField()));
    EXPECT_TRUE(rule->matches(&sink, cell(2), rowOf(0), 2, TVQField()));
}

// Record A has 1.5, so the first font rule applies. C has no amount, so the search goes on to the
// second rule, which has no condition.
TEST_F(GridRuleTest, TheFirstMatchingRuleInTheFileWins)
{
    TVQGridRule *first = addRule(grtFont, "Amount > 0");
    TVQGridRule *second = addRule(grtFont, "");
    addRule(grtAlignment, "Amount > 100");
    g->setUpdating(false);
    const auto find = [&](XKQGridRuleType type, int record) {
        return rules()->findRule(type, &sink, cell(1), rowOf(record), 1, nameOf(record));
    };
    EXPECT_EQ(find(grtFont, 0), first);
    EXPECT_EQ(find(grtFont, 2), second);
    EXPECT_EQ(find(grtAlignment, 0), nullptr);
    // No merge rule was added, while the alignment rule above exists but does not match; both give
    // null.
    EXPECT_EQ(find(grtMerge, 0), nullptr);
    g->setUpdating(true);
    first->setEnable(false);
    g->setUpdating(false);
    // A disabled rule is passed over even though its condition holds, so the later one is found.
    EXPECT_EQ(find(grtFont, 0), second);
}

// The reject kinds share their framework base; an insert-child rule is an insert rule.
TEST_F(GridRuleTest, RejectRulesShareTheirBase)
{
    const XKQGridRuleType rejects[] = {grtRejectDelete, grtRejectInsert, grtRejectInsertChild,
                                       grtRejectMove, grtRejectLevel};
    TVQGridRule *insertChild = nullptr;
    for (const XKQGridRuleType type : rejects) {
        TVQGridRule *rule = addRule(type, "");
        if (type == grtRejectInsertChild)
            insertChild = rule;
        EXPECT_TRUE(dynamic_cast<TVQRejectRule *>(rule)) << type;
        EXPECT_TRUE(dynamic_cast<XKQRejectRule *>(rule)) << type;
        EXPECT_EQ(rule->ruleType(), type);
        // Apart from the insert kind itself, only the insert-child kind may pass as an insert
        // rule.
        EXPECT_EQ(bool(dynamic_cast<TVQRejectInsertRule *>(rule)),
                  type == grtRejectInsert || type == grtRejectInsertChild)
            << type;
    }
    // A font rule serves as the counterexample, showing that the cast does not succeed for just
    // any rule.
    EXPECT_FALSE(dynamic_cast<TVQRejectRule *>(addRule(grtFont, "")));
    g->setUpdating(false);
    // The plain insert rule comes earlier in the list and is of a class the insert-child rule
    // shares. It must not be returned, so the search has to go by rule type and not by class.
    EXPECT_EQ(rules()->findRule(grtRejectInsertChild, &sink, cell(0), rowOf(0), 0, nameOf(0)),
              insertChild);
}

// A kind of rule that decides for itself which rows it applies to.
class RowRule : public TVQFontRule
{
public:
    // XKQGridRule is a virtual base, so the most derived class has to pass it the owner itself.
    explicit RowRule(XKQCustomGridRules *owner)
        : XKQGridRule(owner)
        , TVQFontRule(owner)
    {}
    bool matches(TVQQueryGridVarValueEvent *, XKQCustomFieldSetting *, void *row, int,
                 const TVQField &) override
    {
        // The conditions, the sink and the field are ignored, so this kind can be told from a
        // plain font rule by its answers.
        return row == rowOf(1);
    }
};

class RowRules : public TVQGridRules
{
public:
    using TVQGridRules::TVQGridRules;
    // Inserting a rule of type grtFont goes through this function, which is how the list comes to
    // hold a RowRule.
    XKQGridRule *createFontRule() override { return new RowRule(this); }
};

TEST_F(GridRuleTest, TheListAsksAKindOfRuleThatDecidesForItself)
{
    RowRules list(tableSetting(*g));
    XKQGridRule *rule = list.insertRule(-1, grtFont);
    ASSERT_TRUE(dynamic_cast<RowRule *>(rule));
    g->setUpdating(false);
    // The rule has no conditions, so the inherited decision would match both rows. Null for row 0
    // shows that the list asked the overriding function.
    EXPECT_EQ(list.findRule(grtFont, &sink, cell(0), rowOf(0), 0, nameOf(0)), nullptr);
    EXPECT_EQ(list.findRule(grtFont, &sink, cell(0), rowOf(1), 0, nameOf(1)),
              dynamic_cast<TVQGridRule *>(rule));
}

// A refused condition must leave the rule without either parser, whichever of the two was at
// fault.
TEST_F(GridRuleTest, ConditionsThatDoNotFitAreRefused)
{
    struct Case
    {
        const char *recordCondition;
        const char *fieldCondition;
        const char *message; // "" the engine's own
    };
    // FieldKind alone compiles but is not boolean, so it gets the message about the data type. An
    // incomplete text and an unknown name share the other message.
    const Case cases[] = {
        {"", "FieldKind", "TVQGridSetting_SInvalidRuleFieldConditionDataType"},
        {"", "FieldKind =", "TVQGridSetting_SInvalidRuleFieldCondition"},
        {"", "Nope", "TVQGridSetting_SInvalidRuleFieldCondition"},
        {"Amount >", "", ""},
    };
    for (const Case &c : cases) {
        g->setUpdating(true);
        rules()->clear();
        TVQGridRule *rule = addRule(grtReadonly, c.recordCondition, c.fieldCondition);
        try {
            g->setUpdating(false);
            ADD_FAILURE() << c.fieldCondition << c.recordCondition;
        } catch (const TVQException &e) {
            // For a broken record condition the message is the engine's own and is not compared;
            // the code has to be -1 in either case.
            if (*c.message) {
                EXPECT_EQ(e.message(), QLatin1String(c.message));
            }
            EXPECT_EQ(e.code(), -1);
        }
        EXPECT_EQ(rule->recordConditionParser(), nullptr);
        EXPECT_EQ(rule->fieldConditionParser(), nullptr);
    }
}

TEST_F(GridRuleTest, RecordConditionsCountTheirVariables)
{
    TVQGridRule *none = addRule(grtFont, "");
    TVQGridRule *two = addRule(grtFont, "&Name = 'A' and #Amount <> ''");
    // Before preparation the count is 0 although the text is already set. Compiling finds two
    // variables, Name and Amount, each written with a prefix.
    EXPECT_EQ(two->conditionVarCount(), 0);
    g->setUpdating(false);
    EXPECT_EQ(none->conditionVarCount(), 0);
    EXPECT_EQ(two->conditionVarCount(), 2);
}

TEST_F(GridRuleTest, FieldConditionPropertiesWithAndWithoutAField)
{
    // The schema and the property are handles: what is changed through them here is later seen
    // through the field of a record, which yields the unit m.
    TVQFieldSchema nameSchema =
        itemTable(model).tableSchema().fieldSchemas().itemByName(QStringLiteral("Name"));
    TVQExtPropDef unit = nameSchema.extPropDefs().add();
    unit.setCode(QStringLiteral("Unit"));
    unit.setValue(QStringLiteral("m"));
    // The title, the identity and the cell texts belong to grid column 3. They come from the
    // setting and so read the same with and without a field.
    g->titleRows()->item(0)->cell(3)->setCaption(QStringLiteral("Width"));
    g->colSettings()->item(3)->setIdentity(QStringLiteral("W"));
    XKQCustomFieldSetting *setting = cell(3);
    setting->setEditFieldName(QStringLiteral("Name"));
    setting->setDisplayExpr(QStringLiteral("=Name"));
    setting->setExtData(QStringLiteral("x"));
    const TVQField field = nameOf(0);

    struct Case
    {
        const char *name;
        QVariant withField;
        QVariant withoutField;
    };
    // Without a field the kind and the data type are -1, the cell is read-only and null, and names
    // and properties are empty. ColNo is 5 in both columns because it is the number passed to
    // evaluate, not the position of the setting.
    const Case cases[] = {
        {"FieldName", QStringLiteral("Name"), QString()},
        {"fieldkind", fkNormalData, -1},
        {"DataType", dtString, -1},
        {"Readonly", false, true},
        {"IsCalcField", false, false},
        {"IsExprField", false, false},
        {"IsNull", false, true},
        {"DataIsNull", false, true},
        {"IsInvalid", false, false},
        {"ExtStatus", false, false},
        {"ColNo", 5, 5},
        {"IsLabel", false, false},
        {"TitleName", QStringLiteral("Width"), QStringLiteral("Width")},
        {"EditFieldName", QStringLiteral("Name"), QStringLiteral("Name")},
        {"DisplayExpr", QStringLiteral("=Name"), QStringLiteral("=Name")},
        {"ExtData", QStringLiteral("x"), QStringLiteral("x")},
        {"ColIdentity", QStringLiteral("W"), QStringLiteral("W")},
        {"CellIdentity", QString(), QString()},
        // The engine reads a bracketed text as one name.
        {"[ExtProps[Unit]]", QStringLiteral("m"), QString()},
        {"[extprops[Other]]", QString(), QString()},
    };
    const JXPEngine engine = itemTable(model).model().expressionEngine();
    for (const Case &c : cases) {
        // One compiled parser is evaluated twice, first with the field and then without, so the
        // second run also shows that no value is left over from the first.
        TVQGridSettingFieldParser parser(engine, QLatin1String(c.name));
        parser.compile();
        for (const bool withField : {true, false}) {
            parser.evaluate(nullptr, setting, rowOf(0), 5, withField ? field : TVQField());
            const QVariant expected = withField ? c.withField : c.withoutField;
            const JXPData result = parser.expression().resultValue();
            // The type of the expected value picks the conversion used to read the result. An
            // expected QString() equals any empty text.
            if (expected.type() == QVariant::String) {
                EXPECT_EQ(result.asString(), expected.toString()) << c.name << withField;
            } else if (expected.type() == QVariant::Bool) {
                EXPECT_EQ(result.asBoolean(), expected.toBool()) << c.name << withField;
            } else {
                EXPECT_EQ(result.asInteger(), expected.toInt()) << c.name << withField;
            }
        }
    }
    // Another form is left to the engine, which refuses it.
    EXPECT_THROW(TVQGridSettingFieldParser(engine, QStringLiteral("[ExtProps(Unit)]")).compile(),
                 TVQException);
    // The data source may override an extended property.
    ValueSink overriding;
    // The sink is asked for the name without its outer brackets, and its answer takes the place of
    // the m stored in the schema.
    overriding.values.insert(QStringLiteral("ExtProps[Unit]"), QStringLiteral("mm"));
    TVQGridSettingFieldParser parser(engine, QStringLiteral("[ExtProps[Unit]]"));
    parser.compile();
    parser.evaluate(&overriding, setting, rowOf(0), 5, field);
    EXPECT_EQ(parser.expression().resultValue().asString(), QStringLiteral("mm"));
}

TEST(RuleValues, ColoursAndAlignmentsConvert)
{
    // The lowest and third bytes change places and the top byte is dropped: 0xFF0000FF becomes
    // 0x00FF0000. The casts are needed because such values do not fit a signed int literal.
    const std::pair<int, int> colours[] = {{0x00112233, 0x00332211},
                                           {int(0xFF0000FFu), 0x00FF0000},
                                           {0x00FF00, 0x00FF00},
                                           {int(0x80ABCDEFu), 0x00EFCDAB}};
    for (const auto &[bgr, rgb] : colours) {
        EXPECT_EQ(bgrToRgb(bgr), rgb);
        // Swapping twice restores the lower 24 bits only, hence the mask.
        EXPECT_EQ(bgrToRgb(bgrToRgb(bgr)), bgr & 0xFFFFFF);
    }
    struct Alignment
    {
        int horizontal;
        int vertical;
        int rule;
        int format;
    };
    // The two conversions differ by 0x08: codes 3 and 1 give 0x2C for a rule and 0x24 for the
    // format. Codes 0 and 0 give 0x80 in both, and codes outside the range, such as 4 or -1, give
    // 0.
    const Alignment alignments[] = {{3, 1, 0x2C, 0x24}, {1, 0, 0x89, 0x81}, {2, 2, 0x4A, 0x42},
                                    {0, 3, 0x88, 0x80}, {0, 0, 0x80, 0x80}, {4, 4, 0, 0},
                                    {-1, -1, 0, 0}};
    for (const Alignment &a : alignments) {
        EXPECT_EQ(int(ruleAlignment(a.horizontal, a.vertical)), a.rule)
            << a.horizontal << "," << a.vertical;
        EXPECT_EQ(int(formatAlignment(a.horizontal, a.vertical)), a.format)
            << a.horizontal << "," << a.vertical;
    }
}

TEST(RuleValues, FontStyles)
{
    QFont font;
    // 15 has the four lowest bits set, which turns on bold, shown as weight 75, together with
    // italic, underline and strike-out.
    applyFontStyles(font, 15);
    EXPECT_EQ(font.weight(), 75);
    EXPECT_TRUE(font.italic() && font.underline() && font.strikeOut());
    // The same font is used again on purpose of this check: styles replace the earlier ones and
    // are not added to them. With 4 only underline stays on, and the weight falls back to 50.
    applyFontStyles(font, 4);
    EXPECT_EQ(font.weight(), 50);
    EXPECT_FALSE(font.italic() || font.strikeOut());
    EXPECT_TRUE(font.underline());
}

} // namespace
