#pragma once

#include "Catalogue.h"
#include "Entities.h"
#include "RawFile.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vmk {
class CGeoRecognize;
}

namespace ikat {

class BodyIntakeQueue;

// A body's bytes in the geometry data file and the matrix it was stored with.
struct StoredBody
{
    uint64_t offset = 0;
    int32_t length = 0;
    Matrix4 matrix{};
};

// The rebar geometry of one source file: records {int32 length, bytes}.
struct RebarGeoFile
{
    RawFile file;
    int64_t size = 0;
    std::string path;
};

using ExtensionData = std::map<uint64_t, std::map<std::u16string, std::u16string>>;

// A model package in memory: its entities, catalogue, geometry and temporary files. Nothing
// of it outlives its destruction on disk.
class Model : public Entity
{
public:
    static constexpr EntityKind Kind = EntityKind::Model;

    Model();
    ~Model() override;

    // Fills the catalogue and makes the geometry data file and the temporary folder.
    bool initialize();

    template<class T>
    T *create();

    bool storeBody(uint64_t bodyId, const Matrix4 &matrix, const uint8_t *data, int32_t length);
    // The offset of the new record, -1 on failure (the last error is set).
    int64_t appendRebarGeometry(const SourceFile *sourceFile, const uint8_t *data, uint32_t length);
    uint64_t textureId(const std::u16string &path);
    // The queue of blobs whose same-body intake runs beside the caller, made at first use.
    BodyIntakeQueue &bodyIntake();
    // Takes in the queued blobs: every call that reads or adds stored bodies or instances settles
    // first, so that they come out in the order of the calls. False once a queued body could not
    // be stored: the model then lacks it.
    bool settleGeometry();
    // The system's error (errno) of the first body the intake could not store; 0 when unknown.
    int geometryFailureReason() const;

    std::vector<std::unique_ptr<FloorGroup>> floorGroups;
    std::vector<std::unique_ptr<Floor>> floors;
    std::vector<std::unique_ptr<Element>> elements;
    std::vector<std::unique_ptr<EDO>> edos;
    std::vector<std::unique_ptr<Cost>> costs;
    std::vector<std::unique_ptr<Bar>> bars;
    std::vector<std::unique_ptr<SourceFile>> sourceFiles;

    ExtensionData extensionData;
    Catalogue catalogue;
    PropertyLabels propertyLabels;

    // Remembers every analysed body for the model's life, so equal bodies are stored once.
    std::unique_ptr<vmk::CGeoRecognize> recognizer;
    int64_t nextBodyId = 1;
    RawFile geometryData;
    std::string geometryDataPath;
    int64_t geometryDataSize = 0;
    std::map<uint64_t, RebarGeoFile> rebarGeoFiles; // by source file id
    std::string tempFolder;
    std::unordered_map<uint64_t, StoredBody> storedBodies;
    std::map<std::u16string, uint64_t> textures;

private:
    template<class T>
    std::vector<std::unique_ptr<T>> &listOf();

    std::unique_ptr<BodyIntakeQueue> m_bodyIntake;
};

template<class T>
T *Model::create()
{
    auto entity = std::make_unique<T>();
    entity->model = this;
    T *raw = entity.get();
    listOf<T>().push_back(std::move(entity));
    return raw;
}

} // namespace ikat
