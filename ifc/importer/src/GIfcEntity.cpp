#include "GIfcEntity.h"

#include "GIfcValueHandle.h"
#include "HandleAdoption.h"
#include "IntakerText.h"

#include <cstring>

std::string GIfcEntity::typeName() const
{
    const int length = IfcEntity_GetTypeN(m_handle, nullptr, 0);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    IfcEntity_GetTypeN(m_handle, text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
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
