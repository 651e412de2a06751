// Properties of a property set.
#pragma once

#include "GIfcEntity.h"
#include "GIfcValue.h"

#include <string>

class GIfcProperty : public GIfcEntity
{
    GIFC_DECLARE_NODE
public:
    using GIfcEntity::GIfcEntity;

    // "NominalValue" as text: only a string value has one.
    std::string valueText() const { return attributeText("NominalValue"); }
    // "NominalValue" as a value; kind 0 for enumerations, booleans and missing values.
    GIfcValue value() const;
};

GIFC_NODE_CLASS(IfcPropertySingleValue, GIfcProperty)
GIFC_NODE_CLASS(IfcPropertyListValue, GIfcProperty)
