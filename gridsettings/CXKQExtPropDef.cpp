/*
 * Changes one definition on behalf of its owner list: setCode and setValue run between the owner's
 * beforeChange and afterChange hooks, and a new code also drops the owner's code index. The stream
 * form goes through the same setters, so loading triggers the hooks once for the code and once for
 * the value.
 */
#include "CXKQExtPropDef.h"

#include "CXKQExtPropDefs.h"
#include "XKQGridStream.h"

CXKQExtPropDef::CXKQExtPropDef(CXKQExtPropDefs *owner)
    : m_owner(owner)
{}

CXKQExtPropDef::~CXKQExtPropDef() = default;

void CXKQExtPropDef::setCode(const QString &code)
{
    m_owner->beforeChange();
    m_code = code.trimmed();
    // The index still maps the old code, so it goes before afterChange can look up a code.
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
    // Only the first "=" separates, so "a=b=c" gives the code "a" and the value "b=c".
    const int separator = text.indexOf(QLatin1Char('='));
    m_code = separator < 0 ? QString() : text.left(separator);
    m_value = separator < 0 ? QString() : text.mid(separator + 1);
    m_owner->dropIndex();
}

void CXKQExtPropDef::saveToStream(QIODevice *device) const
{
    XKQGridStream::writeShortText(device, code());
    XKQGridStream::writeLongText(device, value());
}

QPair<QString, QString> CXKQExtPropDef::readFromStream(QIODevice *device)
{
    const QString code = XKQGridStream::readShortText(device);
    return {code, XKQGridStream::readLongText(device)};
}

void CXKQExtPropDef::loadFromStream(QIODevice *device)
{
    const auto [code, value] = readFromStream(device);
    setCode(code);
    setValue(value);
}
