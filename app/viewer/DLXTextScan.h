// Reads numbers out of stored texts the way the C formats of their writers lay them out
// ("%lf,%lf", "((%lf,%lf);(%lf,%lf))", "GridID: %d"), always in the C locale: a blank in the
// format matches any run of white space, "%lf" and "%d" skip white space first, "%lf" takes
// every form strtod takes (hexadecimal, "inf", "nan"), and reading stops at the first character
// that does not fit. White space is the C locale's: blank, tab, line feed, vertical tab, form
// feed and carriage return.
#pragma once

#include <QString>

#include <initializer_list>
#include <variant>

class DLXTextScan
{
public:
    // Where a read number goes; integers are 64-bit, so that large record ids survive.
    using Target = std::variant<double *, qint64 *>;

    // Answers how many targets were filled before the text stopped fitting the format; targets
    // after that keep their values. When the whole format fit, formatEnd (if given) is set to
    // where the text goes on after it.
    static int scan(const QString &text, const QString &format,
                    std::initializer_list<Target> targets, int *formatEnd = nullptr);
    // White space as the C locale's isspace sees it.
    static bool isSpace(QChar c);
};
