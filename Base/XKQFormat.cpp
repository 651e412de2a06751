/*
 * Fills placeholders in texts, either one value at a time or a whole list of variants. The
 * single-value functions turn their number into text and leave the search for the placeholder to
 * formatArg. The list version scans the format once, hands each directive with its argument to
 * checkFormatArgument, and appends the result as text. A mismatch throws there, so the caller gets
 * no partly filled text.
 */
#include "XKQFormat.h"

#include "XKQConvert.h"
#include "XKQException.h"

#include <QMetaType>

namespace {

// Bool is not in the list, so a bool argument for %d throws.
bool isIntegerType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

bool isRealType(int type)
{
    return isIntegerType(type) || type == QMetaType::Double || type == QMetaType::Float;
}

// %x writes a negative value with its '-' in front of the magnitude's digits.
QString hexKeepingSign(qint64 value)
{
    // Negating in unsigned arithmetic also works for the lowest qint64, whose magnitude does not
    // fit a qint64. For -255 the magnitude is 255 and the text "-FF".
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude, 16).toUpper();
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

[[noreturn]] void raiseBadDirective(QChar directive)
{
    // The marker's own '%' stays in the message: 'd' is shown as '%d', and a null directive as a
    // bare '%'.
    const QString shown = directive.isNull() ? QString() : QString(directive);
    raiseXKQException(
        QStringLiteral("format '%%1' invalid or incompatible with argument.").arg(shown));
}

// Checks the argument against the directive and converts it where the directive asks.
QVariant checkFormatArgument(QChar directive, const QVariant &argument)
{
    const QChar c = directive.toLower();
    const int type = argument.userType();
    // Characters beyond ASCII become '\0' and reach the default case, instead of being cut down to
    // some unrelated letter.
    const char code = c.unicode() < 128 ? char(c.unicode()) : '\0';
    // A digit accepts any type and does not select an argument: "%1" takes the next one in order.
    if (code >= '0' && code <= '9')
        return argument;
    switch (code) {
    case 's':
        if (type == QMetaType::QString)
            return argument;
        break;
    case 'd':
        if (isIntegerType(type))
            return argument;
        break;
    case 'u':
        // A negative value wraps around: -1 is shown as 4294967295.
        if (isIntegerType(type))
            return QVariant(static_cast<unsigned int>(argument.toInt()));
        break;
    case 'f':
        // Two decimals, also for integers: 3 gives "3.00".
        if (isRealType(type))
            return QString::number(argument.toDouble(), 'f', 2);
        break;
    case 'g':
    case 'n':
    case 'm':
        if (isRealType(type))
            return argument;
        break;
    case 'x':
        if (isIntegerType(type))
            return hexKeepingSign(argument.toLongLong());
        break;
    default:
        if (c.unicode() > 127 && c.category() == QChar::Number_DecimalDigit)
            return argument;
        raiseBadDirective(QChar());
    }
    // Reached through break when the directive is known but the argument's type does not fit.
    raiseBadDirective(c);
}

} // namespace

QString formatArg(const QString &format, const QString &value, const QString &placeholder)
{
    // Just the first match is filled: "%d of %d" with 3 gives "3 of %d", ready for a second call.
    const int at = format.indexOf(placeholder);
    if (at < 0)
        return format.arg(value);
    return QString(format).replace(at, placeholder.size(), value);
}

QString formatArgChar(const QString &format, QChar value, const QString &placeholder)
{
    return formatArg(format, QString(value), placeholder);
}

QString formatInt(const QString &format, int value)
{
    return formatArg(format, intToStr(value), QStringLiteral("%d"));
}

QString formatInt64(const QString &format, qint64 value)
{
    // "%d" does not match "%ld", so a format with just "%d" is not filled here.
    return formatArg(format, int64ToStr(value), QStringLiteral("%ld"));
}

QString formatUInt64(const QString &format, quint64 value)
{
    return formatArg(format, uint64ToStr(value), QStringLiteral("%ld"));
}

QString formatDouble(const QString &format, double value)
{
    return formatArg(format, floatToStr(value), QStringLiteral("%lf"));
}

QString format(const QString &format, const QList<QVariant> &arguments)
{
    QString result;
    int next = 0;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format.at(i);
        if (ch != QLatin1Char('%')) {
            result += ch;
            continue;
        }
        // A single '%' at the very end is dropped without an error.
        if (++i == format.size())
            break;
        const QChar directive = format.at(i);
        if (directive == QLatin1Char('%')) {
            result += directive;
            continue;
        }
        if (next >= arguments.size())
            raiseBadDirective(QChar());
        // Arguments are used in order and surplus ones ignored: "%s: %d%%" with "Total" and 5
        // gives "Total: 5%".
        result += checkFormatArgument(directive, arguments.at(next++)).toString();
    }
    return result;
}
