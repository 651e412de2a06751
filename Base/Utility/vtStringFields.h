// Splitting and joining shared by the 8-bit and the wide string lists. Private to the library.
#pragma once

#include "vtString.h"

#include <string>
#include <string_view>

namespace vtutil {

inline std::string_view viewOf(const vtString &text)
{
    return std::string_view(text.text(), static_cast<std::size_t>(text.length()));
}

inline std::u16string_view viewOf(const std::u16string &text)
{
    return text;
}

template<typename List, typename Char>
std::basic_string<Char> joinFields(const List &strings, Char separator)
{
    std::basic_string<Char> result;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (i > 0)
            result += separator;
        result += viewOf(strings[i]);
    }
    return result;
}

template<typename Char, typename List>
void splitFields(std::basic_string_view<Char> text, Char separator, List &out)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        out.emplace_back(text.data() + start, static_cast<int>(end - start));
        start = end + 1;
    }
}

// As strtok does, a NUL is written into the text where each field ends. No hidden state: safe
// on any thread and inside another tokenize's loop.
template<typename Char, typename List>
void tokenizeFields(Char *text, std::basic_string_view<Char> delimiters, List &out)
{
    if (!text)
        return;
    const std::basic_string_view<Char> whole(text);
    std::size_t start = whole.find_first_not_of(delimiters);
    while (start != std::basic_string_view<Char>::npos) {
        const std::size_t end = std::min(whole.find_first_of(delimiters, start), whole.size());
        out.emplace_back(text + start, static_cast<int>(end - start));
        if (end == whole.size())
            return;
        text[end] = Char();
        start = whole.find_first_not_of(delimiters, end + 1);
    }
}

template<typename List, typename Char>
int indexOfField(const List &strings, std::basic_string_view<Char> text)
{
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (viewOf(strings[i]) == text)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace vtutil
