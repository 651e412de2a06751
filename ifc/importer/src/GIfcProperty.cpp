#include "GIfcProperty.h"

#include "GIfcValueHandle.h"

GIFC_DEFINE_NODE(IfcProperty, 20040, GIfcEntity)
GIFC_DEFINE_NODE(IfcPropertySingleValue, 20041, GIfcProperty)
GIFC_DEFINE_NODE(IfcPropertyListValue, 20042, GIfcProperty)

GIfcValue GIfcProperty::value() const
{
    const GIfcAttribute nominal(IfcEntity_GetAttributeByName(m_handle, "NominalValue"));
    return nominal.value();
}
