/*
 * Pins down a string whose copies share one counted block until one of them is written to. The
 * tests look inside through data(), where refs counts the owners and is -1 for a block that is not
 * counted, such as the static empty one or a locked buffer, and they compare text() pointers to
 * tell sharing from copying. The rest covers searching, editing, formatting, matching and
 * escaping, and the list functions that split, join and tokenize.
 */
#include "Utility/vtString.h"
#include "Utility/vtStringList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using vtutil::vtString;
using vtutil::vtStringList;

namespace {

bool sharesBlock(const vtString &a, const vtString &b)
{
    return a.text() == b.text();
}

// A change made to a copy that shares the original's block.
struct CopyChange
{
    const char *name;
    void (*change)(vtString &);
    const char *expected;
};

} // namespace

TEST(vtStringTest, CopyingSharesUntilTheFirstWrite)
{
    const CopyChange changes[] = {
        {"setAt", [](vtString &s) { s.setAt(0, 'X'); }, "Xbc"},
        {"+=", [](vtString &s) { s += "d"; }, "abcd"},
        {"+= byte", [](vtString &s) { s += 'd'; }, "abcd"},
        {"makeUpper", [](vtString &s) { s.makeUpper(); }, "ABC"},
        {"makeReverse", [](vtString &s) { s.makeReverse(); }, "cba"},
        {"replace", [](vtString &s) { s.replace('b', 'x'); }, "axc"},
        {"remove", [](vtString &s) { s.remove('b'); }, "ac"},
        {"deleteAt", [](vtString &s) { s.deleteAt(0, 1); }, "bc"},
        {"getBuffer",
         [](vtString &s) {
             s.getBuffer(10)[0] = 'Q';
             s.releaseBuffer();
         },
         "Qbc"},
        {"assign", [](vtString &s) { s = "zz"; }, "zz"},
        // Every modification makes the block private, also when it finds nothing to change.
        {"vtTrimRight, nothing to trim", [](vtString &s) { s.vtTrimRight(); }, "abc"},
        {"vtTrimLeft, nothing to trim", [](vtString &s) { s.vtTrimLeft(); }, "abc"},
        {"replace, no such byte", [](vtString &s) { s.replace('z', 'x'); }, "abc"},
        {"replace, no such text", [](vtString &s) { s.replace("zz", "x", true); }, "abc"},
        {"remove, no such byte", [](vtString &s) { s.remove('z'); }, "abc"},
        {"deleteAt, nothing", [](vtString &s) { s.deleteAt(1, 0); }, "abc"},
    };
    for (const CopyChange &c : changes) {
        SCOPED_TRACE(c.name);
        const vtString original("abc");
        vtString copy(original);
        ASSERT_TRUE(sharesBlock(original, copy));
        EXPECT_EQ(original.data()->refs, 2);
        c.change(copy);
        EXPECT_STREQ(copy.text(), c.expected);
        EXPECT_STREQ(original.text(), "abc");
        // The change gave up the copy's claim on the old block, so the count falls from 2 to 1 and
        // the original is the sole owner again.
        EXPECT_EQ(original.data()->refs, 1);
    }
}

TEST(vtStringTest, AssignmentSharesAndReleases)
{
    vtString a("one");
    vtString b("two");
    b = a;
    EXPECT_TRUE(sharesBlock(a, b));
    EXPECT_EQ(a.data()->refs, 2);
    b = a; // already shared: nothing changes
    EXPECT_EQ(a.data()->refs, 2);
    // Emptying drops b's share and moves it to the static empty block, the same one a
    // default-built string points to.
    b.empty();
    EXPECT_EQ(a.data()->refs, 1);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(b.data()->refs, -1); // the static empty block
    EXPECT_TRUE(sharesBlock(b, vtString()));
}

TEST(vtStringTest, LockedBuffersAreNeverShared)
{
    vtString locked("abc");
    char *buffer = locked.lockBuffer();
    // While locked, the block may be written through buffer at any moment, and a string sharing it
    // would change too. The count of -1 therefore makes copying and assignment duplicate the text.
    EXPECT_EQ(locked.data()->refs, -1);
    buffer[0] = 'x';

    vtString copy(locked);
    EXPECT_FALSE(sharesBlock(copy, locked));
    vtString assigned("other");
    assigned = locked;
    EXPECT_FALSE(sharesBlock(assigned, locked));
    EXPECT_STREQ(assigned.text(), "xbc");

    // The locked string keeps its block when something is assigned to it.
    locked = copy;
    // The new text was copied into the locked block, so the pointer given by lockBuffer stays good
    // through an assignment and through empty().
    EXPECT_EQ(locked.text(), buffer);
    locked.empty();
    EXPECT_EQ(locked.text(), buffer);
    EXPECT_EQ(locked.length(), 0);

    locked = "abc";
    locked.unlockBuffer();
    EXPECT_EQ(locked.data()->refs, 1);
    const vtString shared(locked);
    EXPECT_TRUE(sharesBlock(shared, locked));
}

