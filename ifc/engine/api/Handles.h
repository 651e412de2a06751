// The small handles the C interface hands out over a document's values. Each holds a reference
// on its document, so the document outlives every handle drawn from it.
#pragma once

#include "../step/DiagnosticSink.h"
#include "../store/IRefCountedObject.h"
#include "../store/Value.h"

namespace Stepweave {

class IfcDocument;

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
};

} // namespace Stepweave
