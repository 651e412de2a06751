// One instance of the file (#n = TYPE(...)): its definition, number and parameter values. An
// entity lives in its document's arena; references a caller holds keep the document alive.
#pragma once

#include "IRefCountedObject.h"
#include "Value.h"

#include <string>

namespace Stepweave {

class IfcDocument;
class IfcEntityDef;

// A type as a file writes it: the name it is written with and its schema definition (null for
// a type the schema does not know). The document keeps one per type; its entities point at it.
struct EntityType
{
    std::string name;
    const IfcEntityDef *definition = nullptr;
};

class IfcEntity final : public IRefCountedObject
{
public:
    IfcEntity(IfcDocument *document, const EntityType *type, int32_t id)
        : m_id(id)
        , m_document(document)
        , m_type(type)
    {}

    // The count starts at the document's own reference; the caller's references come on top
    // and each also holds the document. Closing more often than received is ignored.
    void retain() override;
    void release() override;

    IfcDocument *document() const { return m_document; }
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

    uint32_t parameterCount() const { return m_parameterCount; }
    const Value *parameter(int index) const
    {
        return index >= 0 && static_cast<uint32_t>(index) < m_parameterCount ? &m_parameters[index]
                                                                             : nullptr;
    }
    void setParameters(const Value *parameters, uint32_t count)
    {
        m_parameters = parameters;
        m_parameterCount = count;
    }

    // Parameters still held as text are parsed on first access (IfcDocument::parseEntity); the
    // document keeps the text.
    bool hasParameterText() const { return (m_sequence & kTextFormBit) != 0; }
    void setTextForm(bool textForm)
    {
        m_sequence = textForm ? (m_sequence | kTextFormBit) : (m_sequence & ~kTextFormBit);
    }

private:
    // First, so that it fills the space after the reference count: a file holds millions of
    // entities.
    int32_t m_id;
    IfcDocument *m_document;
    const EntityType *m_type;
    const Value *m_parameters = nullptr;
    uint32_t m_parameterCount = 0;
    // The top bit marks an instance held in text form.
    static constexpr uint32_t kTextFormBit = 0x80000000u;
    uint32_t m_sequence = 0;
};

// Whether an instance of that type (its definition null for a type the schema does not know) is
// a `wanted`: the type itself or one of its supertypes, names compared without case.
bool isTypeOf(std::string_view typeName, const IfcEntityDef *definition, std::string_view wanted);

} // namespace Stepweave
