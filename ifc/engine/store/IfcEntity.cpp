/*
 * Fills and reads the parameter slots that lie in memory right behind an instance, counts the
 * references to it and answers questions about its type. The readers by attribute name go through
 * namedParameter, which has the document parse parameters still held as text before a slot is
 * read. A reference a caller adds is matched by one on the document, whose arena holds the
 * instance.
 */
#include "IfcEntity.h"

#include "../schema/IfcEntityDef.h"
#include "../schema/NoCase.h"
#include "IfcDocument.h"

namespace Stepweave {

IfcEntity::IfcEntity(const EntityType *type, int32_t id, uint32_t sequence)
    : m_id(id)
    , m_type(type)
    , m_sequence(sequence & ~kTextFormBit)
{
    // With a count of 0 the null pointer is never read and each slot becomes an unset Value.
    setParameters(nullptr, 0);
}

void IfcEntity::setParameters(const Value *parameters, uint32_t count)
{
    Value *stored = slots();
    const uint32_t slotCount = parameterCount();
    for (uint32_t i = 0; i < slotCount; ++i)
        stored[i] = i < count ? parameters[i] : Value();
}

const Value *IfcEntity::namedParameter(std::string_view name)
{
    const IfcAttributeDef *attribute = definition() ? definition()->findAttribute(name) : nullptr;
    if (!attribute)
        return nullptr;
    document()->parseEntity(this);
    return parameter(attribute->index);
}

bool IfcEntity::attributeEntity(std::string_view name, IfcEntity *&out)
{
    out = nullptr;
    const Value *value = namedParameter(name);
    if (!value)
        return false;
    out = value->asEntity();
    if (out)
        out->document()->parseEntity(out);
    return true;
}

bool IfcEntity::attributeText(std::string_view name, std::string_view &out)
{
    const Value *value = namedParameter(name);
    out = value ? value->asString() : std::string_view();
    return value != nullptr;
}

void IfcEntity::retain()
{
    ++m_refCount;
    document()->retain();
}

void IfcEntity::release()
{
    if (m_refCount <= 1)
        return;
    // The count drops first: giving back the document's reference may free the document, and with
    // it the arena this entity lies in.
    --m_refCount;
    document()->release();
}

const std::string &IfcEntity::typeName() const
{
    return m_type->definition ? m_type->definition->name() : m_type->name;
}

bool IfcEntity::instanceOf(std::string_view typeName) const
{
    return isTypeOf(this->typeName(), m_type->definition, typeName);
}

bool isTypeOf(std::string_view typeName, const IfcEntityDef *definition, std::string_view wanted)
{
    // The name is compared first, so that a type without a definition still matches itself.
    if (equalsNoCase(typeName, wanted))
        return true;
    return definition && definition->type()->isSubtypeOf(std::string(wanted));
}

} // namespace Stepweave
