/*
 * Reads an entity's type name and attributes from the engine on each call and keeps no copy, so
 * callers that ask often cache the results themselves.
 */
#include "GIfcEntity.h"

#include "EngineText.h"
#include "GIfcValueHandle.h"
#include "HandleAdoption.h"
#include "IntakerText.h"

std::string GIfcEntity::typeName() const
{
    return readEngineText([this](char *buffer, int capacity) {
        return IfcEntity_GetTypeN(m_handle, buffer, capacity);
    });
}

std::shared_ptr<GIfcAttribute> GIfcEntity::attribute(const char *name) const
{
    return adoptHandle<GIfcAttribute>(IfcEntity_GetAttributeByName(m_handle, name));
}

std::string GIfcEntity::attributeText(const char *name) const
{
    const GIfcAttribute value(IfcEntity_GetAttributeByName(m_handle, name));
    return value.asText();
}

double GIfcEntity::attributeReal(const char *name) const
{
    const GIfcAttribute value(IfcEntity_GetAttributeByName(m_handle, name));
    return value.real();
}

// Works on the type name, not on the Name attribute: "IfcBuildingElementProxy" becomes
// "BuildingElementProxy", then "BuildingProxy", before the spacing.
std::string GIfcEntity::displayName() const
{
    std::string text = IntakerText::replaceAll(typeName(), "Ifc", "");
    text = IntakerText::replaceAll(text, "Element", "");
    return IntakerText::spaceBeforeCapitals(text);
}

const GIfcTypeNode &GIfcEntity::node()
{
    static const GIfcTypeNode made{20000, "IfcEntity", nullptr, nullptr};
    return made;
}
