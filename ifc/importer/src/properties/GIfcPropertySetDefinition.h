// Property set definitions: a base that holds nothing, and property sets and element
// quantities, whose members are read from their list attribute on first use.
#pragma once

#include "document/LazyValue.h"
#include "objects/GIfcEntity.h"

#include <memory>
#include <string>
#include <vector>

class GIfcObjectPool;
class GIfcProperty;
class GIfcPropertySingleValue;

class GIfcPropertySetDefinition : public GIfcEntity
{
    GIFC_DECLARE_NODE
public:
    using GIfcEntity::GIfcEntity;

    // Keeps its name, members and their names, and the members themselves; a member equal to
    // one the member pool holds already becomes that one.
    void keepAndRelease() override;
    // Name and members (members shared through the pool are the same objects).
    std::string sharingKey() const override;
    // Number of members; 0 when the list is missing.
    int count() const;
    // True when a member's Name equals the name byte for byte.
    bool contains(const std::string &name) const;
    // The index-th member as an entity, empty when missing. The same object on every call.
    std::shared_ptr<GIfcEntity> member(int index) const;
    // The Name attribute, as name() gives it.
    const std::string &definitionName() const;
    // Members are then taken from the pool, so that a property listed by several sets is one
    // object; set before the members are first read, let go once they are kept.
    void setMemberPool(GIfcObjectPool *pool) { m_memberPool = pool; }

protected:
    // The list attribute holding the members; none for a definition of another kind.
    virtual const char *membersAttribute() const { return nullptr; }
    // Index of the first member with that name, -1 when none.
    int indexOf(const std::string &name) const;
    // The members as objects, one per list item (empty where an item is not an entity).
    const std::vector<std::shared_ptr<GIfcEntity>> &members() const;

private:
    // Name, members and the members' names are read once: a definition is shared by many
    // objects and asked by name over and over.
    const std::vector<std::string> &memberNames() const;
    std::vector<std::shared_ptr<GIfcEntity>> readMembers() const;

    LazyValue<std::string> m_name;
    LazyValue<std::vector<std::shared_ptr<GIfcEntity>>> m_members;
    LazyValue<std::vector<std::string>> m_memberNames;
    GIfcObjectPool *m_memberPool = nullptr;
};

class GIfcPropertySet : public GIfcPropertySetDefinition
{
    GIFC_DECLARE_NODE
public:
    using GIfcPropertySetDefinition::GIfcPropertySetDefinition;

    // The single values are listed again from the kept members.
    void keepAndRelease() override;
    // The index-th member as a property; empty when it is not of a property class the importer
    // has (an enumerated value, for instance).
    std::shared_ptr<GIfcProperty> property(int index) const;
    // The first member named so, empty when none.
    std::shared_ptr<GIfcProperty> findProperty(const std::string &name) const;
    // The members that are single values, in list order; owned by the set.
    const std::vector<const GIfcPropertySingleValue *> &singleValues() const;

protected:
    const char *membersAttribute() const override { return "HasProperties"; }

private:
    LazyValue<std::vector<const GIfcPropertySingleValue *>> m_singleValues;
};

class GIfcElementQuantity : public GIfcPropertySetDefinition
{
    GIFC_DECLARE_NODE
public:
    using GIfcPropertySetDefinition::GIfcPropertySetDefinition;

protected:
    const char *membersAttribute() const override { return "Quantities"; }
};
