#include "Handles.h"

#include "../store/IfcDocument.h"

namespace Stepweave {

IfcValueHandle::IfcValueHandle(IfcDocument *document, const Value *value)
    : m_document(document)
    , m_value(value && value->tag() != ValueTag::None ? value : nullptr)
{
    m_document->retain();
}

IfcValueHandle::~IfcValueHandle()
{
    m_document->release();
}

} // namespace Stepweave
