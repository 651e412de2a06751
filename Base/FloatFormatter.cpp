/*
 * Turns a double into text under a pattern whose sections, split by semicolons, serve positive,
 * negative and zero values. The constructor runs the whole job in a fixed order: choose the
 * section, scan its placeholders, reduce the value to rounded digits plus an exponent, then walk
 * the section again and write. The scan comes first because rounding depends on its placeholder
 * counts. In fixed form the exponent is the number of digits before the point, so "12345" with
 * exponent 4 stands for 1234.5.
 */
#include "FloatFormatter.h"

#include "XKQConvert.h"
#include "XKQFormat.h"

#include <algorithm>
#include <cmath>

namespace {

bool isQuote(QChar ch)
{
    return ch == QLatin1Char('"') || ch == QLatin1Char('\'');
}

bool isPlaceholder(QChar ch)
{
    return ch == QLatin1Char('#') || ch == QLatin1Char('0');
}

bool isExponentMark(QChar ch)
{
    return ch == QLatin1Char('E') || ch == QLatin1Char('e');
}

// The most digits the decimal form of a double keeps.
constexpr int maxDigits = 18;

} // namespace

FloatFormatter::FloatFormatter(const QString &format, double value)
    : m_format(format)
{
    // Infinities and NaN have no digits to lay out, and a leading semicolon leaves no first
    // section to fall back on.
    if (format.isEmpty() || format.at(0) == QLatin1Char(';') || !std::isfinite(value)) {
        m_output = floatToStr(value);
        return;
    }
    const int index = value > 0 ? 0 : (value < 0 ? 1 : 2);
    const int start = sectionStart(index);
    // A negative value that fell back to the first section gets a minus sign in writeSection; one
    // with its own section relies on that section's text.
    m_firstSection = start == 0;
    m_section = format.mid(start, sectionEnd(start) - start);
    scanSection();
    computeDigits(value);
    // Integer parts of 18 or more digits, from 1e17 up, are not laid out by placeholders. An
    // exponent pattern shows leading digits only, so it is exempt.
    if (m_exponent >= maxDigits && !m_scientific) {
        m_output = floatToStr(value);
        return;
    }
    writeSection();
}

// Index of the quote that closes the one at quoteAt, or the end of the pattern.
int FloatFormatter::skipQuoted(int quoteAt) const
{
    const int close = m_format.indexOf(m_format.at(quoteAt), quoteAt + 1);
    return close < 0 ? m_format.size() : close;
}

int FloatFormatter::sectionEnd(int from) const
{
    for (int i = from; i < m_format.size(); ++i) {
        // A semicolon inside quotes is text and must not end the section.
        if (isQuote(m_format.at(i)))
            i = skipQuoted(i);
        else if (m_format.at(i) == QLatin1Char(';'))
            return i;
    }
    return m_format.size();
}

// Steps over as many semicolons as index says. A missing section falls back to the first, and so
// does one after a trailing semicolon: for "0.00;" and a negative value start becomes 5, the
// pattern's size, and the result is 0.
int FloatFormatter::sectionStart(int index) const
{
    int start = 0;
    for (int n = 0; n < index; ++n) {
        const int end = sectionEnd(start);
        if (end >= m_format.size())
            return 0;
        start = end + 1;
    }
    return start >= m_format.size() ? 0 : start;
}

