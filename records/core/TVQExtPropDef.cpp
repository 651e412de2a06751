/*
 * Reads and writes one code/value pair held by the object behind the handle. The code and value
 * getters first test for an empty handle; the other calls need one that holds a definition.
 */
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

QString TVQExtPropDef::text() const
{
    return m_intf->text();
}

// By the split at the first "=", "A=B=C" gives code "A" and value "B=C".
void TVQExtPropDef::setText(const QString &text) const
{
    m_intf->setText(text);
}

void *TVQExtPropDef::tag() const
{
    return m_intf->tag();
}

void TVQExtPropDef::setTag(void *tag) const
{
    m_intf->setTag(tag);
}
