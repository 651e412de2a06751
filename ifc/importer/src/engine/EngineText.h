// Reads a text of the engine through one of its bounded calls: the first call asks the
// length, the second fills a buffer of that size; the text ends at its first zero byte.
#pragma once

#include <cstring>
#include <string>

template<class Read>
std::string readEngineText(Read read)
{
    const int length = read(nullptr, 0);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    read(text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}
