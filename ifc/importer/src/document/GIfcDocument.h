// The importer's picture of one IFC file: header, authoring application, every object that a
// relationship names (by instance number), the spatial tree, type objects, property sets,
// groups and the elements' geometry.
#pragma once

#include "engine/GIfcBlob.h"

class GIfcBlobStore;
#include "objects/GIfcObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class GIfcEntities;

class GIfcDocument : public GIfcObject
{
    GIFC_DECLARE_NODE
public:
    // Takes over the engine document handle.
    using GIfcObject::GIfcObject;
    ~GIfcDocument() override;

    // The load steps, run in this order.
    void readHeader();
    void readApplication();
    void readRelationships();
    void readTypes();
    void readPropertySets();
    void readMaterials();
    void readGroups();
    // Takes the elements' geometry from the engine's enumeration.
    void readGeometry();
    // After the load steps: keeps what a conversion reads of every object and lets the engine's
    // document go (the importer then holds no engine handle). A conversion lets each element's
    // blob go as soon as the package has copied it, so a kept document is converted once.
    void keepAndRelease() override;

    std::shared_ptr<GIfcEntities> findEntities(const char *typeName) const;
    void addObject(const std::shared_ptr<GIfcObject> &object);
    std::shared_ptr<GIfcObject> objectById(int32_t instanceId) const;
    const std::map<int32_t, std::shared_ptr<GIfcObject>> &objects() const { return m_objects; }

    const std::string &fileDescription() const { return m_fileDescription; }
    const std::string &fileName() const { return m_fileName; }
    const std::string &originatingSystem() const { return m_originatingSystem; }
    const std::string &schemaIdentifiers() const { return m_schemaIdentifiers; }
    const std::string &applicationVersion() const { return m_applicationVersion; }
    const std::string &applicationFullName() const { return m_applicationFullName; }
    const std::string &applicationIdentifier() const { return m_applicationIdentifier; }
    const std::vector<std::string> &groupNames() const { return m_groupNames; }
    // Metres per length unit of the project, read on first use.
    double metresPerLengthUnit() const;
    const std::map<int32_t, std::shared_ptr<const GIfcBlob>> &sharedGeometry() const
    {
        return m_sharedGeometry;
    }

    // Engine callbacks of the geometry enumeration; bytesOrKey is a shared shape's key when size
    // is 0.
    void onSharedGeometry(int32_t key, const uint8_t *bytes, int32_t size);
    void onObjectGeometry(int32_t instanceId, intptr_t bytesOrKey, int32_t size,
                          const double *bounds, const double *matrix);

private:
    std::string headerValue(const char *entity, const char *key) const;
    std::shared_ptr<const GIfcBlob> storedBlob(const uint8_t *bytes, int32_t size);
    // The document's one object for the entity, taking over its reference (given back when the
    // object exists already). Null for an entity that is not an object.
    std::shared_ptr<GIfcObject> intern(StepweaveHandle entity);
    // The document's object of that number, null when none.
    const std::shared_ptr<GIfcObject> *findObject(int32_t instanceId) const;
    void forEachEntity(const char *typeName, const std::function<void(GIfcEntity &)> &fn) const;
    // Aggregation or containment: the related objects become children of the relating one.
    void readNesting(const char *relationType, const char *relatingName,
                     const char *relatedListName);
    // False when parent lies below child already, which would close a loop, or when parent
    // lies deeper than any real file nests.
    static bool canNest(const GIfcObject &parent, const GIfcObject &child);

    std::string m_fileDescription;
    std::string m_fileName;
    std::string m_originatingSystem;
    std::string m_schemaIdentifiers;
    std::string m_applicationVersion;
    std::string m_applicationFullName;
    std::string m_applicationIdentifier;
    std::vector<std::string> m_groupNames;
    std::map<int32_t, std::shared_ptr<GIfcObject>> m_objects;
    // Hashed look-up of m_objects' entries: relations name objects many times over.
    std::unordered_map<int32_t, const std::shared_ptr<GIfcObject> *> m_objectIndex;
    std::map<int32_t, std::shared_ptr<const GIfcBlob>> m_sharedGeometry;
    // Made with the first blob.
    std::shared_ptr<GIfcBlobStore> m_blobs;
    mutable std::optional<double> m_metresPerLengthUnit;
};
