#include "IfcEntityDef.h"

#include "IfcSchema.h"

namespace Stepweave {

namespace {
// Far deeper than any real schema; stops a supertype cycle in a foreign schema text.
constexpr int kMaxSupertypeDepth = 64;

// Attribute names of one entity differ enough in length and in their first, middle and last
// letters that these alone spread them over the table; the full compare settles the rest.
uint64_t attributeNameHash(std::string_view name)
{
    if (name.empty())
        return 0;
    const auto letter = [&](size_t i) {
        return static_cast<uint64_t>(static_cast<unsigned char>(foldAscii(name[i])));
    };
    const uint64_t key = name.size() | letter(0) << 16 | letter(name.size() / 2) << 24 |
                         letter(name.size() - 1) << 32;
    return (key * 0x9E3779B97F4A7C15ull) >> 32;
}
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
    if (m_lookup.empty())
        return nullptr;
    const uint64_t hash = attributeNameHash(name);
    const size_t mask = m_lookup.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const LookupSlot &slot = m_lookup[i];
        if (!slot.attribute)
            return nullptr;
        if (slot.hash == hash && equalsNoCase(slot.attribute->name, name))
            return slot.attribute;
    }
}

// Sized to at most half full, so every probe sequence reaches an empty slot.
void IfcEntityDef::buildLookup()
{
    size_t size = 4;
    while (size < 2 * m_byIndex.size())
        size *= 2;
    m_lookup.assign(size, LookupSlot());
    const size_t mask = size - 1;
    for (const IfcAttributeDef *attribute : m_byIndex) {
        const uint64_t hash = attributeNameHash(attribute->name);
        size_t i = hash & mask;
        while (m_lookup[i].attribute)
            i = (i + 1) & mask;
        m_lookup[i] = LookupSlot{hash, attribute};
    }
}

void IfcEntityDef::resolve(const IfcSchema &schema)
{
    m_supertype = m_supertypeName.empty() ? nullptr : schema.findEntity(m_supertypeName);
    for (const auto &attribute : m_attributes)
        attribute->type = schema.findType(attribute->typeName);
    m_attributeMap.clear();
    m_byIndex.clear();
    numberInto(*this, 0);
    buildLookup();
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
