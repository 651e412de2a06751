// The small handles the C interface hands out over a document's values. Each holds a reference
// on its document, so the document outlives every handle drawn from it.
#pragma once

#include "../step/DiagnosticSink.h"
#include "../store/IRefCountedObject.h"
#include "../store/Value.h"

namespace Stepweave {

class IfcDocument;
class IfcEntity;

class IfcSvr final : public IRefCountedObject
{
public:
    DiagnosticSink diagnostics;
};

// Shared base of attribute, list-item and list handles: a document reference and a value.
class IfcValueHandle : public IRefCountedObject
{
public:
    IfcValueHandle(IfcDocument *document, const Value *value);
    ~IfcValueHandle() override;

    IfcDocument *document() const { return m_document; }
    // Null for an unset value.
    const Value *value() const { return m_value; }

private:
    IfcDocument *m_document;
    const Value *m_value;
};

// One attribute slot of an entity.
class IfcAttribute : public IfcValueHandle
{
public:
    using IfcValueHandle::IfcValueHandle;

    // The string, or enumeration value with its dots; empty for other kinds and no value.
    std::string_view asString() const { return value() ? value()->asString() : std::string_view(); }
};

// One element of a list.
class IfcListItem final : public IfcAttribute
{
public:
    using IfcAttribute::IfcAttribute;
};

// A list value.
class IfcList final : public IfcValueHandle
{
public:
    using IfcValueHandle::IfcValueHandle;

    // True when 0 <= index < count; `out` is the entity the item refers to, parsed, or null.
    bool entityAt(int index, IfcEntity *&out) const;
    // The item as a real: `fallback` outside 0..count-1, 0 for an item without a number.
    double doubleAt(int index, double fallback) const;

private:
    const Value *item(int index) const;
};

} // namespace Stepweave
