/*
 * Checks conversion between UTF-8, the local 8-bit form and UTF-16, along with XML escaping and
 * the scope that switches the locale. Text that is not valid UTF-8 is refused whole: utf8ToWide
 * with an output parameter answers -1 and leaves that parameter alone, while the forms that return
 * a text return an empty one. The cases expect the local form to hold the same bytes as UTF-8.
 */
#include "Utility/vtLocaleScope.h"
#include "Utility/vtTextConvert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace vtutil;

namespace {

// Takes the length from the string itself and not from the first NUL, so a stray NUL inside a
// result would show in the comparison.
std::string bytesOf(const vtString &text)
{
    return std::string(text.text(), static_cast<std::size_t>(text.length()));
}

} // namespace

TEST(vtTextConvertTest, Utf8ValidityTable)
{
    // The invalid rows lie just outside the valid ones. C0 AF would decode to 2F, the slash, which
    // has to be written as one byte; ED A0 80 would be the surrogate D800; F4 90 80 80 would be
    // 110000, one past the largest code, F4 8F BF BF.
    const struct
    {
        const char *name;
        const char *bytes;
        std::u16string wide; // expected when valid
        bool valid;
    } cases[] = {
        {"ASCII", "abc", u"abc", true},
        {"empty", "", u"", true},
        {"two bytes", "\xC3\xA9", u"\u00E9", true},
        {"three bytes", "\xE4\xB8\xAD", u"\u4E2D", true},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", true},
        {"largest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", true},
        {"replacement character", "\xEF\xBF\xBD", u"\uFFFD", true},
        {"overlong NUL", "\xC0\x80", u"", false},
        {"overlong slash", "\xC0\xAF", u"", false},
        {"overlong three", "\xE0\x80\xAF", u"", false},
        {"overlong four", "\xF0\x82\x82\xAC", u"", false},
        {"overlong replacement", "\xF0\x8F\xBF\xBD", u"", false},
        {"lone continuation", "\x80", u"", false},
        {"continuation after text", "a\xBF", u"", false},
        {"truncated two", "\xC3", u"", false},
        {"truncated three", "\xE4\xB8", u"", false},
        {"truncated four", "x\xF0\x9F\x98", u"", false},
        {"bad continuation", "\xE4\x41\xAD", u"", false},
        {"high surrogate", "\xED\xA0\x80", u"", false},
        {"low surrogate", "\xED\xBF\xBF", u"", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"", false},
        {"five bytes", "\xF8\x88\x80\x80\x80", u"", false},
        {"FE", "\xFE", u"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string out = u"unchanged";
        const int units = utf8ToWide(c.bytes, out);
        std::u16string fromString = u"unchanged";
        EXPECT_EQ(utf8ToWide(vtString(c.bytes), fromString), units);
        EXPECT_EQ(fromString, out);
        if (c.valid) {
            // The result counts UTF-16 units and not characters: the four-byte row gives 2, a
            // surrogate pair.
            EXPECT_EQ(units, static_cast<int>(c.wide.size()));
            EXPECT_EQ(out, c.wide);
            EXPECT_EQ(utf8ToWide(vtString(c.bytes)), c.wide);
        } else {
            EXPECT_EQ(units, -1);
            EXPECT_EQ(out, u"unchanged");
            EXPECT_TRUE(utf8ToWide(c.bytes).empty());
            EXPECT_TRUE(utf8ToLocal(c.bytes).isEmpty());
            EXPECT_TRUE(localToUtf8(vtString(c.bytes)).isEmpty());
        }
    }
}

TEST(vtTextConvertTest, WideToUtf8)
{
    EXPECT_EQ(bytesOf(wideToUtf8(u"\U0001F600")), "\xF0\x9F\x98\x80");
    EXPECT_EQ(bytesOf(wideToUtf8(u"\u00E9")), "\xC3\xA9");
    EXPECT_EQ(bytesOf(wideToUtf8(static_cast<const char16_t *>(nullptr))), "");
    // A lone surrogate cannot be written as UTF-8. Written as its own three bytes it would give
    // text that no UTF-8 reader takes back, this library's included; U+FFFD reads back.
    const std::u16string lone{u'a', char16_t(0xD800), u'b'};
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(bytesOf(wideToUtf8(lone)), "a\xEF\xBF\xBD"
                                         "b");
    EXPECT_EQ(utf8ToWide(wideToUtf8(lone)), u"a\uFFFDb");
    std::u16string unchanged = u"unchanged";
    EXPECT_EQ(utf8ToWide("a\xED\xA0\x80"
                         "b",
                         unchanged),
              -1);
    vtString out("old");
    wideToLocal(u"\u4E2D", out);
    EXPECT_EQ(bytesOf(out), "\xE4\xB8\xAD");
}

TEST(vtTextConvertTest, CodePointHelpers)
{
    char16_t units[2] = {};
    // Codes above 10FFFF have no UTF-16 form. 10000 is the first that needs a pair, and with 10000
    // taken off nothing is left to add, so the halves are the bare bases D800 and DC00. With a
    // null buffer just the count is given.
    EXPECT_EQ(utf16Encode(0x110000, units), -1);
    EXPECT_EQ(utf16Encode(0x10000, units), 2);
    EXPECT_EQ(units[0], 0xD800);
    EXPECT_EQ(units[1], 0xDC00);
    EXPECT_EQ(utf16Encode(0x41, nullptr), 1);
    EXPECT_EQ(utf16Encode(0x10FFFF, nullptr), 2);

    char32_t code = 0;
    const char16_t pair[] = {0xDBFF, 0xDFFF, 0};
    // In hex, (DBFF - D800) * 400 + (DFFF - DC00) + 10000 is FFC00 + 3FF + 10000 = 10FFFF, the top
    // of the range.
    EXPECT_EQ(utf16Decode(pair, code), 2);
    EXPECT_EQ(code, 0x10FFFFu);
    const char16_t lone[] = {0xD800, u'a', 0};
    // A high half with no low half after it fails, yet code still receives the unit itself.
    EXPECT_EQ(utf16Decode(lone, code), -1);
    EXPECT_EQ(code, 0xD800u);
    const char16_t lowFirst[] = {0xDC00, 0xDC00, 0};
    EXPECT_EQ(utf16Decode(lowFirst, code), -1);
    const char16_t plain[] = {u'z', 0};
    EXPECT_EQ(utf16Decode(plain, code), 1);
    EXPECT_EQ(code, char32_t(u'z'));
}

TEST(vtTextConvertTest, TenThousandCharactersRoundTrip)
{
    // ASCII, accented, CJK and astral characters: one to four UTF-8 bytes each.
    const char32_t samples[] = {U'a', U'\u00E9', U'\u4E2D', U'\U0001F600', U'\u0416', U'~'};
    std::u16string wide;
    for (int i = 0; i < 10000; ++i) {
        char16_t units[2];
        // A pair fills both units and leaves no room for a terminator, so the append has to go by
        // the count: 2 for U+1F600, 1 for the other samples.
        const int count = utf16Encode(samples[i % 6], units);
        wide.append(units, static_cast<std::size_t>(count));
    }
    const vtString utf8 = wideToUtf8(wide);
    EXPECT_GT(utf8.length(), 4095); // no cut at a fixed buffer
    EXPECT_EQ(utf8ToWide(utf8), wide);
    EXPECT_EQ(localToWide(wideToLocal(wide)), wide);
    EXPECT_EQ(bytesOf(utf8ToLocal(utf8)), bytesOf(utf8));
    vtString inPlace = utf8;
    localToUtf8InPlace(inPlace);
    utf8ToLocalInPlace(inPlace);
    EXPECT_EQ(bytesOf(inPlace), bytesOf(utf8));
}

TEST(vtTextConvertTest, LocaleIsLeftAsItWas)
{
    // Kept as a copy, since a later setlocale call may overwrite the text behind the returned
    // pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const locale_t threadBefore = uselocale(locale_t(nullptr));
    wideToLocal(u"\u4E2D\u6587");
    localToWide("\xE4\xB8\xAD");
    {
        const LocaleScope scope(LC_CTYPE, "C.UTF-8");
        EXPECT_TRUE(scope.isActive());
        EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before); // the process locale never moves
    }
    const LocaleScope unknown(LC_ALL, "no-such-locale");
    // A name the system does not know leaves the scope inactive, and the thread keeps the locale
    // it had.
    EXPECT_FALSE(unknown.isActive());
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    EXPECT_EQ(uselocale(locale_t(nullptr)), threadBefore);
}

TEST(vtTextConvertTest, XmlEscaping)
{
    EXPECT_EQ(xmlEscape(std::string("a<b & 'c'")), "a&lt;b &amp; &apos;c&apos;");
    EXPECT_EQ(xmlEscape(std::u16string(u"\"\u4E2D\">")), u"&quot;\u4E2D&quot;&gt;");
    EXPECT_EQ(xmlEscapeToLocal(u"<\u4E2D&"), "&lt;\xE4\xB8\xAD&amp;");
}
