#include "DLXTextScan.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

int skipTextSpace(const QString &text, int at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

// The longest number at the start that the C reader would take, or an empty match.
int scannedNumberLength(const QString &text, int at, bool integer)
{
    static const QRegularExpression real(
        QStringLiteral("\\G[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    static const QRegularExpression whole(QStringLiteral("\\G[+-]?\\d+"));
    const QRegularExpressionMatch match = (integer ? whole : real).match(text, at);
    return match.hasMatch() ? match.capturedLength() : 0;
}

} // namespace

int DLXTextScan::scan(const QString &text, const QString &format,
                      std::initializer_list<Target> targets)
{
    auto target = targets.begin();
    int filled = 0;
    int at = 0;
    for (int f = 0; f < format.size(); ++f) {
        const QChar c = format.at(f);
        if (c.isSpace()) {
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
        const int length = scannedNumberLength(text, at, integer);
        if (length == 0)
            return filled;
        const QStringRef number = text.midRef(at, length);
        bool ok = false;
        if (double *const *real = std::get_if<double *>(&*target)) {
            const double value = QLocale::c().toDouble(number, &ok);
            if (ok)
                **real = value;
        } else {
            const qint64 value = QLocale::c().toLongLong(number, &ok);
            if (ok)
                **std::get_if<qint64 *>(&*target) = value;
        }
        if (!ok)
            return filled;
        at += length;
        ++filled;
        ++target;
    }
    return filled;
}
