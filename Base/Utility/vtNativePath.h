// Paths as the file system takes them (UTF-8 bytes). Private to the library.
#pragma once

#include "StringConvert.h"
#include "vtStringFields.h"

#include <string>

namespace vtutil {

inline std::string nativePath(const vtString &path)
{
    return std::string(viewOf(path));
}

inline std::string nativePath(const std::u16string &path)
{
    return vmk::Utf16ToUtf8(path);
}

} // namespace vtutil
