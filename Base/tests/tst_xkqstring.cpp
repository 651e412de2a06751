/*
 * Fixes the edge rules of the string helpers: where counting starts, what empty or out-of-range
 * arguments give, and how bytes and characters are compared. Searching and field extraction run
 * from tables, with one row feeding two related functions so that their differences show side by
 * side. The other tests call the helpers directly, and several expectations deliberately differ
 * from what the similar Qt call would return.
 */
#include "PrintQt.h"
#include "XKQString.h"

#include <gtest/gtest.h>

#include <climits>

TEST(SubString, ClampsNegativeStartAndTreatsIntMaxAsRest)
{
    // The start moves up to 0 but the length stays 2; it is not shortened by the three positions
    // before the text.
    EXPECT_EQ(subString("abcdef", -3, 2), "ab");
    // INT_MAX means the rest of the text. Adding it to the start would overflow an int, so the end
    // cannot be computed as a plain sum.
    EXPECT_EQ(subString("abcdef", 2, INT_MAX), "cdef");
    EXPECT_EQ(subString("abcdef", 2, -1), "cdef");
}

TEST(Trim, LeftAndRightCutControlCharactersOnly)
{
    EXPECT_EQ(trimLeft(QString("\t\r\n a b ")), "a b ");
    EXPECT_EQ(trimRight(QString(" a b \x01")), " a b");
    // trim also removes the ideographic space U+3000, which is no control character.
    EXPECT_EQ(trim(QString::fromUtf8("\u3000a\u3000")), "a");
}

struct OccurrenceCase
{
    const char *subText;
    const char *text;
    int n;
    int fromEnd;   // lastIndexOfText
    int fromStart; // indexOfNthText
};

class Occurrences : public testing::TestWithParam<OccurrenceCase>
{};

TEST_P(Occurrences, CountFromEitherEnd)
{
    const OccurrenceCase &c = GetParam();
    EXPECT_EQ(lastIndexOfText(c.subText, c.text, c.n), c.fromEnd);
    EXPECT_EQ(indexOfNthText(c.subText, c.text, c.n), c.fromStart);
}

// n counts from 1 at either end: in "abca" the first "a" from the end is at 3, the first from the
// start at 0. With n at 0 the two part ways, the backward search giving 0 and the forward one -1.
INSTANTIATE_TEST_SUITE_P(
    Table, Occurrences,
    testing::Values(OccurrenceCase{"a", "abca", 1, 3, 0}, OccurrenceCase{"a", "abca", 2, 0, 3},
                    OccurrenceCase{"a", "abca", 3, -1, -1},
                    // backwards hits overlap, forward hits do not
                    OccurrenceCase{"aa", "aaa", 2, 0, -1}, OccurrenceCase{"aa", "aaa", 1, 1, 0},
                    // an empty subText: none from the end, QString::indexOf's 0 from the start
                    OccurrenceCase{"", "abc", 1, -1, 0}, OccurrenceCase{"", "abc", 3, -1, 0},
                    OccurrenceCase{"", "", 1, -1, 0}, OccurrenceCase{"", "abc", 0, -1, -1},
                    OccurrenceCase{"a", "", 1, -1, -1}, OccurrenceCase{"a", "abca", 0, 0, -1}));

TEST(LastIndexOfChar, FollowsTheTextRule)
{
    EXPECT_EQ(lastIndexOfChar('a', "abca", 1), 3);
    EXPECT_EQ(lastIndexOfChar('a', "abca", 2), 0);
    EXPECT_EQ(lastIndexOfChar('a', "abca", 3), -1);
    EXPECT_EQ(indexOfNthChar('a', "abca", 2), 3);
    EXPECT_EQ(indexOfNthChar('a', "abca", 0), -1);
}

struct FieldCase
{
    const char *text;
    const char *separator;
    int n;
    const char *expected;
};

class DelimitedFields : public testing::TestWithParam<FieldCase>
{};

TEST_P(DelimitedFields, ExtractTrimmedField)
{
    const FieldCase &c = GetParam();
    // Decoded before its length is measured: the section sign is two bytes in UTF-8 but a single
    // QChar.
    const QString separator = QString::fromUtf8(c.separator);
    // The char overload can take only codes up to 0xFF, so the full-width comma U+FF0C is tested
    // through the string overload alone.
    if (separator.size() == 1 && separator.at(0).unicode() <= 0xFF) {
        const char latin1 = char(separator.at(0).unicode());
        EXPECT_EQ(extractDelimitedField(c.text, latin1, c.n), c.expected);
    }
    EXPECT_EQ(extractDelimitedFieldStr(c.text, separator, c.n), c.expected);
}

