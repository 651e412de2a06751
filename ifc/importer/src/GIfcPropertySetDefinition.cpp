/*
 * Reads the member list of a definition once and answers counts, lookups by name and member access
 * from it. The list and the names are cached separately, since counting needs no names. A lookup
 * goes from name to index through the names, then from index to object through the list, so both
 * must keep the same order.
 */
#include "GIfcPropertySetDefinition.h"

#include "GIfcList.h"
#include "GIfcProperty.h"
#include "GIfcValueHandle.h"

#include <algorithm>

GIFC_DEFINE_NODE(IfcPropertySetDefinition, 20050, GIfcEntity)
GIFC_DEFINE_NODE(IfcPropertySet, 20051, GIfcPropertySetDefinition)
GIFC_DEFINE_NODE(IfcElementQuantity, 20052, GIfcPropertySetDefinition)

const std::shared_ptr<GIfcList> &GIfcPropertySetDefinition::members() const
{
    if (!m_membersRead) {
        const char *attributeName = membersAttribute();
        if (attributeName && m_handle)
            m_members = attribute(attributeName)->asList();
        // Set for a missing list too, so that the engine is not asked again.
        m_membersRead = true;
    }
    return m_members;
}

const std::vector<std::string> &GIfcPropertySetDefinition::memberNames() const
{
    if (m_namesRead)
        return m_memberNames;
    const int total = count();
    // Filled apart from the cache: if reading a name throws, the next call starts afresh instead
    // of finding half a list.
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
        const auto entity = member(i);
        // A member that is no entity still takes a place, or later indexes would shift.
        names.push_back(entity ? entity->name() : std::string());
    }
    m_memberNames = std::move(names);
    m_namesRead = true;
    return m_memberNames;
}

int GIfcPropertySetDefinition::count() const
{
    const auto &list = members();
    return list ? list->count() : 0;
}

bool GIfcPropertySetDefinition::contains(const std::string &name) const
{
    return indexOf(name) >= 0;
}

std::shared_ptr<GIfcEntity> GIfcPropertySetDefinition::member(int index) const
{
    const auto &list = members();
    return list ? list->item(index)->asObject() : nullptr;
}

int GIfcPropertySetDefinition::indexOf(const std::string &name) const
{
    const auto &names = memberNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::shared_ptr<GIfcProperty> GIfcPropertySet::property(int index) const
{
    return ifcCast<GIfcProperty>(member(index));
}

std::shared_ptr<GIfcProperty> GIfcPropertySet::findProperty(const std::string &name) const
{
    const int index = indexOf(name);
    return index < 0 ? nullptr : property(index);
}