TEST(vtStringTest, ExtractionClampsItsArguments)
{
    const vtString s("abcdef");
    // Ranges are cut to the text instead of failing: mid(-3, 2) starts at 0 and gives ab, mid(4,
    // 10) gives the two bytes left, and a negative count gives an empty string.
    const struct
    {
        vtString result;
        const char *expected;
    } cases[] = {
        {s.mid(-3, 2), "ab"},    {s.mid(4, 10), "ef"}, {s.mid(9, 1), ""}, {s.mid(2), "cdef"},
        {s.mid(1, -1), ""},      {s.left(0), ""},      {s.left(2), "ab"}, {s.left(-1), ""},
        {s.right(99), "abcdef"}, {s.right(2), "ef"},   {s.right(-5), ""}, {s.mid(6), ""},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(c.result.text(), c.expected);
    EXPECT_TRUE(sharesBlock(s.right(99), s));
    EXPECT_TRUE(sharesBlock(s.mid(0, 6), s));
}

TEST(vtStringTest, OutOfRangeAccessIsHarmless)
{
    vtString s("abc");
    const vtString copy(s);
    // Index 3 is where the terminator sits: reading it gives 0, and writing is ignored, so the
    // closing NUL cannot be overwritten.
    for (int index : {-1, 3, 100}) {
        EXPECT_EQ(s.charAt(index), 0);
        s.setAt(index, 'x');
    }
    EXPECT_STREQ(s.text(), "abc");
    EXPECT_TRUE(sharesBlock(s, copy)); // an ignored set makes no copy
    EXPECT_EQ(s.charAt(2), 'c');
    EXPECT_EQ(vtString().charAt(0), 0);
}

TEST(vtStringTest, Search)
{
    const vtString s("abcabc");
    EXPECT_EQ(s.find('c'), 2);
    EXPECT_EQ(s.find('c', 3), 5);
    EXPECT_EQ(s.find('c', 6), -1);
    EXPECT_EQ(s.find('c', -1), -1);
    EXPECT_EQ(s.find("ca"), 2);
    EXPECT_EQ(s.find("bc", 2), 4);
    // An empty text is found where the search starts, and a start equal to the length, 6, is still
    // allowed.
    EXPECT_EQ(s.find("", 6), 6);
    EXPECT_EQ(s.find("x"), -1);
    EXPECT_EQ(s.find("a", 7), -1);
    EXPECT_EQ(s.reverseFind('a'), 3);
    EXPECT_EQ(s.reverseFind('x'), -1);
    EXPECT_EQ(s.findOneOf("xc"), 2);
    EXPECT_EQ(s.findOneOf("xyz"), -1);
    EXPECT_EQ(vtString().find('a'), -1);
    // The terminator is not part of the text, so looking for NUL in an empty string finds nothing.
    EXPECT_EQ(vtString().find('\0'), -1);
}

TEST(vtStringTest, CompareIsBytewiseUnsigned)
{
    const vtString high("\xE4");
    // As an unsigned byte E4 is 228 and comes after 'a', which is 97. Compared as a signed char it
    // would be -28 and the order would turn round.
    EXPECT_EQ(high.vtCompare("a"), 1);
    EXPECT_EQ(vtString("a").vtCompare("\xE4"), -1);
    EXPECT_EQ(vtString("abc").vtCompare("abc"), 0);
    EXPECT_TRUE(vtString("abc").equals("abc"));
    EXPECT_FALSE(vtString("abc").equals("abd"));
    EXPECT_TRUE(vtString().equals(nullptr));
}

TEST(vtStringTest, Concatenation)
{
    const vtString a("ab");
    const vtString b("cd");
    EXPECT_STREQ((a + b).text(), "abcd");
    EXPECT_STREQ((a + "x").text(), "abx");
    EXPECT_STREQ(("x" + a).text(), "xab");
    EXPECT_STREQ((a + 'y').text(), "aby");
    EXPECT_STREQ(('y' + a).text(), "yab");
    EXPECT_STREQ((a + static_cast<const char *>(nullptr)).text(), "ab");

    vtString s("xy");
    // The source is the very block that has to grow, so its two bytes must be read before that
    // block is given up.
    s += s; // appending a string to itself
    EXPECT_STREQ(s.text(), "xyxy");
    s.append(s.text() + 1, 2);
    EXPECT_STREQ(s.text(), "xyxyyx");

    // Spare capacity from getBuffer is used in place.
    vtString roomy("a");
    char *block = roomy.getBuffer(16);
    roomy += "bcdef";
    // getBuffer(16) leaves the length at 1, so five more bytes fit the capacity and the block does
    // not move. freeExtra then cuts the capacity down to the length, 6.
    EXPECT_EQ(roomy.text(), block);
    EXPECT_STREQ(roomy.text(), "abcdef");
    roomy.freeExtra();
    EXPECT_EQ(roomy.data()->capacity, 6);
}

TEST(vtStringTest, ReplaceAndDelete)
{
    vtString s("ababab");
    EXPECT_EQ(s.replace("ab", "x", false), 1);
    EXPECT_STREQ(s.text(), "xabab");
    s = "ababab";
    EXPECT_EQ(s.replace("ab", "x", true), 3);
    EXPECT_STREQ(s.text(), "xxx");
    // Further occurrences are looked for after the inserted text, so this ends.
    s = "aa";
    EXPECT_EQ(s.replace("a", "aa", true), 2);
    EXPECT_STREQ(s.text(), "aaaa");
    // An empty old text replaces nothing (and does not loop).
    EXPECT_EQ(s.replace("", "x", true), 0);
    EXPECT_EQ(s.replace(nullptr, "x", true), 0);
    EXPECT_STREQ(s.text(), "aaaa");
    EXPECT_EQ(s.replace('a', 'a'), 0);
    EXPECT_EQ(s.replace('a', 'b'), 4);
    EXPECT_EQ(s.remove('b'), 4);
    EXPECT_TRUE(s.isEmpty());

    s = "abcdef";
    // The answer is the new length, here 6 - 2 = 4. Further down, a count of 99 from index 4 takes
    // only the two bytes left, a start of -2 counts as 0, and a start past the end removes
    // nothing.
    EXPECT_EQ(s.deleteAt(1, 2), 4);
    EXPECT_STREQ(s.text(), "adef");
    s = "abcdef";
    EXPECT_EQ(s.deleteAt(4, 99), 4);
    EXPECT_STREQ(s.text(), "abcd");
    EXPECT_EQ(s.deleteAt(-2, 1), 3);
    EXPECT_STREQ(s.text(), "bcd");
    EXPECT_EQ(s.deleteAt(10, 1), 3);
}

TEST(vtStringTest, TrimAndCase)
{
    vtString s(" \t ab c \n");
    s.vtTrimRight();
    EXPECT_STREQ(s.text(), " \t ab c");
    s.vtTrimLeft();
    EXPECT_STREQ(s.text(), "ab c");
    s = "aBc\xE4";
    s.makeUpper();
    EXPECT_STREQ(s.text(), "ABC\xE4");
    s.makeLower();
    EXPECT_STREQ(s.text(), "abc\xE4");
    vtString blank("   ");
    blank.vtTrimLeft();
    EXPECT_TRUE(blank.isEmpty());
}

TEST(vtStringTest, BufferAccess)
{
    vtString s;
    char *buffer = s.getBuffer(8);
    // The size 9 is the 8 bytes asked for plus the terminator. Writing through the pointer does
    // not change the stored length; releaseBuffer without an argument finds it from the NUL, here
    // 5.
    std::snprintf(buffer, 9, "%s", "12345");
    s.releaseBuffer();
    EXPECT_EQ(s.length(), 5);
    s.getBufferSetLength(3);
    EXPECT_STREQ(s.text(), "123");
    s.releaseBuffer(100); // never past the capacity
    EXPECT_LE(s.length(), s.data()->capacity);
    vtString empty;
    empty.releaseBuffer(5);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(vtStringTest, FormatTakesAnyLength)
{
    vtString s;
    s.vtFormat("%d-%s", 42, "x");
    EXPECT_STREQ(s.text(), "42-x");
    const std::string longText(5000, 'q');
    s.vtFormat("<%s>", longText.c_str());
    EXPECT_EQ(s.length(), 5002);
    EXPECT_EQ(std::string(s.text()), "<" + longText + ">");
    // Formatting a string's own text into it.
    s.vtFormat("%s%s", s.text(), s.text());
    // Twice 5002. The arguments point into the string being rewritten, so the result has to be
    // complete before the old text is overwritten or released.
    EXPECT_EQ(s.length(), 10004);

    // A short result leaves 2048 bytes of room, so appends stay in the block.
    using Format = void (*)(vtString &);
    for (Format format : {Format([](vtString &t) { t.vtFormat("%d", 5); }),
                          Format([](vtString &t) { t.vtFormat("%s", ""); })}) {
        vtString shortText;
        format(shortText);
        EXPECT_GE(shortText.data()->capacity, 2048);
        const char *const block = shortText.text();
        shortText += "tail";
        EXPECT_EQ(shortText.text(), block);
    }
}

TEST(vtStringTest, LengthPastTheLimitThrows)
{
    vtString s;
    EXPECT_THROW(s.getBuffer(vtString::maxLength + 1), std::length_error);
    vtString big;
    big.getBufferSetLength(1 << 20);
    // The 1048576 bytes already held plus maxLength pass the limit. The length checked afterwards
    // shows that the refused append left the string as it was.
    EXPECT_THROW(big.append(big.text(), vtString::maxLength), std::length_error);
    EXPECT_EQ(big.length(), 1 << 20);
}

TEST(vtStringTest, IntegerTest)
{
    // An empty text and a lone sign count as integers, while a leading space, a dot or a second
    // sign does not.
    const struct
    {
        const char *text;
        bool integer;
    } cases[] = {{"-12", true}, {"+7", true},  {"0012", true}, {"", true},    {"-", true},
                 {"1a", false}, {" 1", false}, {"1.0", false}, {"--1", false}};
    for (const auto &c : cases)
        EXPECT_EQ(vtString(c.text).vtIsInteger(), c.integer) << c.text;
}

TEST(vtStringTest, WildcardMatch)
{
    // A * takes any run of bytes, also an empty one, ? takes exactly one, and the whole text must
    // be used up, so ab does not match abc. For abcbc and a*bc the first bc leaves two bytes over,
    // so the * has to stretch over it and match the second.
    const struct
    {
        const char *text;
        const char *pattern;
        bool matches;
    } cases[] = {
        {"abc", "a*c", true},   {"abc", "?b?", true},     {"abc", "a*d", false},
        {"abc", "*", true},     {"", "*", true},          {"", "**", true},
        {"", "?", false},       {"abc", "abc", true},     {"abc", "ab", false},
        {"abc", "abcd", false}, {"aXbXc", "a*b*c", true}, {"abcbc", "a*bc", true},
        {"ABC", "abc", false},  {"a*c", "a*c", true},     {"mississippi", "m*iss*ppi", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vtString(c.text).matches(c.pattern), c.matches) << c.text << " " << c.pattern;
}

TEST(vtStringTest, Escaping)
{
    EXPECT_STREQ(vtString("a b\r\n#c,d\\e").urlEscaped().text(), "a%20b+%23c%2Cd/e");
    EXPECT_STREQ(vtString("a<b & 'c' \"d\">").xmlEscaped().text(),
                 "a&lt;b &amp; &apos;c&apos; &quot;d&quot;&gt;");
}

TEST(vtStringListTest, SplitJoinTokenize)
{
    vtStringList fields;
    // An empty field in the middle is kept, but nothing is added after a final separator: a,,b,
    // gives three fields, and joining them does not bring the last comma back. An empty text gives
    // no fields at all.
    vtutil::split("a,,b,", ',', fields);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_STREQ(fields[0].text(), "a");
    EXPECT_STREQ(fields[1].text(), "");
    EXPECT_STREQ(fields[2].text(), "b");
    EXPECT_STREQ(vtutil::join(fields, ';').text(), "a;;b");
    EXPECT_EQ(vtutil::indexIn(fields, "b"), 2);
    EXPECT_EQ(vtutil::indexIn(fields, "c"), -1);

    vtStringList none;
    vtutil::split("", ',', none);
    EXPECT_TRUE(none.empty());

    vtStringList tokens;
    char text[] = ",,a, b,,c,";
    // Needs a writable array. Unlike split, a run of separators counts as one and those at either
    // end give no empty token, so three tokens remain.
    vtutil::tokenize(text, ", ", tokens);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_STREQ(tokens[1].text(), "b");
    // As strtok does, each field's end is marked with a NUL in the text.
    EXPECT_EQ(std::string(text, sizeof text - 1), std::string(",,a\0 b\0,c\0", 10));
}
