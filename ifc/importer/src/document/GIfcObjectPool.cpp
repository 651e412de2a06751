/*
 * Keeps two maps over the same objects. adopt() answers from the one by instance number, and
 * shared() later merges kept objects through the one by content key, pointing the number's entry
 * at the first equal object.
 */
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
    // A null object is stored too, so the same number gives null again without another attempt to
    // make one.
    m_objects.emplace(id, object);
    return object;
}

std::shared_ptr<GIfcEntity> GIfcObjectPool::shared(std::shared_ptr<GIfcEntity> kept)
{
    if (!kept)
        return kept;
    std::string key = kept->sharingKey();
    if (key.empty())
        return kept;
    // emplace leaves an existing entry as it is, so this is the earlier equal object, or kept
    // itself when the key is new.
    const auto first = m_byContent.emplace(std::move(key), kept).first->second;
    // The number's entry would otherwise hold the copy beside the first.
    const auto byId = m_objects.find(kept->instanceId());
    if (byId != m_objects.end() && byId->second == kept)
        byId->second = first;
    return first;
}
