// One instance of the file (#n = TYPE(...)): its definition, number and parameter values. An
// entity lives in its document's arena; references a caller holds keep the document alive.
#pragma once

#include "IRefCountedObject.h"
#include "Value.h"

#include <string>

namespace Stepweave {

class IfcDocument;
class IfcEntityDef;

class IfcEntity final : public IRefCountedObject
{
public:
    IfcEntity(IfcDocument *document, const IfcEntityDef *definition, const std::string *writtenType,
              int32_t id)
        : m_document(document)
        , m_definition(definition)
        , m_writtenType(writtenType)
        , m_id(id)
    {}

    // The count starts at the document's own reference; the caller's references come on top
    // and each also holds the document. Closing more often than received is ignored.
    void retain() override;
    void release() override;

    IfcDocument *document() const { return m_document; }
    const IfcEntityDef *definition() const { return m_definition; }
    int32_t id() const { return m_id; }
    // Position of the instance in its file, counted from 0.
    uint32_t sequence() const { return m_sequence; }
    void setSequence(uint32_t sequence) { m_sequence = sequence; }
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

    // Parameters still held as text are parsed on first access (IfcDocument::parseEntity).
    bool hasParameterText() const { return m_text != nullptr; }
    void setParameterText(const char *text, uint32_t length)
    {
        m_text = text;
        m_textLength = length;
    }
    std::string_view takeParameterText()
    {
        const std::string_view text(m_text, m_textLength);
        m_text = nullptr;
        m_textLength = 0;
        return text;
    }

private:
    IfcDocument *m_document;
    const IfcEntityDef *m_definition;
    const std::string *m_writtenType;
    const Value *m_parameters = nullptr;
    const char *m_text = nullptr;
    int32_t m_id;
    uint32_t m_parameterCount = 0;
    uint32_t m_textLength = 0;
    uint32_t m_sequence = 0;
};

} // namespace Stepweave
