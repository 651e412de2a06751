#include "IfcEntity.h"

#include "../schema/IfcEntityDef.h"
#include "../schema/NoCase.h"
#include "IfcDocument.h"

namespace Stepweave {

void IfcEntity::retain()
{
    ++m_refCount;
    m_document->retain();
}

void IfcEntity::release()
{
    if (m_refCount <= 1)
        return;
    --m_refCount;
    m_document->release();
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
    if (equalsNoCase(typeName, wanted))
        return true;
    return definition && definition->type()->isSubtypeOf(std::string(wanted));
}

} // namespace Stepweave