void FloatFormatter::scanSection()
{
    for (int i = 0; i < m_section.size(); ++i) {
        const QChar ch = m_section.at(i);
        if (ch == QLatin1Char('#')) {
            ++m_digitCount;
        } else if (ch == QLatin1Char('0')) {
            m_firstDigit = std::min(m_firstDigit, m_digitCount);
            ++m_digitCount;
            m_lastDigit = m_digitCount;
        } else if (ch == QLatin1Char('.')) {
            if (m_decimalIndex < 0)
                m_decimalIndex = m_digitCount;
        } else if (ch == QLatin1Char(',')) {
            m_thousandSep = true;
        } else if (isQuote(ch)) {
            const int close = m_section.indexOf(ch, i + 1);
            i = close < 0 ? m_section.size() : close;
        } else if (isExponentMark(ch) && i + 1 < m_section.size() &&
                   (m_section.at(i + 1) == QLatin1Char('+') ||
                    m_section.at(i + 1) == QLatin1Char('-'))) {
            m_scientific = true;
            ++i;
            // Zeros after the sign set the exponent's width, so they are not counted as digit
            // placeholders.
            while (i + 1 < m_section.size() && m_section.at(i + 1) == QLatin1Char('0'))
                ++i;
        }
    }
    if (m_decimalIndex < 0)
        m_decimalIndex = m_digitCount;
    // Up to here both fields are positions counted from the left; now they become places relative
    // to the decimal point. "#,##0.00" has the point at 4, so its first zero at 3 gives 1, and its
    // last zero, ending at 6, gives -2.
    m_firstDigit = std::max(m_decimalIndex - m_firstDigit, 0);
    m_lastDigit = std::min(m_decimalIndex - m_lastDigit, 0);
}

void FloatFormatter::setZero()
{
    // Dropping the sign too makes -0.001 under "0.00" print as "0.00".
    m_digits.clear();
    m_exponent = 0;
    m_negative = false;
}

void FloatFormatter::computeDigits(double value)
{
    // A fixed pattern rounds at its last decimal place, capped at 16 digits. An exponent pattern
    // rounds at its placeholder count; 9999 just makes pos large enough for that count to win.
    const int precision = m_scientific ? m_digitCount : 16;
    const int decimals = m_scientific ? 9999 : m_digitCount - m_decimalIndex;
    m_negative = value < 0;
    const double magnitude = std::fabs(value);
    if (magnitude < 1e-16)
        return;
    if (m_scientific && magnitude < 1)
        takeScientificDigits(magnitude);
    else
        takeFixedDigits(magnitude);
    const int pos = decimals + m_exponent;
    if (pos < 0)
        setZero();
    else
        roundDigits(std::min(pos, precision));
}

void FloatFormatter::appendDigits(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.isDigit())
            m_digits += char(ch.unicode());
    }
}

// The digits of the fixed form: for a magnitude below 1 they start with the decimal places,
// leading zeros included, and the exponent is 0.
void FloatFormatter::takeFixedDigits(double magnitude)
{
    QString text = QString::number(magnitude, 'f', 18);
    m_exponent = text.indexOf(QLatin1Char('.'));
    if (magnitude < 1) {
        m_exponent = 0;
        text.remove(0, 1);
    }
    appendDigits(text.left(20));
}

// An exponent pattern counts significant digits, so a magnitude below 1 starts at its first
// non-zero digit; kept leading zeros would eat the precision ("0.01E-01" for 0.0012345).
void FloatFormatter::takeScientificDigits(double magnitude)
{
    const QString text = QString::number(magnitude, 'e', maxDigits - 1);
    const int mark = text.indexOf(QLatin1Char('e'));
    appendDigits(text.left(mark));
    m_exponent = text.midRef(mark + 1).toInt() + 1;
}

void FloatFormatter::roundDigits(int pos)
{
    const bool roundUp = pos <= 17 && pos < int(m_digits.size()) && m_digits[pos] >= '5';
    m_digits.resize(std::min<std::size_t>(std::min(pos, maxDigits), m_digits.size()));
    if (!roundUp) {
        while (!m_digits.empty() && m_digits.back() == '0')
            m_digits.pop_back();
        if (m_digits.empty())
            setZero();
        return;
    }
    // Round half up: a digit passing '9' is dropped and the carry moves left.
    while (!m_digits.empty() && m_digits.back() == '9')
        m_digits.pop_back();
    // Nothing but nines was left, so the value gains a digit: 0.96875 cut to one decimal becomes
    // "1" with exponent 1.
    if (m_digits.empty()) {
        m_digits = "1";
        ++m_exponent;
    } else {
        ++m_digits.back();
    }
}

