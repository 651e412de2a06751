#include "document/GIfcObjectPool.h"

#include "objects/GIfcEntity.h"
#include "objects/GIfcTypeRegistry.h"

std::shared_ptr<GIfcEntity> GIfcObjectPool::adopt(StepweaveHandle entity)
{
    if (!entity)
        return nullptr;
    const int32_t id = IfcEntity_GetId(entity);
    const auto found = m_objects.find(id);
    if (found != m_objects.end()) {
        Stepweave_CloseHandle(entity);
        return found->second;
    }
    auto object = GIfcTypeRegistry::objectFromHandle(entity);
    m_objects.emplace(id, object);
    return object;
}
