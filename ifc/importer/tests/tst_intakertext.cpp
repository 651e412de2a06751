/*
 * Checks the text helpers of IntakerText by giving them inputs and comparing the results:
 * splitting and replacing, reading and writing numbers, comparing without case, matching wildcards
 * and converting between UTF-8 and UTF-16. The larger tests walk tables of cases and print the
 * input when one fails. Two tests depend on process-wide settings: one holds a decimal-comma
 * locale for its scope, the other changes ICU's default locale and must put it back.
 */
#include "CommaDecimalLocale.h"
#include "text/IntakerText.h"

#include <TextConversionCases.h>
#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <string>
#include <utility>
#include <thread>

using namespace IntakerText;

TEST(IntakerText, SplitKeepsEmptyParts)
{
    EXPECT_EQ(split("1.2.", "."), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(split("a..b", "."), (std::vector<std::string>{"a", "", "b"}));
    // An empty text has one empty part, not none, so the result can be indexed at 0.
    EXPECT_EQ(split("", "."), (std::vector<std::string>{""}));
    // The separators are a set of characters, not one string: the comma and the space both cut,
    // which leaves an empty part between them.
    EXPECT_EQ(split("A, B", ", "), (std::vector<std::string>{"A", "", "B"}));
}

TEST(IntakerText, ReplaceAllGoesOnAfterTheInsertedText)
{
    // Three letters become six. A search that began again inside the inserted text would find a
    // new "a" there and not end.
    EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replaceAll("IfcElementAssembly", "Element", ""), "IfcAssembly");
}

TEST(IntakerText, NumberTextsFollowTheirPatterns)
{
    struct Case
    {
        const char *text;
        bool integer;
        bool real;
    };
    // A sign is optional, and a decimal point needs digits on both sides, so ".5" and "5." fail.
    // Whatever is an integer here is a real as well.
    const Case cases[] = {{"5", true, true},    {"+5", true, true},     {"-12", true, true},
                          {"5.0", false, true}, {"-0.25", false, true}, {".5", false, false},
                          {"5.", false, false}, {"5e3", false, false},  {" 5", false, false},
                          {"", false, false},   {"+", false, false},    {"1.2.3", false, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(isInteger(c.text), c.integer) << c.text;
        EXPECT_EQ(isReal(c.text), c.real) << c.text;
    }
}

TEST(IntakerText, NumbersIgnoreTheProcessLocale)
{
    // A locale with a decimal comma must not change what is written or read.
    const CommaDecimalLocale comma;
    // If the locale were not in force, the checks below would pass without proving anything.
    ASSERT_TRUE(comma.isActive());
    EXPECT_EQ(formatReal(2.5), "2.500000");
    EXPECT_EQ(formatReal(-0.1234567), "-0.123457");
    // Reading takes the longest number at the start, after blanks: "-0X1p3" is -(1 * 2^3) = -8.
    // Text without a number gives 0, and so does a second sign.
    const std::pair<const char *, double> reals[] = {
        {" +2.5abc", 2.5}, {"abc", 0.0},   {"-1.5e2", -150.0}, {"0x10", 16.0},
        {"-0X1p3", -8.0},  {"0x", 0.0},    {"+-5", 0.0},       {"--5", 0.0}};
    for (const auto &[text, value] : reals)
        EXPECT_DOUBLE_EQ(toReal(text), value) << text;
    EXPECT_EQ(toInteger("  42x"), 42);
    EXPECT_EQ(toInteger("-7"), -7);
    EXPECT_EQ(formatInteger(-7), "-7");
}

TEST(IntakerText, ComparisonIgnoresCaseAndWidth)
{
    EXPECT_TRUE(equalsNoCase("BEAM", "beam"));
    EXPECT_TRUE(equalsNoCase("BEAM", "ｂｅａｍ"));
    EXPECT_FALSE(equalsNoCase("BEAM", "BEAMS"));
    EXPECT_FALSE(equalsNoCase("résumé", "resume"));
    EXPECT_LT(compareNoCase("apple", "Banana"), 0);
    EXPECT_GT(compareNoCase("b", "A"), 0);
    // Width only: half-width katakana are their full-width letters, hiragana are not katakana.
    EXPECT_TRUE(equalsNoCase("ｱｲｳ", "アイウ"));
    EXPECT_FALSE(equalsNoCase("あ", "ア"));
}

// Texts are ordered as the user's locale orders them: in Chinese by their reading.
TEST(IntakerText, ComparisonFollowsTheLocale)
{
    // Copied into a string, because the name is needed after the default has been changed twice.
    const std::string before = uloc_getDefault();
    const auto orderIn = [](const char *locale) {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(locale, &status);
        int order = 0;
        // Each thread takes the locale when it first compares.
        std::thread([&order] { order = compareNoCase("李", "张"); }).join();
        return order;
    };
    EXPECT_LT(orderIn("zh_CN"), 0); // li before zhang
    // Outside the Chinese order the result turns round; 李 (U+674E) also has the higher code point
    // than 张 (U+5F20).
    EXPECT_GT(orderIn("en_US"), 0);
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault(before.c_str(), &status);
}

TEST(IntakerText, WildcardMatchesWholeNames)
{
    struct Case
    {
        const char *pattern;
        const char *name;
        bool matches;
    };
    // The pattern must cover the whole name and case counts. A star may take nothing, so "a**"
    // fits "a"; in "*a*b" against "xaxxab" the stars take "x" and "xxa". A star in the name is a
    // plain character, which "?" can take.
    const Case cases[] = {{"Pset_*", "Pset_WallCommon", true},
                          {"Tekla ?ommon", "Tekla Common", true},
                          {"*", "", true},
                          {"*", "anything", true},
                          {"*Common", "Pset_WallCommon", true},
                          {"*a*b", "xaxxab", true},
                          {"pset_a", "Pset_A", false},
                          {"Pset", "Pset_A", false},
                          {"?", "", false},
                          {"a**", "a", true},
                          {"*x", "abc", false},
                          {"Pset*", "Pset*X", true},
                          {"a*?", "a*", true}};
    for (const Case &c : cases)
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

TEST(IntakerText, WideTextIsUtf16)
{
    EXPECT_EQ(toWide("机械 A"), u"机械 A");
    // The length 5 keeps the NUL and "cd" in the string; it is toWide that stops at the NUL.
    EXPECT_EQ(toWide(std::string("ab\0cd", 5)), u"ab");
    EXPECT_EQ(fromWide(u"机械 A\U0001F600"), "机械 A\U0001F600");
}

TEST(IntakerText, WideTextConvertsAsEveryConverterOfTheTree)
{
    for (const auto &c : vmk::testing::utf8Cases())
        EXPECT_EQ(toWide(c.bytes), c.text) << c.what;
    for (const auto &c : vmk::testing::utf16Cases())
        EXPECT_EQ(fromWide(c.text), c.bytes) << c.what;
}
