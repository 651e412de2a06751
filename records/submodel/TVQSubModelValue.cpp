/*
 * Keeps a parameter's value in the form of its data type and converts it to and from text, numbers
 * and booleans. The typed setters and setValue turn their input into text and hand it to
 * setAsString, which relies on convertText for the type's rules. The getters read the stored
 * QVariant and treat a stored string separately, so that its parsing follows the C locale.
 */
#include "TVQSubModelValue.h"

#include "TVQEnums.h"
#include "TVQException.h"
#include "XKQTr.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

namespace {

[[noreturn]] void raiseBadText(const QString &text)
{
    raiseTVQExceptionFmt(TVQ::tr("The text [%1] is no value of the parameter's type"), text);
}

// The member pointer picks the converter and fixes T. `ok` also turns false when the number does
// not fit T: 3000000000 raises as edtInteger but passes as edtInt64.
template<typename T>
QVariant checkedNumber(const QString &text, T (QLocale::*convert)(const QString &, bool *) const)
{
    bool ok = false;
    const T value = (QLocale::c().*convert)(text.trimmed(), &ok);
    if (!ok)
        raiseBadText(text);
    return QVariant::fromValue(value);
}

QVariant convertText(int dataType, const QString &text)
{
    switch (dataType) {
    case tvq::edtInteger:
        return checkedNumber<int>(text, &QLocale::toInt);
    case tvq::edtFloat:
        return checkedNumber<double>(text, &QLocale::toDouble);
    case tvq::edtInt64:
        return checkedNumber<qlonglong>(text, &QLocale::toLongLong);
    case tvq::edtUInt64:
        return checkedNumber<qulonglong>(text, &QLocale::toULongLong);
    case tvq::edtBoolean: {
        const QString word = text.trimmed();
        if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        // Neither word, so the text has to be a number: "0.5" gives true, "0" gives false and
        // "yes" raises.
        return checkedNumber<double>(text, &QLocale::toDouble).toDouble() != 0;
    }
    case tvq::edtDateTime: {
        const QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        if (!time.isValid())
            raiseBadText(text);
        return time;
    }
    case tvq::edtGUID: {
        // QUuid answers text it cannot parse with the null id, so the one check is enough. The id
        // is then stored in braces and capitals however it was typed.
        const QUuid id(text.trimmed());
        if (id.isNull())
            raiseBadText(text);
        return id.toString(QUuid::WithBraces).toUpper();
    }
    default:
        return text;
    }
}

} // namespace

void TVQSubModelValue::setIsNull(bool state)
{
    // setIsNull(false) leaves an existing value alone; only a null one is replaced, by 0 for the
    // number types and by false for edtBoolean.
    if (state)
        m_value = QVariant();
    else if (m_value.isNull())
        m_value =
            convertText(m_dataType, m_dataType == tvq::edtString ? QString() : QStringLiteral("0"));
}

QString TVQSubModelValue::asString() const
{
    switch (m_value.type()) {
    case QVariant::Invalid:
        return {};
    case QVariant::Bool:
        return m_value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QVariant::Double:
        // The shortest digits that read back as the same double, so 0.1 gives "0.1".
        return QLocale::c().toString(m_value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QVariant::DateTime:
        return m_value.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return m_value.toString();
    }
}

bool TVQSubModelValue::asBoolean() const
{
    // For a string only the word True counts, so the text "1" is false here, while
    // QVariant::toBool would call it true.
    return m_value.type() == QVariant::String
               ? m_value.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
               : m_value.toBool();
}

double TVQSubModelValue::asFloat() const
{
    return m_value.type() == QVariant::String ? QLocale::c().toDouble(m_value.toString())
                                              : m_value.toDouble();
}

int TVQSubModelValue::asInteger() const
{
    // A string that is no whole number, such as "3.7", gives 0.
    return m_value.type() == QVariant::String ? QLocale::c().toInt(m_value.toString())
                                              : m_value.toInt();
}

void TVQSubModelValue::setAsString(const QString &text)
{
    // edtUnknown keeps an empty text just as a string does. The conversion runs before the
    // assignment, which is why a raise leaves m_value as it was.
    if (text.isEmpty() && m_dataType != tvq::edtString && m_dataType != tvq::edtUnknown)
        m_value = QVariant();
    else
        m_value = convertText(m_dataType, text);
}

void TVQSubModelValue::setAsBoolean(bool value)
{
    // The number types cannot parse the word True, so they get 1 or 0 instead.
    const bool asWord = m_dataType == tvq::edtBoolean || m_dataType == tvq::edtString ||
                        m_dataType == tvq::edtUnknown;
    if (asWord)
        setAsString(value ? QStringLiteral("True") : QStringLiteral("False"));
    else
        setAsInteger(value ? 1 : 0);
}

void TVQSubModelValue::setAsFloat(double value)
{
    // Going through text means an edtInteger takes 2.0, written as "2", but raises on 2.5.
    setAsString(QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

void TVQSubModelValue::setAsInteger(int value)
{
    setAsString(QString::number(value));
}

void TVQSubModelValue::setValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        m_value = QVariant();
        return;
    }
    // A carrier used only for asString, which looks at the type of the QVariant and not at
    // m_dataType.
    TVQSubModelValue typed(m_dataType);
    typed.m_value = value;
    setAsString(typed.asString());
}
