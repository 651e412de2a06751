/*
 * Checks the values that field changes carry: their texts, how they compare and their byte form.
 * DLXFieldValue::create() picks the kind for a type code and answers nothing for a code without
 * one. A new value is null until it is set. In bytes, a null byte comes first and a payload can
 * follow only when it is 0; values stand in a stream without marks between them, so several tests
 * also check how many bytes a read leaves behind.
 */
#include "DLXFieldValue.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

QByteArray saved(const DLXFieldValue &value)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    value.saveToStream(&buffer);
    return buffer.data();
}

// Reads the value from the bytes and answers how many bytes it left unread.
qint64 loadInto(DLXFieldValue &value, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    value.loadFromStream(&buffer);
    return buffer.bytesAvailable();
}

// The code must be one that create() has a kind for, as the pointer is used without a check. What
// loadFromStream() throws passes through to the test.
std::unique_ptr<DLXFieldValue> loaded(int typeCode, const QByteArray &bytes)
{
    auto value = DLXFieldValue::create(typeCode);
    loadInto(*value, bytes);
    return value;
}

} // namespace

TEST(FieldValues, TextsOfEachKind)
{
    struct Case
    {
        int type;
        const char *input;
        const char *text;
    };
    // A whole number is taken as a whole or not at all: "12a" gives 0 and not 12. A double shows
    // six significant digits, so 1.0000001 reads "1". A date without a time is shown with
    // midnight, and the last codes of the numbers need the full 64 bits.
    const Case cases[] = {
        {2, "-5", "-5"},
        {2, "12a", "0"},
        {7, "0.3333333333", "0.333333"},
        {7, "1.0000001", "1"},
        {9, "1899-12-30 12:00:00", "1899-12-30 12:00:00"},
        {9, "1899-12-31", "1899-12-31 00:00:00"},
        {9, "2024-03-05 00:00:00", "2024-03-05 00:00:00"},
        {13, "-9000000000", "-9000000000"},
        {15, "18446744073709551615", "18446744073709551615"},
        {1, "True", "True"},
        {0, "墙 A", "墙 A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        auto value = DLXFieldValue::create(c.type);
        ASSERT_TRUE(value);
        EXPECT_TRUE(value->isNull());
        value->setAsString(QString::fromUtf8(c.input));
        EXPECT_FALSE(value->isNull());
        EXPECT_EQ(QString::fromUtf8(c.text), value->asString());
    }
    auto date = DLXFieldValue::create(9);
    // As a number, a date counts days from 1899-12-30 with the time as the fraction: 0.5 is noon
    // of that day and 1.0 is midnight of the next.
    date->setAsFloat(0.5);
    EXPECT_EQ(QStringLiteral("1899-12-30 12:00:00"), date->asString());
    date->setAsFloat(1.0);
    EXPECT_EQ(QStringLiteral("1899-12-31 00:00:00"), date->asString());
    auto flag = DLXFieldValue::create(1);
    // Only the exact spelling is accepted, and a refused text leaves the value as it was, here
    // null.
    EXPECT_THROW(flag->setAsString(QStringLiteral("true")), XKQException);
    EXPECT_TRUE(flag->isNull());
    EXPECT_FALSE(DLXFieldValue::create(100));
    EXPECT_FALSE(DLXFieldValue::create(12));
    // Code 14 is turned into 100, a code for which create() has no kind, while 15 stays as it is.
    EXPECT_EQ(100, changeLogDataType(14));
    EXPECT_EQ(15, changeLogDataType(15));
}

// Both doubles show the text "1" and are still different. Null equals null but no set value, and a
// text "3" is not the number 3, since values of different types are not the same.
TEST(FieldValues, ValuesCompareAsValuesNotAsTheirTexts)
{
    auto a = DLXFieldValue::create(7);
    auto b = DLXFieldValue::create(7);
    a->setAsFloat(1.0000001);
    b->setAsFloat(1.0000002);
    EXPECT_EQ(a->asString(), b->asString());
    EXPECT_FALSE(a->sameValue(*b));
    b->setAsFloat(1.0000001);
    EXPECT_TRUE(a->sameValue(*b));
    b->setNull();
    EXPECT_FALSE(a->sameValue(*b));
    a->setNull();
    EXPECT_TRUE(a->sameValue(*b));

    auto text = DLXFieldValue::create(0);
    auto number = DLXFieldValue::create(2);
    text->setAsString(QStringLiteral("3"));
    number->setAsInteger(3);
    EXPECT_FALSE(text->sameValue(*number));
}

TEST(FieldValues, PayloadsHaveTheirTypesWidthAndComeBack)
{
    struct Case
    {
        int type;
        const char *text;
        const char *hex;
    };
    // The first byte is the null byte, then comes the payload, little-endian. Type 2 takes four
    // bytes, so -2 is fe ff ff ff, and type 3 takes two. The text of type 0 has a length of one
    // byte, that of type 10 a length of four.
    const Case cases[] = {
        {2, "-2", "00feffffff"},
        {3, "-2", "00feff"},
        {5, "-32768", "000080"},
        {4, "255", "00ff"},
        {6, "65535", "00ffff"},
        {13, "-1", "00ffffffffffffffff"},
        {15, "1", "000100000000000000"},
        {7, "0.5", "00000000000000e03f"},
        {1, "False", "0000"},
        {0, "ab", "00026162"},
        {10, "ab", "00020000006162"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        auto value = DLXFieldValue::create(c.type);
        value->setAsString(QString::fromLatin1(c.text));
        const QByteArray bytes = saved(*value);
        EXPECT_EQ(QByteArray(c.hex), bytes.toHex());
        auto back = loaded(c.type, bytes);
        EXPECT_TRUE(back->sameValue(*value));
        EXPECT_EQ(QString::fromLatin1(c.text), back->asString());
        // Null, every kind is its null byte alone: the byte after it is left for the next value.
        value->setNull();
        EXPECT_EQ(QByteArray("01"), saved(*value).toHex());
        // back still holds the value read above, so this also shows that reading a null clears
        // what was there.
        EXPECT_EQ(1, loadInto(*back, QByteArray::fromHex("0100")));
        EXPECT_TRUE(back->isNull());
    }
}

// The payload's form follows the type code; a text made for another code writes, and reads
// back, only its null byte, so the next value in a stream is read from the right place.
TEST(FieldValues, TextsOfOtherTypesCarryOnlyTheirNullByte)
{
    struct Case
    {
        int type;
        const char *hex;
        const char *text;
    };
    const Case cases[] = {
        {5, "00", ""},
        {100, "00", ""},
        {11, "00020000006162", "ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Made directly, because create() gives a number for code 5 and nothing for code 100.
        DLXStrFieldValue value(c.type);
        value.setAsString(QStringLiteral("ab"));
        const QByteArray bytes = saved(value);
        EXPECT_EQ(QByteArray(c.hex), bytes.toHex());
        DLXStrFieldValue back(c.type);
        // The added 01 stands for the next value. One byte left means the reader stopped exactly
        // in front of it.
        EXPECT_EQ(1, loadInto(back, bytes + QByteArray("\x01", 1)));
        // The value was set before saving, and that much is kept: the null byte is 0 even where
        // the text itself is not written.
        EXPECT_FALSE(back.isNull());
        EXPECT_EQ(QString::fromLatin1(c.text), back.asString());
    }
}

// A date-time value arrives from the data server as any double: one that no date can stand
// for shows as an empty text.
TEST(FieldValues, DateTimesNoDateCanHoldShowNoText)
{
    // Each text is a null byte of 0 followed by the eight bytes of a double.
    for (const char *hex :
         {"009c7500883ce4377e", "00003d9160e458e1c3", "00000000000000f07f", "00000000000000f87f"}) {
        SCOPED_TRACE(hex);
        const auto date = loaded(9, QByteArray::fromHex(hex));
        // An empty text is therefore no sign of a null value; isNull() has to be asked.
        EXPECT_FALSE(date->isNull());
        EXPECT_EQ(QString(), date->asString());
    }
}

TEST(FieldValues, BlobsTravelAsTheirBytes)
{
    // A zero byte and bytes that form no plain text show that nothing is cut off or converted on
    // the way.
    const QByteArray raw("\x00\xff\x80\xfe zz", 7);
    auto blob = DLXFieldValue::create(11);
    blob->setAsBytes(raw);
    const QByteArray bytes = saved(*blob);
    EXPECT_EQ(QByteArray::fromHex("0007000000") + raw, bytes);
    EXPECT_EQ(raw, loaded(11, bytes)->asBytes());
}

TEST(FieldValues, TextsThatDoNotFitTheirFormAreRefused)
{
    auto shortText = DLXFieldValue::create(0);
    shortText->setAsString(QString(128, QChar(0x5899))); // 256 GBK bytes
    EXPECT_THROW(saved(*shortText), XKQException);
    // 127 characters of two bytes and one of a single byte make 255, the most a one-byte length
    // can tell. The size below adds the null byte and that length byte.
    shortText->setAsString(QString(127, QChar(0x5899)) + QLatin1Char('x'));
    EXPECT_EQ(1 + 1 + 255, saved(*shortText).size());

    for (const int type : {0, 10}) {
        auto outside = DLXFieldValue::create(type);
        // The last character does not exist in GBK. Setting it is accepted; saving refuses it for
        // both text forms.
        outside->setAsString(QString::fromUtf8("wall \xF0\x9F\x98\x80"));
        EXPECT_THROW(saved(*outside), XKQException) << type;
    }

    struct Case
    {
        int type;
        const char *hex;
    };
    // In order: no null byte at all, two of four bytes, a length of 5 with three bytes behind it,
    // and two lengths with nothing behind them.
    const Case shortStreams[] = {
        {2, ""}, {2, "00ffff"}, {0, "0005616263"}, {10, "00ffffff7f"}, {11, "00ffffffff"},
    };
    for (const Case &c : shortStreams) {
        SCOPED_TRACE(c.hex);
        EXPECT_THROW(loaded(c.type, QByteArray::fromHex(c.hex)), XKQException);
    }
}
