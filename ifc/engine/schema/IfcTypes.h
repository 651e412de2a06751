// The schema's named types. These small classes share one header because they only make sense
// together: a type refers to others by name until the schema resolves the names to pointers.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Stepweave {

class IfcSchema;
class IfcEntityDef;

class IfcBaseType
{
public:
    explicit IfcBaseType(std::string name)
        : m_name(std::move(name))
    {}
    virtual ~IfcBaseType() = default;
    IfcBaseType(const IfcBaseType &) = delete;
    IfcBaseType &operator=(const IfcBaseType &) = delete;

    const std::string &name() const { return m_name; }
    virtual void resolve(const IfcSchema &) {}
    virtual void writeExpress(std::ostream &) const {}
    virtual void writeCode(std::ostream &) const {}

private:
    std::string m_name;
};

// STRING, REAL, INTEGER, NUMBER, BOOLEAN, LOGICAL, BINARY.
class IfcSimpleType : public IfcBaseType
{
public:
    using IfcBaseType::IfcBaseType;
    void writeCode(std::ostream &out) const override;
};

// TYPE X = Y; with Y a simple or another defined type.
class IfcMappedType : public IfcBaseType
{
public:
    IfcMappedType(std::string name, std::string underlyingName)
        : IfcBaseType(std::move(name))
        , m_underlyingName(std::move(underlyingName))
    {}
    const std::string &underlyingName() const { return m_underlyingName; }
    const IfcBaseType *underlying() const { return m_underlying; }
    void resolve(const IfcSchema &schema) override;
    void writeExpress(std::ostream &out) const override;
    void writeCode(std::ostream &out) const override;

private:
    std::string m_underlyingName;
    const IfcBaseType *m_underlying = nullptr;
};

// Every aggregate (LIST, ARRAY, SET); an upper bound of -1 is open.
class IfcListType : public IfcBaseType
{
public:
    IfcListType(std::string name, int lower, int upper, std::string elementName)
        : IfcBaseType(std::move(name))
        , m_elementName(std::move(elementName))
        , m_lower(lower)
        , m_upper(upper)
    {}
    const std::string &elementName() const { return m_elementName; }
    const IfcBaseType *element() const { return m_element; }
    int lower() const { return m_lower; }
    int upper() const { return m_upper; }
    void resolve(const IfcSchema &schema) override;
    void writeExpress(std::ostream &out) const override;
    void writeCode(std::ostream &out) const override;

private:
    std::string m_elementName;
    const IfcBaseType *m_element = nullptr;
    int m_lower;
    int m_upper;
};

class IfcEnumType : public IfcBaseType
{
public:
    using IfcBaseType::IfcBaseType;
    void addItem(std::string item) { m_items.push_back(std::move(item)); }
    const std::vector<std::string> &items() const { return m_items; }
    void writeExpress(std::ostream &out) const override;
    void writeCode(std::ostream &out) const override;

private:
    std::vector<std::string> m_items;
};

class IfcSelectType : public IfcBaseType
{
public:
    using IfcBaseType::IfcBaseType;
    void addType(std::string name) { m_memberNames.push_back(std::move(name)); }
    const std::vector<std::string> &memberNames() const { return m_memberNames; }
    const std::vector<const IfcBaseType *> &members() const { return m_members; }
    void resolve(const IfcSchema &schema) override;
    void writeExpress(std::ostream &out) const override;
    void writeCode(std::ostream &out) const override;

private:
    std::vector<std::string> m_memberNames;
    std::vector<const IfcBaseType *> m_members;
};

// The type face of an entity definition, owned by that definition.
class IfcEntityType : public IfcBaseType
{
public:
    IfcEntityType(std::string name, const IfcEntityDef *definition)
        : IfcBaseType(std::move(name))
        , m_definition(definition)
    {}
    const IfcEntityDef *definition() const { return m_definition; }
    // True when a supertype at any depth has this name; the own name is not tested.
    bool isSubtypeOf(const std::string &name) const;

private:
    const IfcEntityDef *m_definition;
};

} // namespace Stepweave
