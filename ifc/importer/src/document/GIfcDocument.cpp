#include "document/GIfcDocument.h"

#include "document/GIfcBlobStore.h"
#include "document/GIfcObjectPool.h"
#include "document/IntakerLengthUnit.h"
#include "engine/EngineText.h"
#include "engine/GIfcEntities.h"
#include "engine/GIfcList.h"
#include "engine/GIfcValueHandle.h"
#include "objects/GIfcClasses.h"
#include "objects/GIfcTypeObject.h"
#include "objects/GIfcTypeRegistry.h"
#include "properties/GIfcPropertySetDefinition.h"

#include <algorithm>

GIFC_DEFINE_NODE(IfcDocument, 20006, GIfcObject)

namespace {

// The entity an attribute refers to, with one reference for the caller; null otherwise.
StepweaveHandle referencedEntity(const GIfcEntity &owner, const char *attributeName)
{
    const GIfcAttribute value(IfcEntity_GetAttributeByName(owner.handle(), attributeName));
    return IfcAttribute_AsEntity(value.handle());
}

// Calls fn with each entity of a list attribute; fn takes over the reference.
void forEachListed(const GIfcEntity &owner, const char *listName,
                   const std::function<void(StepweaveHandle)> &fn)
{
    const GIfcAttribute value(IfcEntity_GetAttributeByName(owner.handle(), listName));
    const GIfcList list(IfcAttribute_AsList(value.handle()));
    const int total = list.count();
    for (int i = 0; i < total; ++i) {
        const GIfcListItem item(IfcList_GetItemByIndex(list.handle(), i));
        if (StepweaveHandle entity = IfcAttribute_AsEntity(item.handle()))
            fn(entity);
    }
}

void onObjectGeometryCall(int instanceId, StepweaveHandle, int, int, const void *bytesOrKey,
                          int size, const double *bounds, const double *matrix, void *user)
{
    static_cast<GIfcDocument *>(user)->onObjectGeometry(
        instanceId, reinterpret_cast<intptr_t>(bytesOrKey), size, bounds, matrix);
}

void onSharedGeometryCall(int key, const void *bytes, int size, const double *, void *user)
{
    static_cast<GIfcDocument *>(user)->onSharedGeometry(key, static_cast<const uint8_t *>(bytes),
                                                        size);
}

} // namespace

GIfcDocument::~GIfcDocument()
{
    m_sharedGeometry.clear();
    // Children lists may form loops in a malformed file; emptying them lets every object go.
    for (auto &entry : m_objects)
        entry.second->clearChildren();
    m_objectIndex.clear();
    m_objects.clear();
    clearChildren();
}

std::string GIfcDocument::headerValue(const char *entity, const char *key) const
{
    return readEngineText([&](char *buffer, int capacity) {
        return IfcDocument_GetHeaderParameterN(m_handle, entity, key, buffer, capacity);
    });
}

void GIfcDocument::readHeader()
{
    m_fileDescription = headerValue("FILE_DESCRIPTION", "description");
    m_fileName = headerValue("FILE_NAME", "name");
    m_originatingSystem = headerValue("FILE_NAME", "originating_system");
    m_schemaIdentifiers = headerValue("FILE_SCHEMA", "schema_identifiers");
}

void GIfcDocument::readApplication()
{
    const auto applications = findEntities("IfcApplication");
    if (applications->count() != 1)
        return;
    const auto application = applications->at(0);
    if (!application)
        return;
    m_applicationVersion = application->attributeText("Version");
    m_applicationFullName = application->attributeText("ApplicationFullName");
    m_applicationIdentifier = application->attributeText("ApplicationIdentifier");
}

double GIfcDocument::metresPerLengthUnit() const
{
    if (!m_metresPerLengthUnit)
        m_metresPerLengthUnit = IntakerLengthUnit::metresPerUnit(*this);
    return *m_metresPerLengthUnit;
}

void GIfcDocument::keepAndRelease()
{
    if (isKept())
        return;
    metresPerLengthUnit();
    for (const auto &entry : m_objects)
        entry.second->keepAndRelease();
    GIfcObject::keepAndRelease();
}

std::shared_ptr<GIfcEntities> GIfcDocument::findEntities(const char *typeName) const
{
    return adoptHandle<GIfcEntities>(IfcDocument_FindEntities(m_handle, typeName));
}

void GIfcDocument::addObject(const std::shared_ptr<GIfcObject> &object)
{
    const auto added = m_objects.emplace(object->instanceId(), object);
    if (added.second)
        m_objectIndex.emplace(added.first->first, &added.first->second);
}

const std::shared_ptr<GIfcObject> *GIfcDocument::findObject(int32_t instanceId) const
{
    const auto found = m_objectIndex.find(instanceId);
    return found == m_objectIndex.end() ? nullptr : found->second;
}

std::shared_ptr<GIfcObject> GIfcDocument::objectById(int32_t instanceId) const
{
    const std::shared_ptr<GIfcObject> *found = findObject(instanceId);
    return found ? *found : nullptr;
}

std::shared_ptr<GIfcObject> GIfcDocument::intern(StepweaveHandle entity)
{
    if (!entity)
        return nullptr;
    // Known numbers are looked up before any object is made for the end.
    if (const std::shared_ptr<GIfcObject> *found = findObject(IfcEntity_GetId(entity))) {
        Stepweave_CloseHandle(entity);
        return *found;
    }
    auto object = ifcCast<GIfcObject>(GIfcTypeRegistry::objectFromHandle(entity));
    if (object)
        addObject(object);
    return object;
}

