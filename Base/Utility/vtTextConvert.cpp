/*
 * Converts text between UTF-16, UTF-8 and the local code page, and escapes XML. Calls that decode
 * UTF-8 end in assignUtf8, calls that produce it from wide text end in vmk::Utf16ToUtf8, and the
 * local forms forward to the UTF-8 ones. UTF-8 to local goes through wide text and back, which is
 * how malformed input comes out empty. The two surrogate functions stand apart and handle one code
 * point at a time.
 */
#include "vtTextConvert.h"

#include "StringConvert.h"

namespace vtutil {
namespace {

// One template serves both widths because the five characters are ASCII: in UTF-8 no byte of a
// multi-byte sequence equals one of them, so such sequences pass through whole.
template<typename Text>
Text escapedForXml(const Text &text)
{
    Text result;
    // A lower bound only; each entity makes the result longer than the text.
    result.reserve(text.size());
    for (const auto ch : text) {
        switch (ch) {
        case '"':
            result += {'&', 'q', 'u', 'o', 't', ';'};
            break;
        case '&':
            result += {'&', 'a', 'm', 'p', ';'};
            break;
        case '\'':
            result += {'&', 'a', 'p', 'o', 's', ';'};
            break;
        case '<':
            result += {'&', 'l', 't', ';'};
            break;
        case '>':
            result += {'&', 'g', 't', ';'};
            break;
        default:
            result += ch;
        }
    }
    return result;
}

std::u16string wideOf(const char16_t *wide)
{
    return wide ? std::u16string(wide) : std::u16string();
}

int assignUtf8(const std::string &bytes, std::u16string &out)
{
    // Converted into a local first, so a failure leaves out untouched and the overloads returning
    // a string give an empty one.
    std::u16string converted;
    if (!vmk::TryUtf8ToUtf16(bytes, converted))
        return -1;
    out = std::move(converted);
    return static_cast<int>(out.size());
}

} // namespace

int utf16Encode(char32_t codePoint, char16_t *out)
{
    if (codePoint > 0x10FFFF)
        return -1;
    if (codePoint <= 0xFFFF) {
        if (out)
            out[0] = static_cast<char16_t>(codePoint);
        return 1;
    }
    if (out) {
        // For U+1F600 the offset is 0xF600: its upper bits 0x3D give 0xD83D, its low ten bits
        // 0x200 give 0xDE00.
        const char32_t offset = codePoint - 0x10000;
        out[0] = static_cast<char16_t>(0xD800 + (offset >> 10));
        out[1] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
    return 2;
}

int utf16Decode(const char16_t *units, char32_t &codePoint)
{
    const char16_t first = units[0];
    codePoint = first;
    if (first < 0xD800 || first > 0xDFFF)
        return 1;
    const char16_t second = units[1]; // the terminator at worst
    if (first >= 0xDC00 || second < 0xDC00 || second > 0xDFFF)
        return -1;
    // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which is U+1F600.
    codePoint = 0x10000 + ((char32_t(first) - 0xD800) << 10) + (char32_t(second) - 0xDC00);
    return 2;
}

vtString wideToUtf8(const std::u16string &wide)
{
    return vtString(vmk::Utf16ToUtf8(wide));
}

vtString wideToUtf8(const char16_t *wide)
{
    return wideToUtf8(wideOf(wide));
}

void wideToUtf8(const std::u16string &wide, vtString &out)
{
    out.empty();
    out = wideToUtf8(wide);
}

vtString wideToLocal(const std::u16string &wide)
{
    return wideToUtf8(wide);
}

vtString wideToLocal(const char16_t *wide)
{
    return wideToUtf8(wide);
}

void wideToLocal(const std::u16string &wide, vtString &out)
{
    wideToUtf8(wide, out);
}

int utf8ToWide(const char *text, std::u16string &out)
{
    return assignUtf8(text ? text : "", out);
}

int utf8ToWide(const vtString &text, std::u16string &out)
{
    // Built from the stored length, so a NUL inside the text is converted too, where the C-string
    // form stops at it.
    return assignUtf8(std::string(text.text(), static_cast<std::size_t>(text.length())), out);
}

std::u16string utf8ToWide(const char *text)
{
    std::u16string wide;
    utf8ToWide(text, wide);
    return wide;
}

std::u16string utf8ToWide(const vtString &text)
{
    std::u16string wide;
    utf8ToWide(text, wide);
    return wide;
}

std::u16string localToWide(const char *text)
{
    return utf8ToWide(text);
}

std::u16string localToWide(const vtString &text)
{
    return utf8ToWide(text);
}

vtString utf8ToLocal(const char *text)
{
    return wideToLocal(utf8ToWide(text));
}

vtString utf8ToLocal(const vtString &text)
{
    return wideToLocal(utf8ToWide(text));
}

void utf8ToLocalInPlace(vtString &text)
{
    // Malformed text is replaced by the empty string, so its original bytes are lost.
    text = utf8ToLocal(text);
}

// The local code page is UTF-8: both directions are the same check.
vtString localToUtf8(const char *text)
{
    return utf8ToLocal(text);
}

vtString localToUtf8(const vtString &text)
{
    return utf8ToLocal(text);
}

void localToUtf8InPlace(vtString &text)
{
    utf8ToLocalInPlace(text);
}

std::string xmlEscape(const std::string &text)
{
    return escapedForXml(text);
}

std::u16string xmlEscape(const std::u16string &text)
{
    return escapedForXml(text);
}

std::string xmlEscapeToLocal(const std::u16string &text)
{
    return vmk::Utf16ToUtf8(escapedForXml(text));
}

} // namespace vtutil
