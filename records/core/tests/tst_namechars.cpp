#include "TVQNameChars.h"
#include "TVQUtils.h"

#include "TVQException.h"

#include <gtest/gtest.h>

namespace {

TEST(NameChars, DigitsAreTheTenAsciiOnes)
{
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(tvq::isDigitChar(QLatin1Char(c)));
    for (const ushort u : {ushort('a'), ushort('/'), ushort(':'), ushort(0xFF10), ushort(0x0660)})
        EXPECT_FALSE(tvq::isDigitChar(QChar(u))) << u;
}

TEST(NameChars, NamesWithChinese)
{
    const std::pair<const char *, bool> cases[] = {
        {"", true},
        {"Name_01", true},
        {"\u697c\u5c42_2", true}, // two GB2312 characters, "_" and a digit
        {"\uff21\uff10", true},   // full-width letter and digit (symbol row 3)
        {"\u03b1\u03b2", true},   // Greek letters (row 6)
        {"\u3042", true},         // hiragana (row 4)
        {"has blank", false},
        {"a-b", false},
        // Every two-byte character from 0xA1A1 up counts, punctuation of the symbol rows too.
        {"\u697c\uff0c\u5c42", true}, // full-width comma
        {"\u697c\u3000\u5c42", true}, // full-width space
        {"\u00d7", true},             // multiplication sign
        {"\u4e02", false},            // a GBK extension character: trail byte below 0xA1
        {"\u00e9", true},             // pinyin letter (row 8)
        {"\ud55c", false},            // Hangul: no GBK form
        {"\U0001F600", false},        // beyond GBK
    };
    for (const auto &[text, valid] : cases)
        EXPECT_EQ(tvq::isNameWithChinese(QString::fromUtf8(text)), valid) << text;
}

TEST(NameChars, GbkBytes)
{
    EXPECT_TRUE(tvq::isNameWithChineseBytes(QByteArray("\xc2\xa5\xb2\xe3", 4)));
    // A lead byte without its trail byte, a trail byte below 0xA1, a lead byte of 0xA0.
    EXPECT_FALSE(tvq::isNameWithChineseBytes(QByteArray("ab\xc2", 3)));
    EXPECT_FALSE(tvq::isNameWithChineseBytes(QByteArray("\x81\x40", 2)));
    EXPECT_FALSE(tvq::isNameWithChineseBytes(QByteArray("\xa0\xa1", 2)));
}

// The identifier checks use the same test.
TEST(NameChars, IdentifierChecksUseTheGbkRanges)
{
    QString message;
    int code = 0;
    EXPECT_FALSE(
        tvq::validateIdentifier(QStringLiteral("\u697c\u4e02"), QString(), &message, &code));
    EXPECT_EQ(code, 3);
    EXPECT_THROW(tvq::checkIdentifier(QStringLiteral("a-b"), QString()), TVQException);
    EXPECT_NO_THROW(tvq::checkIdentifier(QStringLiteral("\u697c\uff0c\u5c42"), QString()));
    EXPECT_NO_THROW(tvq::checkIdentifier(QStringLiteral("\uff11\u697c"), QString()));
}

} // namespace
