/*
 * Translates transfer and override modes to and from their texts, and converts amounts and key
 * values to the types that fields need. The two halves treat bad input differently: an unknown
 * mode text falls back to a default, while a text that should be a floating-point number, a
 * decimal or a GUID and is not one raises a type mismatch.
 */
#include "TVQTransferModes.h"

#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQUtils.h"
#include "XKQConvert.h"
#include "XKQTr.h"

#include <QUuid>

#include <iterator>

namespace tvq {

namespace {

// A text's position is its enum value, so the order must follow TransferMode. Reading compares
// exactly, so the two spaces in "Append  Override" count: with one space the text would be read as
// tmAppend.
const char *const transferModeTexts[] = {"Append", "Insert Off", "Append  Override"};
const char *const overrideModeTexts[] = {"Only Override the first", "Allow multi override"};

template<std::size_t N>
QString textOf(const char *const (&texts)[N], int value)
{
    return value >= 0 && value < int(N) ? QLatin1String(texts[value]) : QString();
}

template<std::size_t N>
int valueOf(const char *const (&texts)[N], const QString &text, Qt::CaseSensitivity cs, int unknown)
{
    for (int i = 0; i < int(N); ++i) {
        if (text.compare(QLatin1String(texts[i]), cs) == 0)
            return i;
    }
    return unknown;
}

[[noreturn]] void raiseTypeMismatch()
{
    raiseTVQException(TVQ::tr("Data type does not match"), 17);
}

double toDouble(const QVariant &value)
{
    if (value.type() != QVariant::String)
        return value.toDouble();
    // A blank text fails the conversion and throws here, whereas amountFromText() returns 0 for
    // it.
    bool ok = false;
    const double result = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        raiseTypeMismatch();
    return result;
}

} // namespace

QString transferModeText(int mode)
{
    return textOf(transferModeTexts, mode);
}

int transferModeFromText(const QString &text)
{
    return valueOf(transferModeTexts, text, Qt::CaseSensitive, tmAppend);
}

QString overrideModeText(int mode)
{
    return textOf(overrideModeTexts, mode);
}

int overrideModeFromText(const QString &text)
{
    return valueOf(overrideModeTexts, text, Qt::CaseInsensitive, omAllowMulti);
}

double amountFromText(const QString &text)
{
    QString cleaned = text.trimmed();
    if (cleaned.isEmpty())
        return 0.0;
    // The blank test comes before this, so " $1,234.50 " gives 1234.5 but a lone "$" becomes empty
    // only now and throws.
    cleaned.remove(QLatin1Char(',')).remove(QLatin1Char('$')).remove(QChar(0xFFE5));
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    if (!ok)
        raiseTypeMismatch();
    return value;
}

QVariant keyValueForField(const QVariant &value, int dataType, int decimalDigits)
{
    const bool isText = value.type() == QVariant::String;
    switch (dataType) {
    case dtLongInt:
    case dtShortInt:
    case dtByte:
    case dtSmallInt:
    case dtWord:
        return isText ? QVariant(strToInteger(value.toString())) : value;
    case dtDouble:
        return isText ? QVariant(toDouble(value)) : value;
    case dtDecimal:
        // Converts numbers as well as texts, because both need rounding to the field's scale:
        // 1.23456 with 2 digits becomes 1.23.
        return roundToDigits(toDouble(value), decimalDigits);
    case dtInt64:
        return isText ? QVariant(strToInt64(value.toString())) : value;
    case dtUInt64:
        return isText ? QVariant(strToUInt64(value.toString())) : value;
    case dtGUID: {
        if (!isText)
            return value;
        const QUuid guid(value.toString().trimmed());
        // QUuid turns a malformed text into a null value without any error, so this test is what
        // catches it.
        if (guid.isNull())
            raiseTypeMismatch();
        return QVariant::fromValue(guid);
    }
    default:
        return value;
    }
}

} // namespace tvq
