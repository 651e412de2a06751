// One instance of the file (#n = TYPE(...)): its definition, number and parameter values. An
// entity lives in its document's arena; references a caller holds keep the document alive.
#pragma once

#include "IRefCountedObject.h"
#include "Value.h"

#include <string>
#include <string_view>

namespace Stepweave {

class IfcDocument;
class IfcEntityDef;

// A type as a file writes it: the name it is written with, its schema definition (null for a
// type the schema does not know) and the number of parameters its instances keep. The document
// keeps one per type; its entities point at it.
struct EntityType
{
    std::string name;
    const IfcEntityDef *definition = nullptr;
    IfcDocument *document = nullptr;
    // The definition's attribute count; 0 without one (the parameters are not kept).
    uint32_t slots = 0;
};

// Made by the document only, in its arena, with its parameter slots right behind it.
class IfcEntity final : public IRefCountedObject
{
public:
    // The slots behind the entity start unset.
    IfcEntity(const EntityType *type, int32_t id, uint32_t sequence);

    // The count starts at the document's own reference; the caller's references come on top
    // and each also holds the document. Closing more often than received is ignored.
    void retain() override;
    void release() override;

    IfcDocument *document() const { return m_type->document; }
    const IfcEntityDef *definition() const { return m_type->definition; }
    int32_t id() const { return m_id; }
    // Position of the instance in its file, counted from 0.
    uint32_t sequence() const { return m_sequence & ~kTextFormBit; }
    void setSequence(uint32_t sequence)
    {
        m_sequence = (m_sequence & kTextFormBit) | (sequence & ~kTextFormBit);
    }
    // The schema's spelling of the type, or the file's for a type the schema does not know.
    const std::string &typeName() const;
    bool instanceOf(std::string_view typeName) const;

    uint32_t parameterCount() const { return m_type->slots; }
    const Value *parameter(int index) const
    {
        return index >= 0 && static_cast<uint32_t>(index) < parameterCount() ? &slots()[index]
                                                                             : nullptr;
    }
    // Readers by attribute name (case ignored): each clears `out` first and answers whether the
    // entity's type has an attribute of that name. The entity the attribute refers to, parsed;
    // null when it is unset or holds no reference.
    bool attributeEntity(std::string_view name, IfcEntity *&out);
    // The attribute's string, or enumeration value with its dots; empty for other kinds.
    bool attributeText(std::string_view name, std::string_view &out);
    // Fills the first `count` slots (no more than parameterCount()); the others become unset.
    void setParameters(const Value *parameters, uint32_t count);

    // Parameters still held as text are parsed on first access (IfcDocument::parseEntity); the
    // document keeps the text.
    bool hasParameterText() const { return (m_sequence & kTextFormBit) != 0; }
    void setTextForm(bool textForm)
    {
        m_sequence = textForm ? (m_sequence | kTextFormBit) : (m_sequence & ~kTextFormBit);
    }

private:
    // The named attribute's slot, the entity parsed; null when the type has no such attribute.
    const Value *namedParameter(std::string_view name);
    Value *slots() const { return reinterpret_cast<Value *>(const_cast<IfcEntity *>(this) + 1); }

    // First, so that it fills the space after the reference count: a file holds millions of
    // entities.
    int32_t m_id;
    const EntityType *m_type;
    // The top bit marks an instance held in text form.
    static constexpr uint32_t kTextFormBit = 0x80000000u;
    uint32_t m_sequence;
};

static_assert(alignof(IfcEntity) >= alignof(Value) && sizeof(IfcEntity) % alignof(Value) == 0,
              "the parameter slots follow the entity");

// Whether an instance of that type (its definition null for a type the schema does not know) is
// a `wanted`: the type itself or one of its supertypes, names compared without case.
bool isTypeOf(std::string_view typeName, const IfcEntityDef *definition, std::string_view wanted);

} // namespace Stepweave
