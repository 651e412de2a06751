/*
 * Covers field values across data types: copying, equality, ordering, states and look-up texts.
 * The fixture keeps two records, one of a table of scalar types and one of a table with
 * expression, look-up and nested-table fields, and its helpers find a field by name in either and
 * write a value into it. Fields are handles onto these records, so a value written through one is
 * seen by other handles to the same field and stays there for the rest of the test. Tables of
 * cases run each operation over pairs of types.
 */
#include "TestModel.h"

#include "TVQEnums.h"
#include "TVQLookupItem.h"
#include "TVQLookupItems.h"

#include <QDateTime>
#include <QUuid>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// One record of every scalar data type and one with expression, look-up and nested-table fields.
class FieldTest : public ::testing::Test
{
protected:
    // The Kinds table is added in design mode, and the model goes back to operating mode before
    // records are made. Each table then gets one appended record, kept in values for the scalar
    // types and in special for the other kinds.
    FieldTest()
    {
        const TVQTable typed = typedTable(model);
        using namespace tvq;
        model.setMode(mmDesign);
        const TVQTable kinds = addTable(model, QStringLiteral("Kinds"),
                                        {{"E", fkExpr, dtString},
                                         {"E2", fkExpr, dtString},
                                         {"K", fkEnum, dtString},
                                         {"N", fkNestedTable, dtTable}});
        model.setMode(mmOperating);
        for (const TVQTable &table : {typed, kinds}) {
            const TVQRecord record = table.newRecord();
            table.appendRecord(record);
            (table == typed ? values : special) = record;
        }
    }

    TVQField field(const char *name) const
    {
        const QString fieldName = QLatin1String(name);
        // The scalar record is asked first, so a name present in both tables would mean the scalar
        // field.
        return values.findField(fieldName) ? values.fieldByName(fieldName)
                                           : special.fieldByName(fieldName);
    }

    // The field with that value written (null for an invalid QVariant).
    TVQField holding(const char *name, const QVariant &value) const
    {
        const TVQField result = field(name);
        result.setValue(value);
        return result;
    }

    // Two fields holding their values; the second of one name is that field of a new record.
    struct Operands
    {
        const char *a;
        QVariant aValue;
        const char *b;
        QVariant bValue;
    };
    std::pair<TVQField, TVQField> holdingBoth(const Operands &o) const
    {
        const TVQField a = holding(o.a, o.aValue);
        // Two handles to one field of one record would share a value, and the second write would
        // replace the first. For equal names, b therefore comes from a new record; otherwise both
        // fields are in the stored records.
        const TVQField b = qstrcmp(o.a, o.b) == 0
                               ? values.table().newRecord().fieldByName(QLatin1String(o.b))
                               : field(o.b);
        b.setValue(o.bValue);
        return {a, b};
    }

    TVQModel model = floorModel();
    TVQRecord values;
    TVQRecord special;
};

// Fixed in UTC, so the expected value does not depend on the time zone of the machine.
const QDateTime noon(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC);
const QUuid guid(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));

TEST_F(FieldTest, AssignCopiesTheValueThroughTheTargetsCategory)
{
    struct Case
    {
        const char *source;
        QVariant value;
        const char *target;
        QVariant expected;
    };
    // The target's type decides what arrives. The largest unsigned 64-bit number has all bits set,
    // which reads as -1 in a signed field. The blob gives its length of 6 because it starts with a
    // zero byte, where a plain C string would end.
    const Case cases[] = {
        {"D", 2.5, "S", QStringLiteral("2.5")},
        {"S", QStringLiteral("42"), "L", 42},
        {"L", 7, "D", 7.0},
        {"DT", noon, "DT", noon},
        {"S", QStringLiteral("true"), "B", true},
        {"U64", std::numeric_limits<quint64>::max(), "I64", qint64(-1)},
        {"I64", qint64(-5), "S", QStringLiteral("-5")},
        {"Bl", QByteArray("\0\1blob", 6), "Bl", QByteArray("\0\1blob", 6)},
        {"G", QVariant::fromValue(guid), "G", QVariant::fromValue(guid)},
    };
    using Copy = std::function<void(const TVQField &, const TVQField &)>;
    // For fields without expressions, assign and assignValue must give the same result, so each
    // case runs through both.
    const Copy copies[] = {[](const TVQField &to, const TVQField &from) { to.assign(from); },
                           [](const TVQField &to, const TVQField &from) { to.assignValue(from); }};
    for (const Copy &copy : copies) {
        for (const Case &c : cases) {
            // The target is in a new record, so copying DT into DT is a copy between two fields
            // and not onto itself.
            const TVQRecord other = values.table().newRecord();
            const TVQField source = holding(c.source, c.value);
            const TVQField target = other.fieldByName(QLatin1String(c.target));
            copy(target, source);
            EXPECT_EQ(target.value(), c.expected) << c.source << " into " << c.target;
            // The target compares in its own type, so it equals its source even after a
            // conversion, as with -1 and the largest unsigned number.
            EXPECT_TRUE(target.isEqual(source)) << c.source << " into " << c.target;
        }
    }
}

