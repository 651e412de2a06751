#include "properties/GIfcPropertySetDefinition.h"

#include "document/GIfcObjectPool.h"
#include "properties/GIfcPhysicalQuantity.h"
#include "properties/GIfcProperty.h"

#include <algorithm>

GIFC_DEFINE_NODE(IfcPropertySetDefinition, 20050, GIfcEntity)
GIFC_DEFINE_NODE(IfcPropertySet, 20051, GIfcPropertySetDefinition)
GIFC_DEFINE_NODE(IfcElementQuantity, 20052, GIfcPropertySetDefinition)

std::vector<std::shared_ptr<GIfcEntity>> GIfcPropertySetDefinition::readMembers() const
{
    const char *attributeName = membersAttribute();
    if (!attributeName)
        return {};
    auto members = listObjects(attributeName, m_memberPool);
    // A set holds properties and quantities, and plain entities of the kinds without a class
    // of their own (an enumerated value), which still have their names. Anything else a damaged
    // file lists there (a set, this one included, or a type whose sets list this one) would
    // lead the walk back here without end; it reads as an item that is no entity, so the
    // others keep their places.
    for (auto &member : members)
        if (member && !isA<GIfcProperty>(member.get()) &&
            !isA<GIfcPhysicalQuantity>(member.get()) && &member->typeNode() != &GIfcEntity::node())
            member = nullptr;
    return members;
}

const std::vector<std::shared_ptr<GIfcEntity>> &GIfcPropertySetDefinition::members() const
{
    return m_members.get([this] { return readMembers(); });
}

const std::vector<std::string> &GIfcPropertySetDefinition::memberNames() const
{
    return m_memberNames.get([this] {
        std::vector<std::string> names;
        names.reserve(members().size());
        for (const auto &entity : members()) {
            // A property keeps the name it read, and its converter asks for it again.
            if (isA<GIfcProperty>(entity.get()))
                names.push_back(static_cast<const GIfcProperty &>(*entity).propertyName());
            else
                names.push_back(entity ? entity->name() : std::string());
        }
        return names;
    });
}

void GIfcPropertySetDefinition::keepAndRelease()
{
    if (isKept())
        return;
    definitionName();
    memberNames();
    for (auto &member : m_members.edit([this] { return readMembers(); })) {
        if (!member)
            continue;
        member->keepAndRelease();
        if (m_memberPool)
            member = m_memberPool->shared(member);
    }
    m_memberPool = nullptr;
    GIfcEntity::keepAndRelease();
}

std::string GIfcPropertySetDefinition::sharingKey() const
{
    if (!isKept())
        return std::string();
    std::string key = keptTypeAndName();
    for (const auto &member : members())
        appendBytes(key, member.get());
    return key;
}

const std::string &GIfcPropertySetDefinition::definitionName() const
{
    return m_name.get([this] { return name(); });
}

int GIfcPropertySetDefinition::count() const
{
    return static_cast<int>(members().size());
}

bool GIfcPropertySetDefinition::contains(const std::string &name) const
{
    return indexOf(name) >= 0;
}

std::shared_ptr<GIfcEntity> GIfcPropertySetDefinition::member(int index) const
{
    const auto &all = members();
    return index >= 0 && static_cast<size_t>(index) < all.size() ? all[index] : nullptr;
}

int GIfcPropertySetDefinition::indexOf(const std::string &name) const
{
    const auto &names = memberNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void GIfcPropertySet::keepAndRelease()
{
    if (isKept())
        return;
    GIfcPropertySetDefinition::keepAndRelease();
    // Listed before, they would name members that the pool's equal ones replaced.
    m_singleValues.reset();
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

const std::vector<const GIfcPropertySingleValue *> &GIfcPropertySet::singleValues() const
{
    return m_singleValues.get([this] {
        std::vector<const GIfcPropertySingleValue *> found;
        for (const auto &entity : members())
            if (isA<GIfcPropertySingleValue>(entity.get()))
                found.push_back(static_cast<const GIfcPropertySingleValue *>(entity.get()));
        return found;
    });
}
