/*
 * Switches a spin box between QDoubleSpinBox's fixed-decimals text and a general format, which the
 * constructor selects. validate, valueFromText and textFromValue each follow m_standardFormat,
 * while a valueChanged connection keeps m_exactValue current for the round trip from value to text
 * and back.
 */
#include "XKQDoubleSpinBox.h"

#include "XKQEditorClipboard.h"

#include <QDoubleValidator>

#include <cfloat>
#include <limits>

namespace xkq {

namespace {

// Rounding to this many decimals is exact for every double, so setValue keeps what it is given.
constexpr int lossless_decimals = DBL_MAX_10_EXP + DBL_DIG;

} // namespace

XKQDoubleSpinBox::XKQDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
    , m_savedDecimals(decimals())
{
    setStandardFormat(false);
    setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    setButtonSymbols(NoButtons);
    xkq::forwardSelectionSignals(lineEdit(), this);
    connect(this, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double value) { m_exactValue = value; });
}

XKQDoubleSpinBox::~XKQDoubleSpinBox()
{
    // Created without a parent in validate, so nothing else frees it.
    delete m_validator;
}

void XKQDoubleSpinBox::setStandardFormat(bool on)
{
    if (on == m_standardFormat)
        return;
    m_standardFormat = on;
    if (on) {
        setDecimals(m_savedDecimals);
    } else {
        // Saved before the switch so that returning to the standard format restores it; the
        // lossless count is 308 + 15 = 323.
        m_savedDecimals = decimals();
        setDecimals(lossless_decimals);
    }
}

QValidator::State XKQDoubleSpinBox::validate(QString &text, int &position) const
{
    if (m_standardFormat && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return QDoubleSpinBox::validate(text, position);
    bool ok = false;
    text.toDouble(&ok);
    if (ok)
        return QValidator::Acceptable;
    // Reached by text that is not yet a number, such as "1e" on the way to "1e5".
    if (!m_validator)
        m_validator = new QDoubleValidator(minimum(), maximum(), decimals(), nullptr);
    m_validator->setNotation(QDoubleValidator::ScientificNotation);
    m_validator->setDecimals(decimals());
    return m_validator->validate(text, position);
}

double XKQDoubleSpinBox::valueFromText(const QString &text) const
{
    if (m_standardFormat)
        return QDoubleSpinBox::valueFromText(text);
    // 0.1 + 0.2 is stored as 0.30000000000000004 but shown as 0.3; parsing that text would give
    // 0.3, so the stored value is returned instead.
    if (text == textFromValue(m_exactValue))
        return m_exactValue;
    return text.toDouble();
}

QString XKQDoubleSpinBox::textFromValue(double value) const
{
    if (m_standardFormat)
        return QDoubleSpinBox::textFromValue(value);
    return QString::number(value, 'g', 15);
}

bool XKQDoubleSpinBox::hasSelectedText() const
{
    return hasSelection(lineEdit());
}

void XKQDoubleSpinBox::cut()
{
    lineEdit()->cut();
}

void XKQDoubleSpinBox::copy()
{
    lineEdit()->copy();
}

void XKQDoubleSpinBox::paste()
{
    lineEdit()->paste();
}

void XKQDoubleSpinBox::deleteSelectedText()
{
    deleteSelection(lineEdit());
}

} // namespace xkq
