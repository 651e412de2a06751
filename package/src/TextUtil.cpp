/*
 * Small text helpers: null-tolerant copies, checked path conversion, trimming and decimal numbers,
 * all returning new strings.
 */
#include "TextUtil.h"

#include <StringConvert.h>

#include <cwctype>

namespace ikat {

std::u16string fromC(const char16_t *text)
{
    return text ? std::u16string(text) : std::u16string();
}

std::optional<std::string> filePath(const std::u16string &path)
{
    if (!vmk::IsWellFormedUtf16(path))
        return std::nullopt;
    return vmk::Utf16ToUtf8(path);
}

std::u16string trimmed(const std::u16string &text)
{
    auto isSpace = [](char16_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    // Bounded by begin, so text of spaces alone ends with begin == end and gives the empty text.
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::u16string decimal(uint64_t value)
{
    const std::string digits = std::to_string(value);
    // Digits are ASCII, so widening each char gives the right UTF-16 unit.
    return std::u16string(digits.begin(), digits.end());
}

} // namespace ikat
