#include "IfcEntities.h"

#include "IfcDocument.h"

namespace Stepweave {

IfcEntities::IfcEntities(IfcDocument *document, bool ownedByDocument)
    : m_document(document)
    , m_ownedByDocument(ownedByDocument)
{
    if (!m_ownedByDocument)
        m_document->retain();
}

IfcEntities::~IfcEntities()
{
    if (!m_ownedByDocument)
        m_document->release();
}

void IfcEntities::retain()
{
    ++m_refCount;
    if (m_ownedByDocument)
        m_document->retain();
}

void IfcEntities::release()
{
    if (!m_ownedByDocument) {
        IRefCountedObject::release();
        return;
    }
    // The document's own reference is given back only by the document itself.
    if (m_refCount <= 1)
        return;
    --m_refCount;
    m_document->release();
}

} // namespace Stepweave
