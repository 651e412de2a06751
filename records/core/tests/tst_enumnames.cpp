/*
 * Pins the conversions between enumeration names, numeric codes and type families, and the range
 * and text checks on values. These are plain functions without shared state, so the tests need no
 * model and can run in any order. Much of the attention goes to the answers for unknown names and
 * codes, which fall back to a default instead of throwing.
 */
#include "TVQEnumNames.h"
#include "TVQEnums.h"

#include <gtest/gtest.h>

using namespace tvq;

TEST(EnumNames, NamesToCodes)
{
    struct Case
    {
        int (*fromName)(const QString &);
        const char *name;
        int expected;
    };
    // Letter case counts for data types, field kinds and master-detail relations, but not for
    // expression types and table kinds: "DTBOOLEAN" gives 0, "TKTEMPTABLE" gives 3. A table kind
    // may also be a number with blanks around it, so " 2 " gives 2. Unknown names give 0.
    const Case cases[] = {
        {expressionTypeFromName, "EDTSTRING", 12},
        {expressionTypeFromName, "edtWideString", 12},
        {expressionTypeFromName, "edtNothing", 0},
        {expressionTypeFromName, "edtUInt64List", 71},
        {dataTypeFromName, "DTBOOLEAN", 0},
        {dataTypeFromName, "dtBoolean", 1},
        {dataTypeFromName, "dtUInt64", 15},
        {fieldKindFromName, "fkNestedTable", 7},
        {fieldKindFromName, "fknestedtable", 0},
        {lookupKindFromName, "lkSQL", 3},
        {tableKindFromName, "TKTEMPTABLE", 3},
        {tableKindFromName, " 2 ", 2},
        {tableKindFromName, "", 0},
        {masterDetailRelationFromName, "mdrOneToOne", 1},
        {masterDetailRelationFromName, "mdrOneToONE", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.fromName(QLatin1String(c.name)), c.expected) << c.name;
}

TEST(EnumNames, CodesToNamesFallBackForUnknownCodes)
{
    EXPECT_EQ(dataTypeName(dtGUID), QStringLiteral("dtGUID"));
    EXPECT_EQ(dataTypeName(99), QStringLiteral("dtString"));
    EXPECT_EQ(fieldKindName(-1), QStringLiteral("fkNormalData"));
    EXPECT_EQ(lookupKindName(7), QStringLiteral("lkNone"));
    EXPECT_EQ(masterDetailRelationName(5), QStringLiteral("mdrOneToMany"));
    EXPECT_EQ(expressionTypeName(12), QStringLiteral("edtString"));
    EXPECT_EQ(expressionTypeName(28), QStringLiteral("edtUnknown"));
}

TEST(EnumNames, TypeMappings)
{
    EXPECT_EQ(dataTypeCategory(dtDateTime), vtDateTime);
    EXPECT_EQ(dataTypeCategory(16), 0);
    EXPECT_EQ(dataTypeToExpressionType(dtUInt64), 70);
    EXPECT_EQ(providerTypeOfDataType(dtTable), 0);
    EXPECT_EQ(expressionTypeToDataType(45), dtInt64);
    EXPECT_EQ(expressionTypeToDataType(71), dtUInt64);
    EXPECT_EQ(expressionTypeToDataType(99), dtString);
    // A list type answers the type of its elements, such as 38 to 70, while a type like 12 answers
    // itself.
    EXPECT_EQ(providerElementType(38), 70);
    EXPECT_EQ(providerElementType(46), 28);
    EXPECT_EQ(providerElementType(12), 12);
    EXPECT_EQ(categoryToProviderListType(9), 47);
    EXPECT_TRUE(isKeyProviderType(38));
    EXPECT_FALSE(isKeyProviderType(35));
    // The order of the arguments matters: the same pair turned round is refused.
    EXPECT_TRUE(isCompatibleDataType(dtLongInt, dtGUID));
    EXPECT_FALSE(isCompatibleDataType(dtGUID, dtLongInt));
    EXPECT_TRUE(isAssignableExpressionType(1, dtBlob));
    EXPECT_FALSE(isAssignableExpressionType(1, dtTable));
    EXPECT_TRUE(isAssignableExpressionType(71, dtUInt64));
}

TEST(EnumNames, RangesAndValueTexts)
{
    // Both ends of a range belong to it: -128 fits a short integer and 128 is the first value too
    // large.
    EXPECT_FALSE(isOutOfTypeRange(dtShortInt, -128));
    EXPECT_TRUE(isOutOfTypeRange(dtShortInt, 128));
    EXPECT_TRUE(isOutOfTypeRange(dtByte, -1));
    EXPECT_FALSE(isOutOfTypeRange(dtLongInt, 1 << 30));
    EXPECT_TRUE(isValidValueText(QStringLiteral("TRUE"), dtBoolean));
    EXPECT_FALSE(isValidValueText(QStringLiteral("70000"), dtWord));
    // This is 2^64 - 1, the largest unsigned 64-bit number, so the check cannot go through a
    // signed type.
    EXPECT_TRUE(isValidValueText(QStringLiteral("18446744073709551615"), dtUInt64));
    EXPECT_FALSE(isValidValueText(QStringLiteral("x"), dtBlob));
}
