/*
 * Each call asks the type registry for the indexed handle's object.
 */
#include "GIfcEntities.h"

#include "GIfcTypeRegistry.h"

std::shared_ptr<GIfcEntity> GIfcEntities::at(int index) const
{
    return GIfcTypeRegistry::objectFromHandle(IfcEntities_GetEntityByIndex(m_handle, index));
}