TEST_F(FieldTest, AssignSkipsInvalidSourcesCopiesNullsAndExpressionTexts)
{
    const TVQField target = holding("S", QStringLiteral("kept"));
    const TVQField invalid = holding("T", QStringLiteral("lost"));
    invalid.setIsInvalid(true);
    // An invalid source is skipped by both kinds of copy, and the target keeps its value.
    target.assign(invalid);
    target.assignValue(invalid);
    EXPECT_EQ(target.asString(), QStringLiteral("kept"));

    // Null, unlike invalid, is copied.
    target.assign(holding("D", QVariant()));
    EXPECT_TRUE(target.isNull());

    // An expression field holds two things at once, the value "5" and the text "Area * 2". The
    // steps below tell which of them each copy takes.
    const TVQField expression = holding("E", QStringLiteral("5"));
    expression.setExpression(QStringLiteral("Area * 2"));
    const TVQField otherExpression = field("E2");
    otherExpression.setExpression(QStringLiteral("Old"));

    // Into a plain field, assign writes the expression's text, while assignValue writes its value.
    target.assign(expression);
    EXPECT_EQ(target.asString(), QStringLiteral("Area * 2"));
    target.assignValue(expression);
    EXPECT_EQ(target.asString(), QStringLiteral("5"));

    // assignValue between two expression fields copies the value and leaves the target's
    // expression "Old" alone; assign copies the expression as well.
    otherExpression.assignValue(expression);
    EXPECT_EQ(otherExpression.asString(), QStringLiteral("5"));
    EXPECT_EQ(otherExpression.expression(), QStringLiteral("Old"));
    otherExpression.assign(expression);
    EXPECT_EQ(otherExpression.expression(), QStringLiteral("Area * 2"));
    // From a plain field, the value becomes the expression. It is "5" because assignValue put it
    // into the target above, so these steps cannot change places.
    otherExpression.assign(target);
    EXPECT_EQ(otherExpression.expression(), QStringLiteral("5"));
}

TEST_F(FieldTest, IsEqualComparesNullStatesAndValuesInTheFieldsCategory)
{
    // The field asked decides the type, so the result can depend on the side: D with 2.5 differs
    // from L with 2, yet L with 2 equals D with 2.5. Two nulls are equal, but null and an empty
    // text are not.
    const std::pair<Operands, bool> cases[] = {
        {{"S", QStringLiteral("Beam"), "T", QStringLiteral("Beam")}, true},
        {{"S", QStringLiteral("Beam"), "T", QStringLiteral("beam")}, false},
        {{"S", QVariant(), "T", QVariant()}, true},
        {{"S", QVariant(), "T", QString("")}, false},
        {{"L", 2, "D", 2.0}, true},
        {{"D", 2.5, "L", 2}, false},
        // Read as an integer, 2.5 is 2: what a copy into L would hold.
        {{"L", 2, "D", 2.5}, true},
        {{"G", QVariant::fromValue(guid), "G", QVariant::fromValue(guid)}, true},
    };
    for (const auto &[operands, equal] : cases) {
        const auto [a, b] = holdingBoth(operands);
        EXPECT_EQ(a.isEqual(b), equal) << operands.a << " " << operands.b;
    }
    const TVQField invalid = holding("S", QStringLiteral("x"));
    const TVQField same = holding("T", QStringLiteral("x"));
    // The two fields are equal first, so the later difference can come only from the invalid
    // state, whichever side it is on.
    ASSERT_TRUE(invalid.isEqual(same));
    invalid.setIsInvalid(true);
    EXPECT_FALSE(invalid.isEqual(same));
    EXPECT_FALSE(same.isEqual(invalid));
}

TEST_F(FieldTest, CompareOrdersAsAViewSortedByTheField)
{
    // Null comes before any value, even -7. Texts are ordered by character code, so "B" precedes
    // "a". A number against a text is compared as numbers: 10 is above "9", though as text it
    // would come first.
    const std::pair<Operands, int> cases[] = {
        {{"L", 1, "D", 2.5}, -1},
        {{"D", 2.5, "L", 1}, 1},
        {{"L", 2, "D", 2.0}, 0},
        {{"L", QVariant(), "D", -7.0}, -1},
        {{"S", QVariant(), "T", QVariant()}, 0},
        {{"S", QStringLiteral("B"), "T", QStringLiteral("a")}, -1},
        {{"L", 10, "S", QStringLiteral("9")}, 1},
        {{"I64", qint64(-3), "I64", qint64(-3)}, 0},
    };
    for (const auto &[operands, order] : cases) {
        const auto [a, b] = holdingBoth(operands);
        EXPECT_EQ(a.compare(b), order) << operands.a << " " << operands.b;
        // Swapping the sides must turn the sign, which sorting needs for a consistent order.
        EXPECT_EQ(b.compare(a), -order) << operands.b << " " << operands.a;
    }
}

