#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ikat {

// A null text from the C interface counts as the empty text.
std::u16string fromC(const char16_t *text);

// A file path from the C interface in the file system's UTF-8; nothing when the path is not
// well-formed UTF-16 (an unpaired surrogate), which a replacement character would turn into the
// name of another file. Other texts convert with vmk's StringConvert.
std::optional<std::string> filePath(const std::u16string &path);

// Strips leading and trailing characters for which iswspace holds (tab included).
std::u16string trimmed(const std::u16string &text);

std::u16string decimal(uint64_t value);

} // namespace ikat
