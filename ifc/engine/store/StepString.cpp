/*
 * Turns the escapes of a string literal into UTF-8 in one pass from left to right.
 * decodeStepString looks at the characters after each backslash to choose a branch, and hands wide
 * runs to decodeRun, which collects the groups and returns the position to go on from. Decoded
 * characters go through appendUtf8, which replaces code points that have no UTF-8 form. A
 * backslash that opens no known escape stays in the text.
 */
#include "StepString.h"

#include <algorithm>
#include <vector>

namespace Stepweave {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0; // callers check the digits first
}

uint32_t hexNumber(std::string_view digits)
{
    // Eight digits, the longest group passed in, just fill the 32 bits; "00E9" gives 233.
    uint32_t value = 0;
    for (char c : digits)
        value = value * 16 + static_cast<uint32_t>(hexValue(c));
    return value;
}

bool isX(char c)
{
    return c == 'X' || c == 'x';
}

bool isRunEnd(std::string_view s, size_t p)
{
    return p + 4 <= s.size() && s[p] == '\\' && isX(s[p + 1]) && s[p + 2] == '0' &&
           s[p + 3] == '\\';
}

void appendUtf16(std::string &out, const std::vector<char16_t> &units)
{
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // A high and a low surrogate make one character: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600. A surrogate without its partner is passed on alone and comes
            // out as U+FFFD.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        // A zero unit ends only this run's output; the caller still goes on after the run.
        if (c == 0)
            return;
        appendUtf8(out, c);
    }
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isHexNumber(std::string_view digits)
{
    return std::all_of(digits.begin(), digits.end(), isHexDigit);
}

// The character of a \X\ escape; a pair that is no hex number gives U+FFFD, so the text after
// the escape is kept.
char32_t escapedLatin1(std::string_view digits)
{
    return isHexNumber(digits) ? hexNumber(digits) : 0xFFFD;
}

// A wide run after its four-character opener at i; width 4 (UTF-16) or 8 (UTF-32) digits per
// character. Returns the position after the run. A group with a character that is no hex digit
// gives one U+FFFD and the run ends at its "\X0\" (or the end of the text): what the writer
// meant there cannot be known, the groups before it and the text after it can.
size_t decodeRun(std::string_view s, size_t i, size_t width, std::string &out)
{
    // Too short for the opener and a closing "\X0\": only the opener is skipped, and what follows
    // is read as ordinary text.
    if (s.size() - i < 8)
        return i + 4;
    size_t p = i + 4;
    std::vector<char16_t> units;
    std::vector<char32_t> points;
    bool malformed = false;
    while (p + 4 <= s.size()) {
        // Tested before a group is taken, since the closing mark would otherwise count as a
        // malformed group.
        if (isRunEnd(s, p)) {
            p += 4;
            break;
        }
        // A last group cut short is left unread, so the caller keeps its digits as plain text.
        if (p + width > s.size())
            break;
        const std::string_view group = s.substr(p, width);
        if (!isHexNumber(group)) {
            malformed = true;
            while (p < s.size() && !isRunEnd(s, p))
                ++p;
            // Steps over the closing mark; the limit covers a run that has none, where p already
            // stands at the end.
            p = std::min(p + 4, s.size());
            break;
        }
        const uint32_t value = hexNumber(group);
        p += width;
        if (width == 4)
            units.push_back(static_cast<char16_t>(value));
        else
            points.push_back(static_cast<char32_t>(value));
    }
    if (width == 4) {
        appendUtf16(out, units);
    } else {
        for (char32_t c : points) {
            if (c == 0)
                break;
            appendUtf8(out, c);
        }
    }
    // Added after the good groups, so that the mark stands where the bad group was.
    if (malformed)
        appendUtf8(out, 0xFFFD);
    return p;
}

} // namespace

// The lead byte carries the top bits and each following byte six more: U+00E9 gives C3 A9. A code
// point past 0x10FFFF calls this once more with U+FFFD, which takes the three-byte branch.
void appendUtf8(std::string &out, char32_t c)
{
    if (c >= 0xD800 && c <= 0xDFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        appendUtf8(out, 0xFFFD);
    }
}

std::string decodeStepString(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    const size_t n = s.size();
    // Reads past the end give a zero, which matches none of the escape characters, so the tests
    // below can look ahead freely.
    auto at = [&](size_t p) { return p < n ? s[p] : '\0'; };
    size_t i = 0;
    while (i < n && s[i] != '\0') {
        const char c = s[i];
        if (c == '\'' && at(i + 1) == '\'') {
            out += '\'';
            i += 2;
        } else if (c != '\\') {
            out += c;
            i += 1;
        } else if (at(i + 1) == '\\') {
            out += '\\';
            i += 2;
        } else if ((at(i + 1) == 'S' || at(i + 1) == 's') && at(i + 2) == '\\' && i + 3 < n) {
            // Adds 128 within one byte: 'D' (0x44) gives 0xC4. Only the byte 0x80 wraps to zero,
            // which ends the text.
            const char32_t latin1 = (static_cast<unsigned char>(s[i + 3]) + 128u) & 0xFFu;
            if (latin1 == 0)
                break;
            appendUtf8(out, latin1);
            i += 4;
        } else if (isX(at(i + 1)) && at(i + 2) == '\\' && i + 4 < n) {
            const char32_t latin1 = escapedLatin1(s.substr(i + 3, 2));
            if (latin1 == 0)
                break;
            appendUtf8(out, latin1);
            i += 5;
        } else if (isX(at(i + 1)) && (at(i + 2) == '2' || at(i + 2) == '4') && at(i + 3) == '\\') {
            // The returned position is always past the opener, so the loop moves on even when the
            // run is cut short.
            i = decodeRun(s, i, at(i + 2) == '2' ? 4 : 8, out);
        } else if (i + 2 < n && s[i + 1] != '\0' && s[i + 2] == '\\') {
            out += '\\';
            out += s[i + 1];
            i += 2;
        } else if (i + 3 < n && s[i + 1] != '\0' && s[i + 2] != '\0' && s[i + 3] == '\\') {
            out.append(s.substr(i, 3));
            i += 3;
        } else {
            out += '\\';
            i += 1;
        }
    }
    return out;
}

} // namespace Stepweave
