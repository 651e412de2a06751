// Conversions between wide text (UTF-16), UTF-8 and the local code page, which is UTF-8 here,
// so the local forms are the UTF-8 ones. Malformed UTF-8 is refused, never turned into other
// characters.
#pragma once

#include "vtString.h"

#include <string>

namespace vtutil {

// Units written to out (which may be null): 1 or 2; -1 above U+10FFFF.
int utf16Encode(char32_t codePoint, char16_t *out);
// Units used: 1, or 2 for a surrogate pair; -1 when a surrogate is not followed by its
// partner (codePoint is then the lone unit).
int utf16Decode(const char16_t *units, char32_t &codePoint);

// A lone surrogate becomes U+FFFD.
vtString wideToUtf8(const std::u16string &wide);
vtString wideToUtf8(const char16_t *wide);
void wideToUtf8(const std::u16string &wide, vtString &out);
vtString wideToLocal(const std::u16string &wide);
vtString wideToLocal(const char16_t *wide);
void wideToLocal(const std::u16string &wide, vtString &out);

// Empty when text is not well-formed UTF-8; the counting form then answers -1 and leaves out
// as it was, else the number of UTF-16 units.
std::u16string utf8ToWide(const char *text);
std::u16string utf8ToWide(const vtString &text);
int utf8ToWide(const char *text, std::u16string &out);
int utf8ToWide(const vtString &text, std::u16string &out);
std::u16string localToWide(const char *text);
std::u16string localToWide(const vtString &text);

// Through wide text: malformed input gives the empty string.
vtString utf8ToLocal(const char *text);
vtString utf8ToLocal(const vtString &text);
void utf8ToLocalInPlace(vtString &text);
vtString localToUtf8(const char *text);
vtString localToUtf8(const vtString &text);
void localToUtf8InPlace(vtString &text);

// The five XML entities: " & ' < >.
std::string xmlEscape(const std::string &text);
std::u16string xmlEscape(const std::u16string &text);
// Wide text escaped into the local code page.
std::string xmlEscapeToLocal(const std::u16string &text);

} // namespace vtutil
