#include "TVQExtPropDef.h"

// An absent definition (a look-up that found nothing) answers empty texts.
QString TVQExtPropDef::code() const
{
    if (!m_intf)
        return QString();
    return m_intf->code();
}

void TVQExtPropDef::setCode(const QString &code) const
{
    m_intf->setCode(code);
}

QString TVQExtPropDef::value() const
{
    if (!m_intf)
        return QString();
    return m_intf->value();
}

void TVQExtPropDef::setValue(const QString &value) const
{
    m_intf->setValue(value);
}