void GIfcDocument::forEachEntity(const char *typeName,
                                 const std::function<void(GIfcEntity &)> &fn) const
{
    const GIfcEntities list(IfcDocument_FindEntities(m_handle, typeName));
    const int total = list.count();
    for (int i = 0; i < total; ++i) {
        GIfcEntity entity(IfcEntities_GetEntityByIndex(list.handle(), i));
        fn(entity);
    }
}

bool GIfcDocument::canNest(const GIfcObject &parent, const GIfcObject &child)
{
    if (&parent == &child)
        return false;
    int steps = 0;
    for (auto walk = parent.parent(); walk; walk = walk->parent()) {
        if (walk.get() == &child || ++steps > kMaxNesting)
            return false;
    }
    return true;
}

void GIfcDocument::readNesting(const char *relationType, const char *relatingName,
                               const char *relatedListName)
{
    forEachEntity(relationType, [&](GIfcEntity &relation) {
        const auto relating = intern(referencedEntity(relation, relatingName));
        if (!relating)
            return;
        forEachListed(relation, relatedListName, [&](StepweaveHandle entity) {
            const auto related = intern(entity);
            if (!related || !canNest(*relating, *related))
                return;
            relating->addChild(related);
            related->setParent(relating);
        });
    });
}

void GIfcDocument::readRelationships()
{
    readNesting("IfcRelAggregates", "RelatingObject", "RelatedObjects");
    readNesting("IfcRelContainedInSpatialStructure", "RelatingStructure", "RelatedElements");
    forEachEntity("IfcProject", [&](GIfcEntity &project) {
        if (const auto object = objectById(project.instanceId()))
            addChild(object);
    });
}

void GIfcDocument::readTypes()
{
    forEachEntity("IfcRelDefinesByType", [&](GIfcEntity &relation) {
        const auto typeObject = ifcCast<GIfcTypeObject>(
            GIfcTypeRegistry::objectFromHandle(referencedEntity(relation, "RelatingType")));
        forEachListed(relation, "RelatedObjects", [&](StepweaveHandle entity) {
            if (const auto object = intern(entity))
                object->setTypeObject(typeObject);
        });
    });
}

void GIfcDocument::readPropertySets()
{
    // A definition named by several relations is one object, and so is a property listed by
    // several sets: what they read once serves every object they define. Kept at once, equal
    // sets and members are one object too, through the geometry enumeration (the load's peak)
    // and the conversion.
    GIfcObjectPool pool;
    forEachEntity("IfcRelDefinesByProperties", [&](GIfcEntity &relation) {
        // Without a definition (unset, or of a kind without a class) the objects are taken in
        // all the same, with an empty entry that every lookup passes over.
        auto definition = ifcCast<GIfcPropertySetDefinition>(
            pool.adopt(referencedEntity(relation, "RelatingPropertyDefinition")));
        // A definition an earlier relation named is the pool's kept one already.
        if (definition && !definition->isKept()) {
            definition->setMemberPool(&pool);
            definition->keepAndRelease();
            definition =
                std::static_pointer_cast<GIfcPropertySetDefinition>(pool.shared(definition));
        }
        forEachListed(relation, "RelatedObjects", [&](StepweaveHandle entity) {
            if (const auto object = intern(entity))
                object->addPropertySet(definition);
        });
    });
}

void GIfcDocument::readMaterials()
{
    // Material associations are not carried into the package.
}

void GIfcDocument::readGroups()
{
    forEachEntity("IfcRelAssignsToGroup", [&](GIfcEntity &relation) {
        const auto group = ifcCast<GIfcGroup>(
            GIfcTypeRegistry::objectFromHandle(referencedEntity(relation, "RelatingGroup")));
        if (group)
            m_groupNames.push_back(group->name());
        forEachListed(relation, "RelatedObjects", [&](StepweaveHandle entity) {
            if (const auto object = intern(entity))
                object->setGroup(group);
        });
    });
}

void GIfcDocument::readGeometry()
{
    // The relations are read: the enumeration, the load's peak, follows.
    for (const auto &entry : m_objects)
        entry.second->fitLists();
    EnumIfcObjects4(m_handle, &onObjectGeometryCall, &onSharedGeometryCall, this);
}

std::shared_ptr<const GIfcBlob> GIfcDocument::storedBlob(const uint8_t *bytes, int32_t size)
{
    if (!m_blobs)
        m_blobs = std::make_shared<GIfcBlobStore>();
    return m_blobs->add(bytes, size);
}

void GIfcDocument::onSharedGeometry(int32_t key, const uint8_t *bytes, int32_t size)
{
    if (size <= 0 || !bytes || m_sharedGeometry.count(key))
        return;
    m_sharedGeometry.emplace(key, storedBlob(bytes, size));
}

void GIfcDocument::onObjectGeometry(int32_t instanceId, intptr_t bytesOrKey, int32_t size,
                                    const double *bounds, const double *matrix)
{
    const auto object = objectById(instanceId);
    if (size < 0 || !isA<GIfcElement>(object.get()))
        return;
    GIfcGeometry geometry;
    if (matrix)
        std::copy(matrix, matrix + 16, geometry.matrix);
    if (bounds)
        std::copy(bounds, bounds + 6, geometry.bounds);
    if (size > 0) {
        if (!bytesOrKey)
            return;
        const auto *bytes = reinterpret_cast<const uint8_t *>(bytesOrKey);
        geometry.blob = storedBlob(bytes, size);
    } else {
        const auto shared = m_sharedGeometry.find(static_cast<int32_t>(bytesOrKey));
        if (shared == m_sharedGeometry.end())
            return;
        geometry.blob = shared->second;
    }
    static_cast<GIfcElement &>(*object).setGeometry(geometry);
}
