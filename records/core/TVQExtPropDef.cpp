#include "TVQExtPropDef.h"

QString TVQExtPropDef::code() const
{
    return m_intf->code();
}

void TVQExtPropDef::setCode(const QString &code) const
{
    m_intf->setCode(code);
}

QString TVQExtPropDef::value() const
{
    return m_intf->value();
}

void TVQExtPropDef::setValue(const QString &value) const
{
    m_intf->setValue(value);
}
