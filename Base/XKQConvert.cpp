/*
 * Converts numbers and booleans to text and back on top of QString's own conversions. Four small
 * readers fix the base and the Qt call for each number type, and the checks, the throwing
 * converters and the defaulting converters share them, so they agree on which texts are valid. Two
 * templates hold the difference between the last two groups: convertOr answers the default,
 * convertOrRaise throws with a translated message. Booleans are judged by their first letter or by
 * the whole word, depending on the function.
 */
#include "XKQConvert.h"

#include "XKQException.h"
#include "XKQFormat.h"
#include "XKQTr.h"

namespace {

[[noreturn]] void raiseConversion(const char *message, const QString &text)
{
    raiseXKQException(formatArg(XKQ::tr(message), text, QStringLiteral("%s")));
}

// Success is judged by the flag and not by the value, so a valid "0" is not mistaken for a failed
// conversion.
template<typename T, typename Convert>
T convertOr(const QString &text, T defaultValue, Convert convert)
{
    bool ok = false;
    const T value = convert(text, &ok);
    return ok ? value : defaultValue;
}

template<typename T, typename Convert>
T convertOrRaise(const QString &text, const char *message, Convert convert)
{
    bool ok = false;
    const T value = convert(text, &ok);
    if (!ok)
        raiseConversion(message, text);
    return value;
}

// The macro only marks the texts for translation. They are translated in raiseConversion, so the
// language in use at the time of the error applies.
const char *const invalidInteger = QT_TRANSLATE_NOOP("XKQ", "Invalid integer [%s]");
const char *const invalidFloat = QT_TRANSLATE_NOOP("XKQ", "Illegal floating number [%s]");

// With base 10 fixed, "010" reads as 10 and "0x1F" is refused. A number outside the type's range
// fails as well: "3000000000" is no int but is a valid qint64.
int toInt(const QString &text, bool *ok)
{
    return text.toInt(ok, 10);
}

qint64 toInt64(const QString &text, bool *ok)
{
    return text.toLongLong(ok, 10);
}

quint64 toUInt64(const QString &text, bool *ok)
{
    return text.toULongLong(ok, 10);
}

double toFloat(const QString &text, bool *ok)
{
    return text.toDouble(ok);
}

// An empty text gives the null character, which matches neither 'T' nor 'F', so strToBool answers
// false and strToBoolDef its default.
QChar firstUpper(const QString &text)
{
    return text.isEmpty() ? QChar() : text.at(0).toUpper();
}

} // namespace

QString intToStr(int value)
{
    return QString::number(value);
}

QString int64ToStr(qint64 value)
{
    return QString::number(value);
}

QString uint64ToStr(quint64 value)
{
    return QString::number(value);
}

// Fifteen digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". From 1e15 on the text takes an
// exponent, which chineseNumber checks for.
QString floatToStr(double value)
{
    return QString::number(value, 'g', 15);
}

QString intToHex(qint64 value, int digits)
{
    // A negative value gives its 64-bit two's complement, as Qt prints it in base 16.
    const QString hex = QString::number(value, 16).toUpper();
    // The digits are a minimum and nothing is cut: 255 with 4 digits gives "00FF", while 0x12345
    // stays "12345".
    return hex.size() < digits ? hex.rightJustified(digits, QLatin1Char('0')) : hex;
}

bool isInteger(const QString &text)
{
    bool ok = false;
    toInt(text, &ok);
    return ok;
}

bool isInt64(const QString &text)
{
    bool ok = false;
    toInt64(text, &ok);
    return ok;
}

bool isUInt64(const QString &text)
{
    bool ok = false;
    toUInt64(text, &ok);
    return ok;
}

bool isFloat(const QString &text)
{
    bool ok = false;
    toFloat(text, &ok);
    return ok;
}

bool isDigitChar(QChar ch)
{
    const ushort code = ch.unicode();
    if (code < 128)
        return code >= '0' && code <= '9';
    // Beyond ASCII the Unicode category decides, so full-width digits such as "５" count as digits
    // too.
    return ch.category() == QChar::Number_DecimalDigit;
}

int strToInteger(const QString &text)
{
    return convertOrRaise<int>(text, invalidInteger, toInt);
}

qint64 strToInt64(const QString &text)
{
    return convertOrRaise<qint64>(text, invalidInteger, toInt64);
}

quint64 strToUInt64(const QString &text)
{
    return convertOrRaise<quint64>(text, invalidInteger, toUInt64);
}

double strToFloat(const QString &text)
{
    return convertOrRaise<double>(text, invalidFloat, toFloat);
}

int strToIntDef(const QString &text, int defaultValue)
{
    return convertOr(text, defaultValue, toInt);
}

qint64 strToInt64Def(const QString &text, qint64 defaultValue)
{
    return convertOr(text, defaultValue, toInt64);
}

quint64 strToUInt64Def(const QString &text, quint64 defaultValue)
{
    return convertOr(text, defaultValue, toUInt64);
}

double strToFloatDef(const QString &text, double defaultValue)
{
    return convertOr(text, defaultValue, toFloat);
}

QString boolToStr(bool value, bool useBoolStrs)
{
    if (useBoolStrs)
        return boolToText(value);
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString boolToText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool strToBool(const QString &text)
{
    // The first letter alone decides, in either case: "true" and "T" are true, while "1" is false.
    return firstUpper(text) == QLatin1Char('T');
}

bool strToBoolDef(const QString &text, bool defaultValue)
{
    const QChar first = firstUpper(text);
    if (first == QLatin1Char('T'))
        return true;
    if (first == QLatin1Char('F'))
        return false;
    return defaultValue;
}

bool textToBool(const QString &text)
{
    // Needs the whole word, unlike strToBool: "TRUE" is true and "T" is false.
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}
