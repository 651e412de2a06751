#include "StringConvert.h"

namespace vmk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes one code point at index i and moves i past it; rejects overlong forms and surrogates.
char32_t decodeUtf8(const std::string &text, std::size_t &i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < length; ++k) {
        if (i >= text.size() || !isContinuation(static_cast<unsigned char>(text[i])))
            return kReplacement;
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    return code;
}

void encodeUtf8(char32_t code, std::string &out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void encodeUtf16(char32_t code, std::u16string &out)
{
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
    } else {
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
}

char32_t decodeUtf16(const std::u16string &text, std::size_t &i)
{
    const char32_t unit = text[i++];
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    if (unit >= 0xDC00 || i >= text.size() || text[i] < 0xDC00 || text[i] > 0xDFFF)
        return kReplacement;
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
}

char32_t sanitize(char32_t code)
{
    return (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) ? kReplacement : code;
}

} // namespace

std::u16string Utf8ToUtf16(const std::string &text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        encodeUtf16(decodeUtf8(text, i), out);
    return out;
}

std::string Utf16ToUtf8(const std::u16string &text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        encodeUtf8(decodeUtf16(text, i), out);
    return out;
}

std::wstring Utf8ToWide(const std::string &text)
{
    if constexpr (sizeof(wchar_t) == 2) {
        const std::u16string wide = Utf8ToUtf16(text);
        return std::wstring(wide.begin(), wide.end());
    } else {
        std::wstring out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size();)
            out += static_cast<wchar_t>(decodeUtf8(text, i));
        return out;
    }
}

std::string WideToUtf8(const std::wstring &text)
{
    if constexpr (sizeof(wchar_t) == 2) {
        return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
    } else {
        std::string out;
        out.reserve(text.size());
        for (wchar_t c : text)
            encodeUtf8(sanitize(static_cast<char32_t>(c)), out);
        return out;
    }
}

bool TryUtf8ToUtf16(const std::string &text, std::u16string &out)
{
    static const std::string encodedReplacement = "\xEF\xBF\xBD";
    std::u16string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t code = decodeUtf8(text, i);
        // The decoder answers malformed input with U+FFFD; only its own encoding means it.
        if (code == kReplacement && text.compare(start, i - start, encodedReplacement) != 0)
            return false;
        encodeUtf16(code, converted);
    }
    out = std::move(converted);
    return true;
}

} // namespace vmk
