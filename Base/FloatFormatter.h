#pragma once

#include <QString>

#include <string>

// The state of one formatFloat call: the chosen section of the pattern, what its placeholders
// ask for, the value's rounded decimal digits and the text written so far.
class FloatFormatter
{
public:
    FloatFormatter(const QString &format, double value);

    QString text() const { return m_output; }

private:
    int sectionStart(int index) const;
    int skipQuoted(int quoteAt) const;
    int sectionEnd(int from) const;
    void scanSection();
    void computeDigits(double value);
    void appendDigits(const QString &text);
    void takeFixedDigits(double magnitude);
    void takeScientificDigits(double magnitude);
    void roundDigits(int pos);
    void setZero();
    void writeSection();
    int writeExponent(int at, int end);
    void putDigit();
    void writeDigit(QChar digit);

    const QChar m_decimalSeparator = QLatin1Char('.');
    int m_decimalIndex = -1;
    const QChar m_thousandsSeparator = QLatin1Char(',');
    QString m_section;
    QString m_format;
    int m_firstDigit = 32767;
    int m_digitCount = 0;
    int m_lastDigit = 0;
    bool m_scientific = false;
    bool m_thousandSep = false;
    int m_exponent = 0;
    bool m_negative = false;
    std::string m_digits;
    int m_digitPlace = -1;
    int m_digitDelta = -1;
    int m_lastDigitIndex = -1;
    int m_nextDigit = 0;
    QString m_output;
    bool m_firstSection = true;
};
