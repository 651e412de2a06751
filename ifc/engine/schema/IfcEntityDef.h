// One ENTITY of the schema: its supertype and explicit attributes, and after resolving the map
// of all its attributes (inherited first) with their positions.
#pragma once

#include "IfcTypes.h"
#include "NoCase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Stepweave {

class IfcSchema;

struct IfcAttributeDef
{
    std::string typeName;
    const IfcBaseType *type = nullptr;
    std::string name;
    int index = -1;
};

class IfcEntityDef
{
public:
    IfcEntityDef(const IfcSchema *schema, std::string name);

    const std::string &name() const { return m_name; }
    const IfcEntityType *type() const { return &m_type; }
    const IfcSchema *schema() const { return m_schema; }

    const std::string &supertypeName() const { return m_supertypeName; }
    void setSupertypeName(std::string name) { m_supertypeName = std::move(name); }
    // The resolved supertype; null at the top of the chain or when the name names nothing.
    const IfcEntityDef *supertype() const { return m_supertype; }

    void addAttribute(std::string name, std::string typeName);
    const std::vector<std::unique_ptr<IfcAttributeDef>> &ownAttributes() const
    {
        return m_attributes;
    }

    // All attributes, inherited first, filled by the schema's resolve step.
    int attributeCount() const { return static_cast<int>(m_byIndex.size()); }
    const IfcAttributeDef *attribute(int index) const
    {
        return index >= 0 && index < attributeCount() ? m_byIndex[index] : nullptr;
    }
    const IfcAttributeDef *findAttribute(std::string_view name) const;

    void resolve(const IfcSchema &schema);

private:
    void numberInto(const IfcEntityDef &def, int depth);
    void buildLookup();

    // Open-addressed table over m_byIndex keyed by the case-folded name hash: importers look
    // attributes up by name for every entity they read, and a map walk costs a compare per level.
    struct LookupSlot
    {
        uint64_t hash = 0;
        const IfcAttributeDef *attribute = nullptr;
    };

    const IfcSchema *m_schema;
    std::string m_name;
    IfcEntityType m_type;
    std::string m_supertypeName;
    const IfcEntityDef *m_supertype = nullptr;
    std::vector<std::unique_ptr<IfcAttributeDef>> m_attributes;
    std::map<std::string, const IfcAttributeDef *, NoCaseLess> m_attributeMap;
    std::vector<const IfcAttributeDef *> m_byIndex;
    std::vector<LookupSlot> m_lookup;
};

} // namespace Stepweave