void FloatFormatter::writeSection()
{
    if (m_negative && m_firstSection)
        m_output += QLatin1Char('-');
    if (m_scientific) {
        m_digitPlace = m_decimalIndex;
        m_digitDelta = 0;
    } else {
        // m_digitPlace counts the integer places still to write. The delta is integer digits minus
        // integer placeholders: 123.5 under "0.0" gives 3 - 1 = 2, and the first placeholder
        // writes those two extra digits before its own.
        m_digitDelta = m_exponent - m_decimalIndex;
        m_digitPlace = m_digitDelta >= 0 ? m_exponent : m_decimalIndex;
    }
    m_lastDigitIndex = int(m_digits.size()) - 1;
    m_nextDigit = 0;
    const int end = m_section.size();
    for (int i = 0; i < end; ++i) {
        const QChar ch = m_section.at(i);
        if (isQuote(ch)) {
            const int close = m_section.indexOf(ch, i + 1);
            const int stop = close < 0 ? end : close;
            m_output += m_section.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (isPlaceholder(ch)) {
            if (m_digitDelta < 0) {
                // More placeholders than integer digits: '0' pads, while '#' writes nothing but
                // still uses up its place. So 7 gives "007" under "000" and "7" under "##0".
                ++m_digitDelta;
                if (m_digitPlace <= m_firstDigit)
                    writeDigit(QLatin1Char('0'));
                else
                    --m_digitPlace;
            } else {
                for (; m_digitDelta > 0; --m_digitDelta)
                    putDigit();
                putDigit();
            }
        } else if (isExponentMark(ch) && i + 1 < end) {
            i = writeExponent(i, end);
        }
    }
}

// Writes the exponent whose mark is at 'at'; returns the index of its last pattern character.
int FloatFormatter::writeExponent(int at, int end)
{
    const QChar signMode = m_section.at(at + 1);
    int i = at + 1;
    int width = 0;
    while (i + 1 < end && m_section.at(i + 1) == QLatin1Char('0')) {
        ++i;
        width = std::min(width + 1, 4);
    }
    // The integer placeholders take digits from the exponent: 12345 under "0.00E+00" has exponent
    // 5 and one integer place, which gives "1.23E+04".
    const int exponent = m_exponent - m_decimalIndex;
    m_output += m_section.at(at);
    if (exponent < 0)
        m_output += QLatin1Char('-');
    else if (signMode == QLatin1Char('+'))
        m_output += QLatin1Char('+');
    m_output += QString::number(std::abs(exponent)).rightJustified(width, QLatin1Char('0'));
    return i;
}

void FloatFormatter::putDigit()
{
    // When the digits run out, zeros fill the places up to the last '0' placeholder, and '#'
    // places beyond it stay empty. This also restores the zeros roundDigits stripped: 1200 is kept
    // as "12".
    if (m_nextDigit <= m_lastDigitIndex)
        writeDigit(QLatin1Char(m_digits[std::size_t(m_nextDigit++)]));
    else if (m_digitPlace <= m_lastDigit)
        --m_digitPlace;
    else
        writeDigit(QLatin1Char('0'));
}

void FloatFormatter::writeDigit(QChar digit)
{
    // The point is written only together with a first decimal digit, so 5 under "0.##" gives "5".
    if (m_digitPlace == 0) {
        m_output += m_decimalSeparator;
        m_output += digit;
    } else {
        m_output += digit;
        // At place 4 three integer digits still follow, so a separator is due. The test for more
        // than 1 keeps separators from following the units digit or entering the decimals.
        if (m_thousandSep && m_digitPlace - 1 > 1 && (m_digitPlace - 1) % 3 == 0)
            m_output += m_thousandsSeparator;
    }
    --m_digitPlace;
}

QString formatFloat(const QString &format, double value)
{
    return FloatFormatter(format, value).text();
}
