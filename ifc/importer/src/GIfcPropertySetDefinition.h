// Property set definitions: a base that holds nothing, and property sets and element
// quantities, whose members are read from their list attribute on first use.
#pragma once

#include "GIfcEntity.h"

#include <memory>
#include <string>
#include <vector>

class GIfcList;
class GIfcProperty;

class GIfcPropertySetDefinition : public GIfcEntity
{
    GIFC_DECLARE_NODE
public:
    using GIfcEntity::GIfcEntity;

    // Number of members; 0 when the list is missing.
    virtual int count() const;
    // True when a member's Name equals the name byte for byte.
    virtual bool contains(const std::string &name) const;

protected:
    // The member list and the members' names, read once: a definition is shared by many
    // objects and asked by name over and over.
    const std::shared_ptr<GIfcList> &members(const char *attributeName) const;
    const std::vector<std::string> &memberNames(const char *attributeName) const;
    // Index of the first member with that name, -1 when none.
    int indexOf(const char *attributeName, const std::string &name) const;

private:
    mutable bool m_membersRead = false;
    mutable bool m_namesRead = false;
    mutable std::shared_ptr<GIfcList> m_members;
    mutable std::vector<std::string> m_memberNames;
};

class GIfcPropertySet : public GIfcPropertySetDefinition
{
    GIFC_DECLARE_NODE
public:
    using GIfcPropertySetDefinition::GIfcPropertySetDefinition;

    int count() const override;
    bool contains(const std::string &name) const override;
    // The index-th member as a property; empty when it is not of a property class.
    std::shared_ptr<GIfcProperty> property(int index) const;
    // The first member named so, empty when none.
    std::shared_ptr<GIfcProperty> findProperty(const std::string &name) const;
};

class GIfcElementQuantity : public GIfcPropertySetDefinition
{
    GIFC_DECLARE_NODE
public:
    using GIfcPropertySetDefinition::GIfcPropertySetDefinition;

    int count() const override;
    bool contains(const std::string &name) const override;
    // The index-th member as an entity (a quantity), empty when missing.
    std::shared_ptr<GIfcEntity> member(int index) const;
};
