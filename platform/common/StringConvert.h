#pragma once

#include <string>

namespace vmk {

// The one conversion between the 8-bit UTF-8 text of the platform and its wide texts (UTF-16 as
// the interfaces carry it, and the native wchar_t). Conversion never fails: each maximal
// ill-formed part of the input (Unicode's recommended practice, as ICU does it) becomes one
// U+FFFD. Ill-formed are overlong forms, encoded surrogates, code points above U+10FFFF, bytes
// F5 to FF, stray continuation bytes, truncated sequences and unpaired surrogates.
std::u16string Utf8ToUtf16(const std::string &text);
std::string Utf16ToUtf8(const std::u16string &text);
std::wstring Utf8ToWide(const std::string &text);
std::string WideToUtf8(const std::wstring &text);
// The strict reading: false, with out left as it was, when text is not well-formed UTF-8
// (stray or missing continuation bytes, overlong forms, surrogates, values past U+10FFFF).
bool TryUtf8ToUtf16(const std::string &text, std::u16string &out);

// Whether a text is well-formed, that is converts without a replacement: for callers that must
// refuse ill-formed text rather than change it (a file name would name another file).
bool IsWellFormedUtf16(const std::u16string &text);

} // namespace vmk