TEST_F(FieldTest, ClearAndHasValueFollowTheStates)
{
    const TVQField expression = holding("E", QStringLiteral("5"));
    EXPECT_TRUE(expression.hasValue());
    // Sets several states at once so that clear below has each of them to reset.
    expression.setExpression(QStringLiteral("Area * 2"));
    expression.setExtStatus(true);
    expression.setIsInvalid(true);
    // The value "5" is still there, but an invalid field does not count as having one.
    EXPECT_FALSE(expression.hasValue());

    expression.clear();
    EXPECT_TRUE(expression.isNull());
    EXPECT_TRUE(expression.dataIsNull());
    EXPECT_FALSE(expression.isInvalid());
    EXPECT_FALSE(expression.extStatus());
    EXPECT_EQ(expression.expression(), QString());
    EXPECT_FALSE(expression.hasValue());

    // Writing a null QString still counts as giving a value; it takes setIsNull to remove it.
    expression.setAsString(QString());
    EXPECT_TRUE(expression.hasValue());
    expression.setIsNull(true);
    EXPECT_FALSE(expression.hasValue());
}

TEST_F(FieldTest, LookupTextsTranslateThroughTheLookupList)
{
    const TVQField kind = field("K");
    kind.fieldSchema().lookupItems().add(QStringLiteral("Beam"), QStringLiteral("B"));
    kind.fieldSchema().lookupItems().add(QStringLiteral("Column"), QStringLiteral("C"));
    struct Case
    {
        QVariant value;
        const char *text;
    };
    // Stored values match the list in either letter case, so "b" also gives Beam. A value not in
    // the list and a null both give an empty text.
    const Case cases[] = {{QStringLiteral("B"), "Beam"},
                          {QStringLiteral("b"), "Beam"},
                          {QStringLiteral("X"), ""},
                          {QVariant(), ""}};
    for (const Case &c : cases) {
        kind.setValue(c.value);
        EXPECT_EQ(kind.lookupText(), QLatin1String(c.text)) << c.value.toString().toStdString();
    }
    kind.setAsString(QStringLiteral("B"));
    // The stored "B" would translate to Beam, but an invalid field answers no text.
    kind.setIsInvalid(true);
    EXPECT_EQ(kind.lookupText(), QString());

    // Writes the value that belongs to the display text and also ends the invalid state, as the
    // text can be read again.
    kind.setLookupText(QStringLiteral("Column"));
    EXPECT_EQ(kind.asString(), QStringLiteral("C"));
    EXPECT_EQ(kind.lookupText(), QStringLiteral("Column"));
    // A display text matches in its own letter case only; a value text is no display text.
    for (const char *text : {"column", "C", ""}) {
        EXPECT_THROW(kind.setLookupText(QLatin1String(text)), TVQFieldException) << text;
        // A refused text leaves the earlier value in place.
        EXPECT_EQ(kind.asString(), QStringLiteral("C")) << text;
    }
    EXPECT_THROW(field("S").setLookupText(QStringLiteral("Beam")), TVQFieldException);
}

TEST_F(FieldTest, OperationsRefuseNoFieldAndNestedTables)
{
    using Operation = std::function<void(const TVQField &, const TVQField &)>;
    const std::pair<const char *, Operation> operations[] = {
        {"assign", [](const TVQField &a, const TVQField &b) { a.assign(b); }},
        {"assignValue", [](const TVQField &a, const TVQField &b) { a.assignValue(b); }},
        {"isEqual", [](const TVQField &a, const TVQField &b) { a.isEqual(b); }},
        {"compare", [](const TVQField &a, const TVQField &b) { a.compare(b); }},
    };
    const TVQField plain = holding("S", QStringLiteral("kept"));
    const TVQField nested = field("N");
    struct Refused
    {
        TVQField a;
        TVQField b;
        bool fieldError;
    };
    // fieldError tells which exception is due: a missing field gives a general TVQException, a
    // nested table on either side a TVQFieldException.
    const Refused refusals[] = {{plain, TVQField(), false},
                                {plain, nested, true},
                                {nested, plain, true},
                                {nested, nested, true}};
    for (const auto &[name, operation] : operations) {
        for (const Refused &o : refusals) {
            try {
                operation(o.a, o.b);
                ADD_FAILURE() << name << " was carried out";
            } catch (const TVQFieldException &) {
                // The handler for the field exception stands first; after the general one it would
                // not be reached, and the two kinds of refusal could not be told apart.
                EXPECT_TRUE(o.fieldError) << name;
            } catch (const TVQException &) {
                EXPECT_FALSE(o.fieldError) << name;
            }
            // The plain field takes part as target and as source, and no refused operation may
            // change it.
            EXPECT_EQ(plain.asString(), QStringLiteral("kept")) << name;
        }
    }
    EXPECT_THROW(nested.clear(), TVQFieldException);
    EXPECT_EQ(nested.fieldKind(), tvq::fkNestedTable);
}

} // namespace
