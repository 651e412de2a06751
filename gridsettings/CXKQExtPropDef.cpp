#include "CXKQExtPropDef.h"

#include "CXKQExtPropDefs.h"

CXKQExtPropDef::CXKQExtPropDef(CXKQExtPropDefs *owner)
    : m_owner(owner)
{}

CXKQExtPropDef::~CXKQExtPropDef() = default;

void CXKQExtPropDef::setCode(const QString &code)
{
    m_owner->beforeChange();
    m_code = code.trimmed();
    m_owner->dropIndex();
    m_owner->afterChange();
}

void CXKQExtPropDef::setValue(const QString &value)
{
    m_owner->beforeChange();
    m_value = value;
    m_owner->afterChange();
}

QString CXKQExtPropDef::text() const
{
    return code() + QLatin1Char('=') + value();
}

void CXKQExtPropDef::setText(const QString &text)
{
    const int separator = text.indexOf(QLatin1Char('='));
    m_code = separator < 0 ? QString() : text.left(separator);
    m_value = separator < 0 ? QString() : text.mid(separator + 1);
    m_owner->dropIndex();
}
