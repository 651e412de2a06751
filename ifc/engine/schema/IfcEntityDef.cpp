#include "IfcEntityDef.h"

#include "IfcSchema.h"

namespace Stepweave {

namespace {
// Far deeper than any real schema; stops a supertype cycle in a foreign schema text.
constexpr int kMaxSupertypeDepth = 64;
} // namespace

IfcEntityDef::IfcEntityDef(const IfcSchema *schema, std::string name)
    : m_schema(schema)
    , m_name(name)
    , m_type(std::move(name), this)
{}

void IfcEntityDef::addAttribute(std::string name, std::string typeName)
{
    auto attribute = std::make_unique<IfcAttributeDef>();
    attribute->name = std::move(name);
    attribute->typeName = std::move(typeName);
    m_attributes.push_back(std::move(attribute));
}

const IfcAttributeDef *IfcEntityDef::findAttribute(std::string_view name) const
{
    const auto it = m_attributeMap.find(name);
    return it == m_attributeMap.end() ? nullptr : it->second;
}

void IfcEntityDef::resolve(const IfcSchema &schema)
{
    m_supertype = m_supertypeName.empty() ? nullptr : schema.findEntity(m_supertypeName);
    for (const auto &attribute : m_attributes)
        attribute->type = schema.findType(attribute->typeName);
    m_attributeMap.clear();
    m_byIndex.clear();
    numberInto(*this, 0);
    // A supertype chain that loops back is cut here so that every walk up the chain ends.
    for (const IfcEntityDef *d = m_supertype; d; d = d->m_supertype) {
        if (d == this) {
            m_supertype = nullptr;
            break;
        }
    }
}

// Inherited attributes first, so that an attribute keeps its position in every subtype. An
// attribute name repeated along the chain keeps its first entry and takes no new position.
void IfcEntityDef::numberInto(const IfcEntityDef &def, int depth)
{
    if (depth > kMaxSupertypeDepth)
        return;
    if (!def.m_supertypeName.empty()) {
        if (const IfcEntityDef *super = m_schema->findEntity(def.m_supertypeName))
            numberInto(*super, depth + 1);
    }
    for (const auto &attribute : def.m_attributes) {
        if (!m_attributeMap.emplace(attribute->name, attribute.get()).second)
            continue;
        if (&def == this)
            attribute->index = static_cast<int>(m_byIndex.size());
        m_byIndex.push_back(attribute.get());
    }
}

} // namespace Stepweave
