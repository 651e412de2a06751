#pragma once

#include <fstream>
#include <iterator>
#include <string>

// The whole content of a file, empty when it cannot be read.
inline std::string readAll(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
