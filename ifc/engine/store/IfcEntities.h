// An ordered list of a document's entities: the document's own list of one type name, or a
// list made by a query. Either keeps the document alive while a caller holds it.
#pragma once

#include "IRefCountedObject.h"

#include <cstddef>
#include <vector>

namespace Stepweave {

class IfcDocument;
class IfcEntity;

class IfcEntities final : public IRefCountedObject
{
public:
    // A list the document owns holds no reference on it; a query's list holds one.
    IfcEntities(IfcDocument *document, bool ownedByDocument);
    ~IfcEntities() override;

    void retain() override;
    void release() override;

    int count() const { return static_cast<int>(m_entities.size()); }
    IfcEntity *at(int index) const
    {
        return index >= 0 && index < count() ? m_entities[static_cast<std::size_t>(index)]
                                             : nullptr;
    }
    std::vector<IfcEntity *> &entities() { return m_entities; }
    const std::vector<IfcEntity *> &entities() const { return m_entities; }

private:
    IfcDocument *m_document;
    bool m_ownedByDocument;
    std::vector<IfcEntity *> m_entities;
};

} // namespace Stepweave
