#pragma once

#include <string>

namespace vmk {

// Conversions between the 8-bit UTF-8 text of the platform and its wide texts (UTF-16 as the
// interfaces carry it, and the native wchar_t). Malformed input becomes U+FFFD, never an error.
std::u16string Utf8ToUtf16(const std::string &text);
std::string Utf16ToUtf8(const std::u16string &text);
std::wstring Utf8ToWide(const std::string &text);
std::string WideToUtf8(const std::wstring &text);
// The strict reading: false, with out left as it was, when text is not well-formed UTF-8
// (stray or missing continuation bytes, overlong forms, surrogates, values past U+10FFFF).
bool TryUtf8ToUtf16(const std::string &text, std::u16string &out);

} // namespace vmk
