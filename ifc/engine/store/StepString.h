// Decoding of exchange-file string literals (the text between the quotes) to UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace Stepweave {

// Doubled apostrophes and backslashes become single ones; \S\c and \X\hh give the Latin-1
// character c+128 or hh, \X2\...\X0\ and \X4\...\X0\ UTF-16 or UTF-32 runs; all in UTF-8. A
// zero byte ends the text. Bytes outside escapes are kept as they are.
std::string decodeStepString(std::string_view text);

// Appends the UTF-8 form of a code point (U+FFFD for one that has none).
void appendUtf8(std::string &out, char32_t codePoint);

} // namespace Stepweave
