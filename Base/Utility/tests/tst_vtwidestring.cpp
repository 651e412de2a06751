/*
 * Pins down the wide string's behaviour and that of the free functions beside it: construction,
 * trimming, case, slicing, formatting, splitting and tokenizing. The tests build their own strings
 * and share no state, so their order does not matter. Text beyond Latin-1 and characters outside
 * the 16-bit range run through the cases, because those are where a byte-wise or locale-bound
 * implementation would differ.
 */
#include "Utility/vtWideString.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace vtutil;

TEST(vtWideStringTest, Construction)
{
    // The cast picks the pointer constructor; a null pointer has to give an empty string.
    EXPECT_EQ(vtWideString(static_cast<const char16_t *>(nullptr)), u"");
    EXPECT_EQ(vtWideString(u"abcdef", 3), u"abc");
    const vtWideString original(u"xyz");
    EXPECT_EQ(vtWideString(original), u"xyz");
}

TEST(vtWideStringTest, TrimUsesUnicodeSpace)
{
    vtWideString s(u"\u3000 \tab c\u00A0\n ");
    s.vtTrimRight();
    s.vtTrimLeft();
    // U+00A0 (no-break space) is not white space to the C library; U+3000 is.
    EXPECT_EQ(s, u"ab c\u00A0");
    // Trimming text that is all white space must stop at its end and leave nothing.
    vtWideString blank(u" \u3000 ");
    blank.vtTrimLeft();
    EXPECT_TRUE(blank.empty());
}

TEST(vtWideStringTest, CaseBeyondLatin1)
{
    const struct
    {
        const char16_t *text;
        const char16_t *upper;
        const char16_t *lower;
    } cases[] = {
        {u"abc", u"ABC", u"abc"},
        {u"\u00E9t\u00E9", u"\u00C9T\u00C9", u"\u00E9t\u00E9"},
        {u"\u0436\u0416", u"\u0416\u0416", u"\u0436\u0436"}, // Cyrillic zhe
        {u"\u03C9\u03A9", u"\u03A9\u03A9", u"\u03C9\u03C9"}, // Greek omega
        {u"\u4E2D\U0001F600", u"\u4E2D\U0001F600", u"\u4E2D\U0001F600"},
    };
    // The last row has no case forms, and its emoji is a surrogate pair: both units must come
    // through unchanged.
    for (const auto &c : cases) {
        vtWideString upper(c.text);
        upper.makeUpper();
        EXPECT_EQ(upper, c.upper);
        vtWideString lower(c.text);
        lower.makeLower();
        EXPECT_EQ(lower, c.lower);
    }
}

TEST(vtWideStringTest, LeftAndRight)
{
    const vtWideString s(u"abcdef");
    EXPECT_EQ(s.left(2), u"ab");
    // A negative count acts as 0 and one past the end as the full length, so callers need not
    // clamp.
    EXPECT_EQ(s.left(-1), u"");
    EXPECT_EQ(s.left(99), u"abcdef");
    EXPECT_EQ(s.right(2), u"ef");
    EXPECT_EQ(s.right(-3), u"");
    EXPECT_EQ(s.right(99), u"abcdef");
}

TEST(vtWideStringTest, FormatArgumentsAndLength)
{
    // Copied into a string because a later setlocale call may overwrite the text its result points
    // at.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    vtWideString s;
    // %s is UTF-8 text, %ls a wchar_t string: whatever the process locale.
    s.vtFormat(u"%d|%s|%ls|%c", 7, "\xE4\xB8\xAD", L"\u00E9\U0001F600", 'q');
    EXPECT_EQ(s, u"7|\u4E2D|\u00E9\U0001F600|q");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);

    const std::wstring longText(5000, L'w');
    s.vtFormat(u"<%ls>", longText.c_str()); // past the old 2056-character buffer
    // 5000 letters plus the two angle brackets.
    EXPECT_EQ(s.size(), 5002u);
    EXPECT_EQ(s.substr(1, 3), u"www");

    s.vtFormat(u"%s", "\xC0\x80"); // malformed UTF-8: nothing rather than garbage
    EXPECT_TRUE(s.empty());
}

TEST(vtWideStringTest, BoundedFormat)
{
    char16_t buffer[8];
    EXPECT_EQ(formatBounded(buffer, 8, u"%d-%d", 12, 34), 5);
    EXPECT_EQ(std::u16string(buffer), u"12-34");
    // Four units hold three characters and the terminator; -1 reports that the text was cut.
    EXPECT_EQ(formatBounded(buffer, 4, u"%s", "abcdef"), -1);
    EXPECT_EQ(std::u16string(buffer), u"abc"); // as much as fits, terminated
    EXPECT_EQ(formatBounded(buffer, 0, u"x"), -1);
}

TEST(vtWideStringTest, SplitJoinTokenizeIndex)
{
    vtWideStringList fields;
    split(u"a,,\u4E2D,", u',', fields);
    // The empty field between two separators is kept, but the separator at the end adds no fourth
    // field.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1], u"");
    EXPECT_EQ(fields[2], u"\u4E2D");
    EXPECT_EQ(join(fields, u'/'), u"a//\u4E2D");
    EXPECT_EQ(indexIn(fields, u"\u4E2D"), 2);
    EXPECT_EQ(indexIn(fields, u"b"), -1);

    vtWideStringList tokens;
    // A writable array, since tokenize changes the text it reads.
    char16_t text[] = u"  one, \u4E2D ,";
    tokenize(text, u" ,", tokens);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], u"one");
    EXPECT_EQ(tokens[1], u"\u4E2D");
    // As wcstok does, each field's end is marked with a NUL in the text.
    EXPECT_EQ(std::u16string(text, std::size(text) - 1), std::u16string(u"  one\0 \u4E2D\0,", 10));
}
