// A type object (IfcTypeObject and its subtypes) with its own property set definitions.
#pragma once

#include "GIfcEntity.h"

#include <memory>

class GIfcList;
class GIfcPropertySetDefinition;

class GIfcTypeObject : public GIfcEntity
{
    GIFC_DECLARE_NODE
public:
    using GIfcEntity::GIfcEntity;

    int propertySetCount() const;
    // The index-th entry of "HasPropertySets", empty when it is not a definition.
    std::shared_ptr<GIfcPropertySetDefinition> propertySet(int index) const;
    // "IfcDuctSegmentType" gives "Duct", "IfcDoorStyle" gives "Door".
    std::string displayName() const override;

private:
    const std::shared_ptr<GIfcList> &links() const;

    mutable bool m_linksRead = false;
    mutable std::shared_ptr<GIfcList> m_links;
};
