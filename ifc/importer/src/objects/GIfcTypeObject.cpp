/*
 * Reads the property set definitions of a type object on first use and serves later calls from
 * that one list. Counting, indexing and keeping all go through definitions(), so they agree on the
 * positions.
 */
#include "objects/GIfcTypeObject.h"

#include "properties/GIfcPropertySetDefinition.h"
#include "text/IntakerText.h"

GIFC_DEFINE_NODE(IfcTypeObject, 20053, GIfcEntity)

const std::vector<std::shared_ptr<GIfcPropertySetDefinition>> &GIfcTypeObject::definitions() const
{
    return m_definitions.get([this] {
        std::vector<std::shared_ptr<GIfcPropertySetDefinition>> definitions;
        // An entry that is no definition is stored as null, so the later ones keep their index.
        for (const auto &entity : listObjects("HasPropertySets"))
            definitions.push_back(ifcCast<GIfcPropertySetDefinition>(entity));
        return definitions;
    });
}

void GIfcTypeObject::keepAndRelease()
{
    if (isKept())
        return;
    for (const auto &definition : definitions())
        if (definition)
            definition->keepAndRelease();
    GIfcEntity::keepAndRelease();
}

int GIfcTypeObject::propertySetCount() const
{
    return static_cast<int>(definitions().size());
}

const std::shared_ptr<GIfcPropertySetDefinition> &GIfcTypeObject::propertySet(int index) const
{
    // The result is a reference, so an index out of range needs an empty pointer that outlives the
    // call.
    static const std::shared_ptr<GIfcPropertySetDefinition> none;
    const auto &all = definitions();
    return index >= 0 && static_cast<size_t>(index) < all.size() ? all[index] : none;
}

std::string GIfcTypeObject::displayName() const
{
    std::string text = typeName();
    // The words are removed wherever they occur: "IfcFlowControllerType" becomes "FlowController"
    // before the spaces go in.
    for (const char *word : {"Ifc", "Type", "Style", "Segment"})
        text = IntakerText::replaceAll(text, word, "");
    return IntakerText::spaceBeforeCapitals(text);
}
