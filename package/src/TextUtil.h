#pragma once

#include <cstdint>
#include <string>

namespace ikat {

// A null text from the C interface counts as the empty text.
std::u16string fromC(const char16_t *text);

std::string toUtf8(const std::u16string &text);
std::u16string fromUtf8(const std::string &text);

// Strips leading and trailing characters for which iswspace holds (tab included).
std::u16string trimmed(const std::u16string &text);

std::u16string decimal(uint64_t value);

} // namespace ikat
