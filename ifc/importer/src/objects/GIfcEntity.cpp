/*
 * Answers questions about an entity from the open engine handle until keepAndRelease() copies the
 * type, name and global id and closes it. From then on isKept() sends the same getters to the
 * copies. Attribute reads wrap each engine handle in an owner that closes it.
 */
#include "objects/GIfcEntity.h"

#include "engine/EngineText.h"
#include "engine/GIfcList.h"
#include "engine/GIfcValueHandle.h"
#include "engine/HandleAdoption.h"
#include "text/IntakerText.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace {

// The process's one copy of each type name that kept entities name.
const std::string *pooledTypeName(std::string name)
{
    // One lock and one set serve every document in the process. A std::set does not move its
    // elements and none is removed here, so the returned pointers stay valid.
    static std::mutex guard;
    static std::set<std::string> names;
    const std::lock_guard<std::mutex> lock(guard);
    return &*names.insert(std::move(name)).first;
}

} // namespace

void GIfcEntity::keepAndRelease()
{
    if (isKept() || !m_handle)
        return;
    // Called for its side effect: it stores the number while the handle is still open.
    instanceId();
    m_keptName = name();
    m_keptGlobalId = globalId();
    // Must be the last value read: setting it makes isKept() true, and name() and globalId() would
    // then return members not yet filled.
    m_keptType = pooledTypeName(typeName());
    // Not dispose(): that forgets the instance number.
    GIfcDispose::dispose();
}

std::string GIfcEntity::keptTypeAndName() const
{
    // Valid only once the entity is kept, as the type pointer is null before. The zero bytes mark
    // where each part ends, so that "AB" with "C" and "A" with "BC" give different keys.
    std::string key = *m_keptType;
    key += '\0';
    key += m_keptName;
    key += '\0';
    return key;
}

std::string GIfcEntity::typeName() const
{
    if (isKept())
        return *m_keptType;
    return readEngineText([this](char *buffer, int capacity) {
        return IfcEntity_GetTypeN(m_handle, buffer, capacity);
    });
}

std::shared_ptr<GIfcAttribute> GIfcEntity::attribute(const char *name) const
{
    return adoptHandle<GIfcAttribute>(IfcEntity_GetAttributeByName(m_handle, name));
}

std::string GIfcEntity::attributeText(const char *name) const
{
    const GIfcAttribute value(IfcEntity_GetAttributeByName(m_handle, name));
    return value.asText();
}

std::vector<std::shared_ptr<GIfcEntity>> GIfcEntity::listObjects(const char *name,
                                                                 GIfcObjectPool *pool) const
{
    const auto list = attribute(name)->asList();
    const int total = list ? list->count() : 0;
    std::vector<std::shared_ptr<GIfcEntity>> objects;
    // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
    objects.reserve(static_cast<size_t>(std::max(total, 0)));
    for (int i = 0; i < total; ++i)
        objects.push_back(list->item(i)->asObject(pool));
    return objects;
}

double GIfcEntity::attributeReal(const char *name) const
{
    const GIfcAttribute value(IfcEntity_GetAttributeByName(m_handle, name));
    return value.real();
}

void GIfcEntity::dispose()
{
    // Forgotten so that the next instanceId() asks the engine again instead of giving the number
    // of a closed entity.
    m_instanceId = kIdUnread;
    GIfcDispose::dispose();
}

std::string GIfcEntity::displayName() const
{
    std::string text = IntakerText::replaceAll(typeName(), "Ifc", "");
    // Goes before the spacing step, so "IfcBuildingElementProxy" becomes "BuildingProxy" and then
    // "Building Proxy".
    text = IntakerText::replaceAll(text, "Element", "");
    return IntakerText::spaceBeforeCapitals(text);
}

const GIfcTypeNode &GIfcEntity::node()
{
    static const GIfcTypeNode made{20000, "IfcEntity", nullptr, nullptr};
    return made;
}
