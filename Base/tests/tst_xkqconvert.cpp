/*
 * Fixes the text forms of numbers and booleans and the way each converter fails. The strict number
 * readers throw an XKQException that quotes the offending text, while the Def variants return the
 * caller's default. Boolean texts run through three readers side by side, because each accepts a
 * different set of words.
 */
#include "PrintQt.h"
#include "XKQConvert.h"
#include "XKQException.h"

#include <gtest/gtest.h>

TEST(NumberText, HexAndFloatForms)
{
    EXPECT_EQ(intToHex(255, 4), "00FF");
    // The width is a minimum, so a longer number is not cut.
    EXPECT_EQ(intToHex(255, 1), "FF");
    // Negative numbers are written as 64-bit two's complement, and any padding beyond those 16
    // digits is zeros, not F.
    EXPECT_EQ(intToHex(-255, 4), "FFFFFFFFFFFFFF01");
    EXPECT_EQ(intToHex(-1, 20), "0000FFFFFFFFFFFFFFFF");
    // The sum is really 0.30000000000000004; the text is rounded to fewer digits than a double can
    // carry.
    EXPECT_EQ(floatToStr(0.1 + 0.2), "0.3");
    EXPECT_EQ(floatToStr(1e20), "1e+20");
    EXPECT_EQ(uint64ToStr(18446744073709551615ull), "18446744073709551615");
}

TEST(NumberText, ThrowingConvertersNameTheText)
{
    try {
        strToInteger("12a");
        FAIL() << "no exception";
    } catch (const XKQException &e) {
        EXPECT_EQ(e.message(), "Invalid integer [12a]");
        EXPECT_EQ(e.code(), -1);
    }
    EXPECT_THROW(strToUInt64("-1"), XKQException);
    EXPECT_THROW(strToInt64("99999999999999999999"), XKQException);
    try {
        strToFloat("1,5");
        FAIL() << "no exception";
    } catch (const XKQException &e) {
        EXPECT_EQ(e.message(), "Illegal floating number [1,5]");
    }
    EXPECT_EQ(strToInteger(" 42 "), 42);
    EXPECT_DOUBLE_EQ(strToFloat("1.5"), 1.5);
}

TEST(NumberText, DefaultsOnFailure)
{
    EXPECT_EQ(strToIntDef("x", 7), 7);
    // 9000000000 does not fit in 32 bits, so this fails if the value passes through an int.
    EXPECT_EQ(strToInt64Def("9000000000", 7), 9000000000LL);
    EXPECT_EQ(strToUInt64Def("", 3u), 3u);
    EXPECT_DOUBLE_EQ(strToFloatDef("abc", 2.5), 2.5);
    EXPECT_TRUE(isInteger("-12"));
    EXPECT_FALSE(isInteger("1.0"));
    EXPECT_TRUE(isFloat("1e3"));
}

TEST(NumberText, DigitCharactersIncludeOtherScripts)
{
    EXPECT_TRUE(isDigitChar('7'));
    EXPECT_TRUE(isDigitChar(QChar(0x0663)));  // Arabic-Indic three
    EXPECT_FALSE(isDigitChar(QChar(0x00B2))); // superscript two is not Nd
    EXPECT_FALSE(isDigitChar('a'));
}

struct BoolCase
{
    const char *text;
    bool defaultValue;
    bool def;    // strToBoolDef
    bool strict; // strToBool
    bool exact;  // textToBool
};

class BoolTexts : public testing::TestWithParam<BoolCase>
{};

TEST_P(BoolTexts, ReadAsEachConverterDoes)
{
    const BoolCase &c = GetParam();
    EXPECT_EQ(strToBoolDef(c.text, c.defaultValue), c.def);
    EXPECT_EQ(strToBool(c.text), c.strict);
    EXPECT_EQ(textToBool(c.text), c.exact);
}

// An unknown word such as "yes" gives strToBoolDef's default but false from the other two. "t" is
// enough for the first two readers, while textToBool wants the whole word in either case.
INSTANTIATE_TEST_SUITE_P(Table, BoolTexts,
                         testing::Values(BoolCase{"yes", true, true, false, false},
                                         BoolCase{"false", true, false, false, false},
                                         BoolCase{"t", false, true, true, false},
                                         BoolCase{"TRUE", false, true, true, true},
                                         BoolCase{"", true, true, false, false},
                                         BoolCase{"1", false, false, false, false}));

TEST(BoolText, WrittenForms)
{
    // The second argument selects words instead of digits. None of the three readers above takes
    // the digit "1" as true.
    EXPECT_EQ(boolToStr(true, false), "1");
    EXPECT_EQ(boolToStr(false, true), "False");
    EXPECT_EQ(boolToText(true), "True");
}
