/*
 * Trims, changes case, formats and splits UTF-16 text by handing the work to the C library's wide
 * functions and to shared field templates. Trimming, case mapping and printing run inside a
 * Utf8CharacterScope, because those C functions answer by the current locale. The formatting entry
 * points meet in formatWide, which widens the format, prints into a memory stream and converts the
 * result back. On failure the string forms end up empty and the bounded forms answer -1.
 */
#include "vtWideString.h"

#include "StringConvert.h"
#include "vtLocaleScope.h"
#include "vtStringFields.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace vtutil {
namespace {

// Callers hold a Utf8CharacterScope around the whole search, so the locale is not switched for
// each character.
bool isWideSpace(char16_t ch)
{
    return std::iswspace(static_cast<wint_t>(ch)) != 0;
}

// Case maps of units outside the surrogate range; a pair is left as it is.
template<typename Map>
void mapCase(std::u16string &text, Map map)
{
    const Utf8CharacterScope scope;
    for (char16_t &ch : text) {
        if (ch < 0xD800 || ch > 0xDFFF) {
            const wint_t mapped = map(static_cast<wint_t>(ch));
            // A mapping above 0xFFFF would need two units, so the character stays as it was and
            // the text keeps its length.
            if (mapped <= 0xFFFF)
                ch = static_cast<char16_t>(mapped);
        }
    }
}

std::u16string toUtf16(const std::wstring &text)
{
    return vmk::Utf8ToUtf16(vmk::WideToUtf8(text));
}

std::wstring toWchar(const char16_t *text)
{
    return vmk::Utf8ToWide(vmk::Utf16ToUtf8(text ? text : u""));
}

// Formats through a growing in-memory stream; false when the C library refuses the text.
bool formatWide(const char16_t *format, va_list arguments, std::u16string &out)
{
    const std::wstring wideFormat = toWchar(format);
    wchar_t *buffer = nullptr;
    std::size_t size = 0;
    std::FILE *stream = open_wmemstream(&buffer, &size);
    if (!stream)
        return false;
    int written;
    {
        const Utf8CharacterScope scope; // %s and %c arguments are UTF-8
        written = std::vfwprintf(stream, wideFormat.c_str(), arguments);
    }
    // Closing flushes the stream and gives buffer and size their final values, so it must come
    // before they are read. The buffer outlives the stream and has to be freed here, also after a
    // failed print.
    std::fclose(stream);
    if (written >= 0)
        out = toUtf16(std::wstring(buffer, size));
    std::free(buffer);
    return written >= 0;
}

} // namespace

vtWideString::vtWideString(const char16_t *text)
    : std::u16string(text ? text : u"")
{}

vtWideString::vtWideString(const char16_t *text, std::size_t count)
    : std::u16string(text, count)
{}

vtWideString::vtWideString(const std::u16string &text)
    : std::u16string(text)
{}

void vtWideString::vtTrimRight()
{
    const Utf8CharacterScope scope;
    // base() of the reverse search is the place just after the last character kept: "ab  " is
    // erased from index 2, and a text of blanks alone from index 0.
    erase(std::find_if_not(rbegin(), rend(), isWideSpace).base(), end());
}

void vtWideString::vtTrimLeft()
{
    const Utf8CharacterScope scope;
    erase(begin(), std::find_if_not(begin(), end(), isWideSpace));
}

void vtWideString::makeUpper()
{
    mapCase(*this, [](wint_t ch) { return std::towupper(ch); });
}

void vtWideString::makeLower()
{
    mapCase(*this, [](wint_t ch) { return std::towlower(ch); });
}

vtWideString vtWideString::left(int count) const
{
    return vtWideString(substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

vtWideString vtWideString::right(int count) const
{
    // Capping n at the length keeps size() - n from wrapping below zero: right(5) of "abc" takes n
    // = 3 and returns the whole text.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), size());
    return vtWideString(substr(size() - n));
}

void vtWideString::vtFormat(const char16_t *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vtFormatV(format, arguments);
    va_end(arguments);
}

void vtWideString::vtFormatV(const char16_t *format, va_list arguments)
{
    // formatWide leaves its output alone on failure, so starting from an empty local is what
    // empties the string then.
    std::u16string result;
    formatWide(format, arguments, result);
    assign(result);
}

std::u16string join(const vtWideStringList &strings, char16_t separator)
{
    return joinFields(strings, separator);
}

void split(const std::u16string &text, char16_t separator, vtWideStringList &out)
{
    splitFields(std::u16string_view(text), separator, out);
}

void tokenize(char16_t *text, const char16_t *delimiters, vtWideStringList &out)
{
    tokenizeFields(text, std::u16string_view(delimiters ? delimiters : u""), out);
}

int indexIn(const vtWideStringList &strings, const char16_t *text)
{
    return indexOfField(strings, std::u16string_view(text ? text : u""));
}

int formatBounded(char16_t *buffer, std::size_t count, const char16_t *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = formatBoundedV(buffer, count, format, arguments);
    va_end(arguments);
    return result;
}

int formatBoundedV(char16_t *buffer, std::size_t count, const char16_t *format, va_list arguments)
{
    if (!buffer || count == 0)
        return -1;
    std::u16string text;
    if (!formatWide(format, arguments, text)) {
        buffer[0] = 0;
        return -1;
    }
    // One unit is set aside for the terminator: with count 4, "abc" fits and gives 3, while
    // "abcdef" leaves "abc" and gives -1.
    const std::size_t kept = std::min(text.size(), count - 1);
    std::copy_n(text.begin(), kept, buffer);
    buffer[kept] = 0;
    return kept == text.size() ? static_cast<int>(kept) : -1;
}

} // namespace vtutil
