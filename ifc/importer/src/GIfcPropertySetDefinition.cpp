#include "GIfcPropertySetDefinition.h"

#include "GIfcList.h"
#include "GIfcProperty.h"
#include "GIfcValueHandle.h"

#include <algorithm>

namespace {
const char *const kHasProperties = "HasProperties";
const char *const kQuantities = "Quantities";
} // namespace

GIFC_DEFINE_NODE(IfcPropertySetDefinition, 20050, GIfcEntity)
GIFC_DEFINE_NODE(IfcPropertySet, 20051, GIfcPropertySetDefinition)
GIFC_DEFINE_NODE(IfcElementQuantity, 20052, GIfcPropertySetDefinition)

int GIfcPropertySetDefinition::count() const
{
    return 0;
}

bool GIfcPropertySetDefinition::contains(const std::string &) const
{
    return false;
}

const std::shared_ptr<GIfcList> &GIfcPropertySetDefinition::members(const char *attributeName) const
{
    if (!m_membersRead && m_handle) {
        m_members = attribute(attributeName)->asList();
        m_membersRead = true;
    }
    return m_members;
}

const std::vector<std::string> &
GIfcPropertySetDefinition::memberNames(const char *attributeName) const
{
    if (m_namesRead)
        return m_memberNames;
    const auto &list = members(attributeName);
    const int total = list ? list->count() : 0;
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
        const auto member = list->item(i)->asObject();
        names.push_back(member ? member->name() : std::string());
    }
    m_memberNames = std::move(names);
    m_namesRead = true;
    return m_memberNames;
}

int GIfcPropertySetDefinition::indexOf(const char *attributeName, const std::string &name) const
{
    const auto &names = memberNames(attributeName);
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

int GIfcPropertySet::count() const
{
    const auto &list = members(kHasProperties);
    return list ? list->count() : 0;
}

bool GIfcPropertySet::contains(const std::string &name) const
{
    return indexOf(kHasProperties, name) >= 0;
}

std::shared_ptr<GIfcProperty> GIfcPropertySet::property(int index) const
{
    const auto &list = members(kHasProperties);
    if (!list)
        return nullptr;
    return ifcCast<GIfcProperty>(list->item(index)->asObject());
}

std::shared_ptr<GIfcProperty> GIfcPropertySet::findProperty(const std::string &name) const
{
    const int index = indexOf(kHasProperties, name);
    return index < 0 ? nullptr : property(index);
}

int GIfcElementQuantity::count() const
{
    const auto &list = members(kQuantities);
    return list ? list->count() : 0;
}

bool GIfcElementQuantity::contains(const std::string &name) const
{
    return indexOf(kQuantities, name) >= 0;
}

std::shared_ptr<GIfcEntity> GIfcElementQuantity::member(int index) const
{
    const auto &list = members(kQuantities);
    return list ? list->item(index)->asObject() : nullptr;
}
