/*
 * Reads the type object's property set links on first use and gives each entry as a definition, or
 * empty when the cast fails.
 */
#include "GIfcTypeObject.h"

#include "GIfcList.h"
#include "GIfcPropertySetDefinition.h"
#include "GIfcValueHandle.h"
#include "IntakerText.h"

GIFC_DEFINE_NODE(IfcTypeObject, 20053, GIfcEntity)

const std::shared_ptr<GIfcList> &GIfcTypeObject::links() const
{
    // Without a handle the flag stays unset and the list empty, so the count is 0.
    if (!m_linksRead && m_handle) {
        m_links = attribute("HasPropertySets")->asList();
        m_linksRead = true;
    }
    return m_links;
}

int GIfcTypeObject::propertySetCount() const
{
    const auto &list = links();
    return list ? list->count() : 0;
}

std::shared_ptr<GIfcPropertySetDefinition> GIfcTypeObject::propertySet(int index) const
{
    const auto &list = links();
    if (!list)
        return nullptr;
    return ifcCast<GIfcPropertySetDefinition>(list->item(index)->asObject());
}

std::string GIfcTypeObject::displayName() const
{
    std::string text = typeName();
    // Each word is removed in turn: "IfcPipeSegmentType" becomes "PipeSegmentType", "PipeSegment",
    // then "Pipe".
    for (const char *word : {"Ifc", "Type", "Style", "Segment"})
        text = IntakerText::replaceAll(text, word, "");
    return IntakerText::spaceBeforeCapitals(text);
}
