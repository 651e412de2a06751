// The byte sequences every converter of text in the tree must treat alike, and what each must
// give. Each caller that converts text runs these through its own entry point.
#pragma once

#include <string>
#include <vector>

namespace vmk {
namespace testing {

struct Utf8Case
{
    const char *what;
    std::string bytes;
    std::u16string text; // each maximal ill-formed part as one U+FFFD
    bool wellFormed;
};

inline const std::vector<Utf8Case> &utf8Cases()
{
    static const std::vector<Utf8Case> cases = {
        {"ASCII", "a/Z", u"a/Z", true},
        {"2-byte character", "\xC3\xA9", u"\u00E9", true},
        {"3-byte character", "\xE4\xB8\xAD", u"\u4E2D", true},
        {"4-byte character", "\xF0\x9F\x98\x80", u"\U0001F600", true},
        {"overlong '/'", "\xC0\xAF", u"\uFFFD\uFFFD", false},
        {"overlong 3-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", false},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
        {"truncated lead at the end", "a\xE4\xB8", u"a\uFFFD", false},
        {"truncated lead before 'b' (0x62)", "\xE4\x62", u"\uFFFDb", false},
        {"F8 lead byte", "\xF8", u"\uFFFD", false},
        {"five-byte form", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"stray continuation byte before 'c' (0x63)", "\x80\x63", u"\uFFFDc", false},
    };
    return cases;
}

struct Utf16Case
{
    const char *what;
    std::u16string text;
    std::string bytes; // an unpaired surrogate as the bytes of U+FFFD
    bool wellFormed;
};

inline const std::vector<Utf16Case> &utf16Cases()
{
    static const std::vector<Utf16Case> cases = {
        {"ASCII", u"a-Z", "a-Z", true},
        {"BMP characters", u"\u00E9\u4E2D", "\xC3\xA9\xE4\xB8\xAD", true},
        {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80", true},
        {"unpaired high surrogate", std::u16string{u'a', char16_t(0xD800)}, "a\xEF\xBF\xBD", false},
        {"unpaired low surrogate", std::u16string{char16_t(0xDC00), u'b'}, "\xEF\xBF\xBD\x62",
         false},
        {"pair in the wrong order", std::u16string{char16_t(0xDC00), char16_t(0xD800)},
         "\xEF\xBF\xBD\xEF\xBF\xBD", false},
    };
    return cases;
}

} // namespace testing
} // namespace vmk
