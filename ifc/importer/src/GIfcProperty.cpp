/*
 * Reads a property's name and nominal value from the engine once and hands out references to the
 * kept copies, which live as long as the property.
 */
#include "GIfcProperty.h"

#include "GIfcValueHandle.h"

GIFC_DEFINE_NODE(IfcProperty, 20040, GIfcEntity)
GIFC_DEFINE_NODE(IfcPropertySingleValue, 20041, GIfcProperty)
GIFC_DEFINE_NODE(IfcPropertyListValue, 20042, GIfcProperty)

const std::string &GIfcProperty::valueText() const
{
    // Gives values that are not text something to refer to after the call returns.
    static const std::string none;
    const GIfcValue &nominal = value();
    return nominal.kind() == GIfcValue::Text ? nominal.text() : none;
}

const GIfcValue &GIfcProperty::value() const
{
    if (!m_valueRead) {
        const GIfcAttribute nominal(IfcEntity_GetAttributeByName(m_handle, "NominalValue"));
        m_value = nominal.value();
        m_valueRead = true;
    }
    return m_value;
}

const std::string &GIfcProperty::propertyName() const
{
    if (!m_nameRead) {
        m_name = name();
        m_nameRead = true;
    }
    return m_name;
}
