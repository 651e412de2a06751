/*
 * Keeps a process-wide table of live entities, keyed by handle address. Constructors add to it and
 * destructors remove, so findEntity can test a handle without dereferencing it.
 */
#include "Entity.h"

#include "ObjectId.h"

#include <mutex>
#include <unordered_map>

namespace ikat {
namespace {

// Different models may live on different threads, so the registry is locked.
struct Registry
{
    std::mutex mutex;
    std::unordered_map<const _IW_STRUCT *, Entity *> live;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

Entity::Entity(EntityKind kind)
    : id(newObjectId())
    , m_kind(kind)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.live[handle()] = this;
}

Entity::~Entity()
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.live.erase(handle());
}

Entity *findEntity(const _IW_STRUCT *handle)
{
    if (!handle)
        return nullptr;
    Registry &r = registry();
    // The lock covers only the lookup; the caller must keep the entity from being destroyed while
    // using the result.
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.live.find(handle);
    return it == r.live.end() ? nullptr : it->second;
}

Entity *findEntity(const _IW_STRUCT *handle, EntityKind kind)
{
    Entity *entity = findEntity(handle);
    return entity && entity->kind() == kind ? entity : nullptr;
}

} // namespace ikat
