// Text helpers of the importer: splitting, replacing, number texts that ignore the process
// locale, comparisons that ignore case and width (ICU collation) and the UTF-16 conversion at
// the package library's interface.
#pragma once

#include <string>
#include <vector>

namespace IntakerText {

// Parts between any of the separator characters; empty parts are kept.
std::vector<std::string> split(const std::string &text, const char *separators);
// Every occurrence of what replaced by by, the search going on after the inserted text.
std::string replaceAll(std::string text, const std::string &what, const std::string &by);
// Inserts a blank before every upper-case ASCII letter after the first character.
std::string spaceBeforeCapitals(const std::string &text);

// "%d" and "%f" (six decimals), always with a full stop.
std::string formatInteger(long long value);
std::string formatReal(double value);

// Whole text is [-+]?[0-9]+, respectively [-+]?[0-9]+(\.[0-9]+)?
bool isInteger(const std::string &text);
bool isReal(const std::string &text);
// atoi and atof: the leading number after blanks (a real also in hexadecimal after "0x"), 0 when
// the text does not begin with one.
int toInteger(const std::string &text);
double toReal(const std::string &text);

// Locale-aware comparison ignoring case and character width.
bool equalsNoCase(const std::string &a, const std::string &b);
int compareNoCase(const std::string &a, const std::string &b);

// Whole-name match against a pattern where "*" matches any run and "?" one byte.
bool wildcardMatch(const std::string &pattern, const std::string &name);

// Byte order with ASCII letters folded to lower case, other bytes as they are.
int compareAsciiNoCase(const std::string &a, const std::string &b);
// Orders map keys by compareAsciiNoCase.
struct AsciiNoCaseLess
{
    bool operator()(const std::string &a, const std::string &b) const
    {
        return compareAsciiNoCase(a, b) < 0;
    }
};

// UTF-8 up to its first zero to UTF-16, and back, through vmk's StringConvert: each ill-formed
// part becomes U+FFFD.
std::u16string toWide(const std::string &text);
std::string fromWide(const std::u16string &text);

} // namespace IntakerText