// Fields count from 1, and empty ones count too: field 2 of "a||b" is empty. Field 0, a field past
// the end and an empty separator all give empty text instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Table, DelimitedFields,
    testing::Values(FieldCase{" a | b |c", "|", 1, "a"}, FieldCase{" a | b |c", "|", 2, "b"},
                    FieldCase{" a | b |c", "|", 3, "c"}, FieldCase{" a | b |c", "|", 4, ""},
                    FieldCase{"abc", "|", 1, "abc"}, FieldCase{"abc", "|", 0, ""},
                    FieldCase{"", "|", 1, ""}, FieldCase{"a||b", "|", 2, ""},
                    FieldCase{"a::b::c", "::", 2, "b"}, FieldCase{"a::b::c", "::", 3, "c"},
                    FieldCase{"a::b", "::", 3, ""}, FieldCase{"a::b", "", 1, ""},
                    // a single separator character splits whatever its code
                    FieldCase{"a\u00A7 b \u00A7c", "\u00A7", 1, "a"},
                    FieldCase{"a\u00A7 b \u00A7c", "\u00A7", 2, "b"},
                    FieldCase{"a\u00A7 b \u00A7c", "\u00A7", 3, "c"},
                    FieldCase{"a\u00A7 b \u00A7c", "\u00A7", 4, ""},
                    FieldCase{"a\uFF0C b \uFF0Cc", "\uFF0C", 1, "a"},
                    FieldCase{"a\uFF0C b \uFF0Cc", "\uFF0C", 2, "b"},
                    FieldCase{"a\uFF0C b \uFF0Cc", "\uFF0C", 3, "c"},
                    FieldCase{"a\uFF0C b \uFF0Cc", "\uFF0C", 4, ""},
                    FieldCase{"abc", "\uFF0C", 1, "abc"}, FieldCase{"abc", "\uFF0C", 2, ""}));

TEST(Quoting, DoublesInnerQuotesAndRoundTrips)
{
    const QString text = "it's";
    const QString quoted = quotedStr(text, '\'');
    EXPECT_EQ(quoted, "'it''s'");
    // Four characters, one more for the doubled quote and two around the outside.
    EXPECT_EQ(quoted.size(), 7);
    EXPECT_EQ(dequotedStr(quoted, '\''), text);
    EXPECT_EQ(dequotedStr("", '\''), "");
    // A lone quote has no closing partner and yields empty text.
    EXPECT_EQ(dequotedStr("'", '\''), "");
    EXPECT_EQ(quotedBytes("a\"b", '"'), QByteArray("\"a\"\"b\""));
    EXPECT_EQ(dequotedBytes("\"a\"\"b\"", '"'), QByteArray("a\"b"));

    QString inPlace = quoted;
    // Returns the unquoted text and also changes its argument.
    EXPECT_EQ(dequoteInPlace(inPlace, '\''), text);
    EXPECT_EQ(inPlace, text);
}

TEST(Editing, StuffSplitRepeatAndRegex)
{
    // The position is 1-based: from the second character, "bcd" is removed and "XY" put in its
    // place.
    EXPECT_EQ(stuffString("abcdef", 2, 3, "XY"), "aXYef");
    EXPECT_EQ(splitText("a,,b", ","), QStringList({"a", "", "b"}));
    // QString::split would return a list with one empty string here.
    EXPECT_TRUE(splitText("", ",").isEmpty());
    EXPECT_TRUE(splitByChar("", ',').isEmpty());
    EXPECT_EQ(repeatChar('x', 3), "xxx");
    EXPECT_EQ(repeatChar('x', -1), "");
    // minimal matching: each <..> pair is replaced separately
    EXPECT_EQ(regexReplace("<a><b>", "<.*>", "_"), "__");
    EXPECT_EQ(reverseString("abc"), "cba");
    EXPECT_TRUE(containsText("Hello", "ELL"));
    // QString::contains would report true for an empty search text.
    EXPECT_FALSE(containsText("Hello", ""));
    EXPECT_EQ(countChar('l', "hello"), 2);
}

TEST(Comparison, BytesAndCharacters)
{
    EXPECT_EQ(compareBytes("abc", "abd"), -1);
    // Comparison stops at the first NUL, so the differing last bytes are never reached. The
    // explicit length keeps them in the arrays.
    EXPECT_EQ(compareBytes(QByteArray("ab\0x", 4), QByteArray("ab\0y", 4)), 0);
    EXPECT_EQ(compareBytes("\xff", "a"), 1); // bytes compare unsigned
    EXPECT_EQ(compareBytesNoCase("ABC", "abc"), 0);
    // '_' is 0x5F, between 'A' (0x41) and 'a' (0x61), so folding to upper case would turn the
    // result into 1.
    EXPECT_EQ(compareBytesNoCase("_", "A"), -1);                    // letters fold to lower case
    EXPECT_EQ(compareBytesNoCase("\xC9", "\xE9"), -1);              // only ASCII letters fold
    EXPECT_EQ(compareBytesNoCase("ab", QByteArray("AB\0c", 4)), 0); // up to the first NUL
    EXPECT_TRUE(sameText("Abc", "aBC"));
    EXPECT_FALSE(sameString("Abc", "aBC"));
    EXPECT_EQ(upperChar('a'), 'A');
    EXPECT_EQ(upperChar('\xff'), '\0'); // its upper case lies above 255
    EXPECT_EQ(upperWideChar(0x4E00), 0x4E00);
    EXPECT_EQ(upperWideChar('b'), 'B');
    EXPECT_EQ(upperWideChar(0xE0), 0xC0); // the 8-bit result read unsigned, not 0xFFC0
    EXPECT_EQ(lowerWideChar(0xC9), 0xE9);
    const QString text = "abcABC";
    EXPECT_EQ(compareStrRefNoCase(text.leftRef(3), text.midRef(3)), 0);
    // Only a nonzero result is required, not a particular sign.
    EXPECT_NE(compareStrRef(text.leftRef(3), QString("ABC")), 0);
}
