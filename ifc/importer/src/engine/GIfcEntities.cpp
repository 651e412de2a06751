/*
 * Passes the entity handle at an index to the type registry, which makes the matching object.
 */
#include "engine/GIfcEntities.h"

#include "objects/GIfcTypeRegistry.h"

std::shared_ptr<GIfcEntity> GIfcEntities::at(int index) const
{
    return GIfcTypeRegistry::objectFromHandle(IfcEntities_GetEntityByIndex(m_handle, index));
}
