// Wide (UTF-16) counterparts of the 8-bit string's utilities.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

namespace vtutil {

class vtWideString : public std::u16string
{
public:
    vtWideString() = default;
    vtWideString(const char16_t *text); // null gives the empty string
    vtWideString(const char16_t *text, std::size_t count);
    vtWideString(const std::u16string &text);

    // White space and case as Unicode's (the C library's wide functions in a UTF-8 locale),
    // whatever the process locale.
    void vtTrimRight();
    void vtTrimLeft();
    void makeUpper();
    void makeLower();
    // A negative count counts as 0.
    vtWideString left(int count) const;
    vtWideString right(int count) const;

    // The C library's wide printf, any length. The format is UTF-16; the arguments go to the
    // C library as they are, so on this platform %ls takes const wchar_t * (UTF-32) and %s and
    // %c take 8-bit UTF-8 text. Text that cannot be formatted leaves the string empty.
    void vtFormat(const char16_t *format, ...);
    void vtFormatV(const char16_t *format, va_list arguments);
};

using vtWideStringList = std::vector<std::u16string>;

std::u16string join(const vtWideStringList &strings, char16_t separator);
// Empty fields between separators are kept; none is added after a final separator.
void split(const std::u16string &text, char16_t separator, vtWideStringList &out);
// Runs of delimiters give no empty fields. Re-entrant; NULs are written into the text where
// the fields end, as wcstok does.
void tokenize(char16_t *text, const char16_t *delimiters, vtWideStringList &out);
int indexIn(const vtWideStringList &strings, const char16_t *text);

// Formats into a caller's buffer of count units (terminator included): the units written, or
// -1 when the text does not fit (the buffer then holds as much as fits) or cannot be formatted.
int formatBounded(char16_t *buffer, std::size_t count, const char16_t *format, ...);
int formatBoundedV(char16_t *buffer, std::size_t count, const char16_t *format, va_list arguments);

} // namespace vtutil
