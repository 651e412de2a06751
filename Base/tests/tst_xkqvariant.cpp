/*
 * Covers comparing and classifying variants, producing a next value from a given one, and
 * converting GUIDs between text, bytes and variants. The comparison table gives the expected sign
 * for each pair, while separate tests handle text, whose order depends on the locale, and pairs
 * that must raise.
 */
#include "PrintQt.h"
#include "XKQException.h"
#include "XKQGuid.h"
#include "XKQVariant.h"

#include <gtest/gtest.h>

#include <limits>

struct CompareCase
{
    QVariant a;
    QVariant b;
    int expected;
};

class CompareVariants : public testing::TestWithParam<CompareCase>
{};

TEST_P(CompareVariants, Orders)
{
    const CompareCase &c = GetParam();
    EXPECT_EQ(compareVariants(c.a, c.b), c.expected) << c.a.typeName() << " vs " << c.b.typeName();
}

// The low value differs from zero only in its last digit and the high one only in its first, so
// the order comes out right only if the leading part weighs most.
const QUuid lowUuid("{00000000-0000-0000-0000-000000000001}");
const QUuid highUuid("{10000000-0000-0000-0000-000000000000}");

INSTANTIATE_TEST_SUITE_P(
    Table, CompareVariants,
    testing::Values(CompareCase{5, 5.0, 0}, CompareCase{QVariant(), 5, -1},
                    CompareCase{5, QVariant(), 1}, CompareCase{QVariant(), QVariant(), 0},
                    CompareCase{-1, 1, -1},
                    // an unsigned side makes both unsigned: -1 reads as the largest value
                    CompareCase{-1, 1u, 1}, CompareCase{qint64(1) << 40, 3, 1},
                    CompareCase{2.5f, 2, 1},
                    CompareCase{std::numeric_limits<double>::quiet_NaN(), 1.0, 1},
                    CompareCase{QDate(2024, 1, 2), QDate(2024, 1, 1), 1},
                    CompareCase{QByteArray("abc"), QByteArray("abd"), -1},
                    CompareCase{QVariant(lowUuid), QVariant(highUuid), -1},
                    CompareCase{QVariant(highUuid), QVariant(highUuid), 0}));

TEST(CompareVariants, TextsUseLocaleOrder)
{
    EXPECT_EQ(compareVariants(QString("a"), QString("a")), 0);
    // Only the sign is checked, since a locale-aware comparison need not return exactly -1.
    EXPECT_LT(compareVariants(QString("a"), QString("b")), 0);
}

TEST(CompareVariants, IncomparableTypesRaise)
{
    // Having the same type is not enough: two bools or two lists raise as well. A number is not
    // converted to match the text "5".
    const QList<QPair<QVariant, QVariant>> pairs = {
        {true, false}, {5, QString("5")}, {QDate(2024, 1, 1), 1}, {QVariantList(), QVariantList()}};
    for (const auto &pair : pairs) {
        try {
            compareVariants(pair.first, pair.second);
            // Does not end the test, so the remaining pairs are still tried.
            ADD_FAILURE() << pair.first.typeName() << " vs " << pair.second.typeName();
        } catch (const XKQException &e) {
            // Must match the raised text letter for letter, spelling included.
            EXPECT_EQ(e.message(), "Types dosn`t match");
            EXPECT_EQ(e.code(), -1);
        }
    }
}

TEST(VariantTypes, Classification)
{
    EXPECT_TRUE(isCharVariantType(QMetaType::QChar));
    // Signed char counts as a character, while plain Char is classed as an integer.
    EXPECT_TRUE(isCharVariantType(QMetaType::SChar));
    EXPECT_FALSE(isCharVariantType(QMetaType::Char));
    EXPECT_TRUE(isIntegerVariantType(QMetaType::Char));
    EXPECT_FALSE(isIntegerVariantType(QMetaType::Double));
    EXPECT_TRUE(isNumberVariantType(QMetaType::Float));
    EXPECT_FALSE(isNumberVariantType(QMetaType::Bool));
    EXPECT_TRUE(isUnsignedVariantType(QMetaType::UChar));
    EXPECT_FALSE(isUnsignedVariantType(QMetaType::SChar));
    EXPECT_TRUE(isIntVariantType(QMetaType::ULong));
    EXPECT_TRUE(isShortVariantType(QMetaType::UShort));
    EXPECT_TRUE(isDateTimeVariantType(QMetaType::QTime));
    EXPECT_TRUE(isUuidVariantType(QMetaType::QUuid));
}

TEST(NextVariantValue, KeepsTheKind)
{
    const QVariant next = nextVariantValue(7);
    EXPECT_EQ(next.userType(), QMetaType::Int);
    EXPECT_EQ(next.toInt(), 8);
    EXPECT_EQ(nextVariantValue(quint64(9)).userType(), QMetaType::ULongLong);
    EXPECT_DOUBLE_EQ(nextVariantValue(1.5).toDouble(), 2.5);
    const QVariant uuid(QUuid::createUuid());
    const QVariant newUuid = nextVariantValue(uuid);
    EXPECT_EQ(newUuid.userType(), QMetaType::QUuid);
    // A UUID is not incremented; a different one is returned.
    EXPECT_NE(newUuid, uuid);
    // Text is not continued either: a QString gives a new UUID, a byte array gives GUID text, and
    // a bool gives an invalid variant.
    EXPECT_EQ(nextVariantValue(QString("x")).userType(), QMetaType::QUuid);
    EXPECT_TRUE(isGuidString(nextVariantValue(QByteArray("x")).toString()));
    EXPECT_FALSE(nextVariantValue(true).isValid());
}

TEST(Guid, TextBytesAndVariantRoundTrip)
{
    const QString text = "{0c5d3108-b7b9-4ffe-a233-aa19e6a5fcd0}";
    const GUID guid = guidFromString(text);
    EXPECT_EQ(guid.Data1, 0x0C5D3108u);
    EXPECT_EQ(guidToString(guid), text);
    EXPECT_EQ(guidFromBytes(guidToBytes(guid)), guid);
    EXPECT_EQ(variantToGuid(guidToVariant(guid)), guid);
    EXPECT_EQ(uuidToGuid(guidToUuid(guid)), guid);
    // Parsing ignores case, although output is in lower case.
    EXPECT_TRUE(sameGuid(guidFromString(text.toUpper()), guid));
    // Malformed text gives the all-zero GUID without an error, so use isGuidString first where the
    // difference matters.
    EXPECT_EQ(guidFromString(QString("not a guid")), GUID{});
    EXPECT_FALSE(isGuidString("not a guid"));
    EXPECT_NE(newGuid(), newGuid());
    EXPECT_TRUE(isGuidString(newGuidString()));
    EXPECT_EQ(compareGuid(guidFromString(lowUuid.toString()), guid), -1);
    EXPECT_EQ(compareGuid(guid, guid), 0);
}

TEST(VariantList, KeepsOrder)
{
    const QVariant list = variantListFromVector({1, QString("a")});
    EXPECT_EQ(list.toList(), QVariantList({1, QString("a")}));
}
