// Properties of a property set.
#pragma once

#include "document/LazyValue.h"
#include "engine/GIfcValue.h"
#include "objects/GIfcEntity.h"

#include <string>

class GIfcProperty : public GIfcEntity
{
    GIFC_DECLARE_NODE
public:
    using GIfcEntity::GIfcEntity;

    // Keeps its name and value; an entity the value names is kept, a list value lets its
    // items go.
    void keepAndRelease() override;
    // Name and value; none for a value that names an entity or is a list.
    std::string sharingKey() const override;
    // "NominalValue" as text: only a string value has one.
    const std::string &valueText() const;
    // "NominalValue" as a value; kind 0 for enumerations, booleans and missing values.
    const GIfcValue &value() const;
    // The Name attribute, as name() gives it.
    const std::string &propertyName() const;

private:
    // Name and value are read from the engine once: a property is kept by its set, and a set
    // is shared by many objects whose conversions each read every property.
    LazyValue<std::string> m_name;
    LazyValue<GIfcValue> m_value;
};

GIFC_NODE_CLASS(IfcPropertySingleValue, GIfcProperty)
GIFC_NODE_CLASS(IfcPropertyListValue, GIfcProperty)
