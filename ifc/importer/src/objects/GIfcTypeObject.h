// A type object (IfcTypeObject and its subtypes) with its own property set definitions.
#pragma once

#include "document/LazyValue.h"
#include "objects/GIfcEntity.h"

#include <memory>
#include <string>
#include <vector>

class GIfcPropertySetDefinition;

class GIfcTypeObject : public GIfcEntity
{
    GIFC_DECLARE_NODE
public:
    using GIfcEntity::GIfcEntity;

    int propertySetCount() const;
    // The index-th entry of "HasPropertySets", empty when it is not a definition of a class the
    // importer has (door lining properties, for instance). The same object on every call.
    const std::shared_ptr<GIfcPropertySetDefinition> &propertySet(int index) const;
    // Keeps its property set definitions too.
    void keepAndRelease() override;
    // "IfcDuctSegmentType" gives "Duct", "IfcDoorStyle" gives "Door".
    std::string displayName() const override;

private:
    // The definitions are read once: a type object is shared by many objects, and their
    // conversions each walk its sets.
    const std::vector<std::shared_ptr<GIfcPropertySetDefinition>> &definitions() const;

    LazyValue<std::vector<std::shared_ptr<GIfcPropertySetDefinition>>> m_definitions;
};
