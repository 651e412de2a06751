#include "DLXTextScan.h"

#include <QRegularExpression>

#include <cstdlib>
#include <locale.h>

namespace {

int skipTextSpace(const QString &text, int at)
{
    while (at < text.size() && DLXTextScan::isSpace(text.at(at)))
        ++at;
    return at;
}

// strtod in the C locale, whatever the program's locale is.
#if defined(_WIN32)
double strtodInCLocale(const char *text, char **end)
{
    static const _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(text, end, cLocale);
}
#else
double strtodInCLocale(const char *text, char **end)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return strtod_l(text, end, cLocale);
}
#endif

// "%lf" reads what strtod reads (decimal and hexadecimal forms, "inf", "nan"). Answers the
// characters read, 0 when none fit.
int scanReal(const QString &text, int at, double *value)
{
    // A character outside Latin-1 becomes '?', which ends a number as any byte of its 8-bit
    // form would.
    const QByteArray bytes = text.mid(at).toLatin1();
    char *end = nullptr;
    const double read = strtodInCLocale(bytes.constData(), &end);
    const int length = int(end - bytes.constData());
    if (length > 0)
        *value = read;
    return length;
}

// "%d" reads a decimal integer with its sign.
int scanInteger(const QString &text, int at, qint64 *value)
{
    static const QRegularExpression whole(QStringLiteral("\\G[+-]?\\d+"));
    const QRegularExpressionMatch match = whole.match(text, at);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 read = match.capturedRef().toLongLong(&ok, 10);
    if (!ok)
        return 0;
    *value = read;
    return match.capturedLength();
}

} // namespace

bool DLXTextScan::isSpace(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

int DLXTextScan::scan(const QString &text, const QString &format,
                      std::initializer_list<Target> targets, int *formatEnd)
{
    auto target = targets.begin();
    int filled = 0;
    int at = 0;
    for (int f = 0; f < format.size(); ++f) {
        const QChar c = format.at(f);
        if (isSpace(c)) {
            at = skipTextSpace(text, at);
            continue;
        }
        if (c != QLatin1Char('%')) {
            if (at >= text.size() || text.at(at) != c)
                return filled;
            ++at;
            continue;
        }
        const bool integer = format.mid(f, 2) == QLatin1String("%d");
        f += integer ? 1 : 2; // "%d" or "%lf"
        if (target == targets.end())
            return filled;
        at = skipTextSpace(text, at);
        qint64 *const *whole = std::get_if<qint64 *>(&*target);
        double *const *real = std::get_if<double *>(&*target);
        const int length = integer && whole   ? scanInteger(text, at, *whole)
                           : !integer && real ? scanReal(text, at, *real)
                                              : 0;
        if (length == 0)
            return filled;
        at += length;
        ++filled;
        ++target;
    }
    if (formatEnd)
        *formatEnd = at;
    return filled;
}
