/*
 * Edits integers as the text of a QAbstractSpinBox, with range and stepping worked out here in
 * 64-bit numbers. The value type decides in the constructor whether the signed limits or the
 * unsigned maximum count, and isSigned() steers the other methods from then on. setValue() and
 * stepBy() keep the number within the range and pass it to show(), which stores it and writes the
 * text; value() reads the text back.
 */
#include "XKQLongSpinBox.h"

#include "XKQEditorClipboard.h"

#include <QLineEdit>

#include <limits>

namespace xkq {

XKQLongSpinBox::XKQLongSpinBox(int valueType, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_valueType(valueType)
{
    switch (valueType) {
    case QMetaType::UInt:
        m_umax = std::numeric_limits<uint>::max();
        break;
    case QMetaType::Long:
        m_min = std::numeric_limits<long>::min();
        m_max = std::numeric_limits<long>::max();
        break;
    case QMetaType::ULong:
        m_umax = std::numeric_limits<ulong>::max();
        break;
    case QMetaType::ULongLong:
        m_umax = std::numeric_limits<quint64>::max();
        break;
    // Takes LongLong, and any other id without a case of its own, as a signed 64-bit number.
    default:
        m_min = std::numeric_limits<qint64>::min();
        m_max = std::numeric_limits<qint64>::max();
        break;
    }
    setButtonSymbols(NoButtons);
    xkq::forwardSelectionSignals(lineEdit(), this);
    // Must follow the switch, because isSigned() depends on the limits set there.
    show(0, 0);
}

bool XKQLongSpinBox::isSigned() const
{
    // The unsigned types set a maximum above 0 and the signed ones leave it at 0, so the maximum
    // doubles as the mark of the mode.
    return m_umax == 0;
}

bool XKQLongSpinBox::parse(const QString &text, qint64 &signedValue, quint64 &unsignedValue) const
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    if (isSigned()) {
        signedValue = trimmed.toLongLong(&ok);
        // Parsing is 64 bits wide, so the range needs its own test: where long has 32 bits,
        // 3000000000 parses but is refused for a Long.
        return ok && signedValue >= m_min && signedValue <= m_max;
    }
    unsignedValue = trimmed.toULongLong(&ok);
    return ok && !trimmed.startsWith(QLatin1Char('-')) && unsignedValue <= m_umax;
}

// Stores both numbers, though only the one of the current mode becomes text. Within this class the
// name hides QWidget::show().
void XKQLongSpinBox::show(qint64 signedValue, quint64 unsignedValue)
{
    m_signed = signedValue;
    m_unsigned = unsignedValue;
    lineEdit()->setText(isSigned() ? QString::number(signedValue) : QString::number(unsignedValue));
}

QVariant XKQLongSpinBox::value() const
{
    qint64 s = m_signed;
    quint64 u = m_unsigned;
    parse(text(), s, u); // the typed text when it is a number of the range
    QVariant result = isSigned() ? QVariant(s) : QVariant(u);
    // Narrows the 64-bit number to the cell's own type, so a UInt cell gets a uint back.
    result.convert(m_valueType);
    return result;
}

void XKQLongSpinBox::setValue(const QVariant &value)
{
    qint64 s = 0;
    quint64 u = 0;
    // Out-of-range values are clamped, not refused: 5000000000 in a UInt editor becomes
    // 4294967295.
    if (isSigned())
        s = qBound(m_min, value.toLongLong(), m_max);
    else
        u = qMin(value.toULongLong(), m_umax);
    show(s, u);
}

QValidator::State XKQLongSpinBox::validate(QString &text, int &) const
{
    const QString trimmed = text.trimmed();
    // Empty text and a lone minus are beginnings of a number, not errors; the minus counts only
    // for signed types.
    if (trimmed.isEmpty() || (isSigned() && trimmed == QLatin1String("-")))
        return QValidator::Intermediate;
    qint64 s = 0;
    quint64 u = 0;
    return parse(trimmed, s, u) ? QValidator::Acceptable : QValidator::Invalid;
}

void XKQLongSpinBox::stepBy(int steps)
{
    qint64 s = m_signed;
    quint64 u = m_unsigned;
    parse(text(), s, u);
    if (isSigned()) {
        // Compares with the limit less the step, because s + steps itself could overflow. Two
        // below the maximum, a step of 5 ends at the maximum.
        const qint64 next = steps > 0 ? (s > m_max - steps ? m_max : s + steps)
                                      : (s < m_min - steps ? m_min : s + steps);
        show(next, 0);
    } else {
        // Widened before the sign is turned, since the negative of the smallest int does not fit
        // an int.
        const quint64 step = quint64(steps < 0 ? -qint64(steps) : steps);
        // Unsigned numbers would wrap round, so the room left is compared first. For UInt,
        // 4294967290 plus 10 has room for 5 and stops at 4294967295; 3 less 10 stops at 0.
        const quint64 next =
            steps < 0 ? (u > step ? u - step : 0) : (m_umax - u > step ? u + step : m_umax);
        show(0, next);
    }
}

QAbstractSpinBox::StepEnabled XKQLongSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    const bool atMin = isSigned() ? m_signed <= m_min : m_unsigned == 0;
    const bool atMax = isSigned() ? m_signed >= m_max : m_unsigned >= m_umax;
    if (!atMin)
        enabled |= StepDownEnabled;
    if (!atMax)
        enabled |= StepUpEnabled;
    return enabled;
}

bool XKQLongSpinBox::hasSelectedText() const
{
    return hasSelection(lineEdit());
}

void XKQLongSpinBox::cut()
{
    lineEdit()->cut();
}

void XKQLongSpinBox::copy()
{
    lineEdit()->copy();
}

void XKQLongSpinBox::paste()
{
    lineEdit()->paste();
}

void XKQLongSpinBox::deleteSelectedText()
{
    deleteSelection(lineEdit());
}

} // namespace xkq
