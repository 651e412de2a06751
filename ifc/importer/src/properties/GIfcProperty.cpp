#include "properties/GIfcProperty.h"

#include "engine/GIfcList.h"
#include "engine/GIfcValueHandle.h"

GIFC_DEFINE_NODE(IfcProperty, 20040, GIfcEntity)
GIFC_DEFINE_NODE(IfcPropertySingleValue, 20041, GIfcProperty)
GIFC_DEFINE_NODE(IfcPropertyListValue, 20042, GIfcProperty)

void GIfcProperty::keepAndRelease()
{
    if (isKept())
        return;
    propertyName();
    const GIfcValue &nominal = value();
    // A value is a measure or a text: an entity there keeps only what any entity keeps, since
    // what a set or a type would keep of its own could lead back to this property.
    if (nominal.object())
        nominal.object()->GIfcEntity::keepAndRelease();
    if (nominal.list())
        nominal.list()->dispose();
    GIfcEntity::keepAndRelease();
}

std::string GIfcProperty::sharingKey() const
{
    if (!isKept())
        return std::string();
    const GIfcValue &nominal = value();
    if (nominal.kind() == GIfcValue::List || nominal.kind() == GIfcValue::Object)
        return std::string();
    std::string key = keptTypeAndName();
    appendBytes(key, nominal.kind());
    appendBytes(key, nominal.integer());
    appendBytes(key, nominal.real());
    key += nominal.text();
    return key;
}

const std::string &GIfcProperty::valueText() const
{
    static const std::string none;
    const GIfcValue &nominal = value();
    return nominal.kind() == GIfcValue::Text ? nominal.text() : none;
}

const GIfcValue &GIfcProperty::value() const
{
    return m_value.get([this] {
        return GIfcAttribute(IfcEntity_GetAttributeByName(m_handle, "NominalValue")).value();
    });
}

const std::string &GIfcProperty::propertyName() const
{
    return m_name.get([this] { return name(); });
}
