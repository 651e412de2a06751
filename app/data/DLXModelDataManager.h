// The open project's model data for the 3D view: which model-file floors are loaded, the EDOs
// and sliced EDOs in memory with their decoded bodies, and the building transforms. EDOs are
// loaded floor by floor from the revisions' geometry chunk files, each stored body decoded once.
#pragma once

#include "DLXChunkBodyReader.h"
#include "DLXDecodedBody.h"
#include "DLXEdoData.h"
#include "TVQModel.h"
#include "TVQTable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <CRefPtr.h>
#include <CReferenced.h>
#include <PointerTable.h>

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

class DLXEdoData;
class DLXProgressBar;
class DLXSlicedEdoData;
class IDataReader;

class DLXModelDataManager
{
public:
    DLXModelDataManager(const QString &geoFolderPath, const TVQModel &model);
    ~DLXModelDataManager();
    DLXModelDataManager(const DLXModelDataManager &) = delete;
    DLXModelDataManager &operator=(const DLXModelDataManager &) = delete;

    // The model data manager of the open project, or null. A manager that dies while current
    // leaves none current.
    static DLXModelDataManager *current();
    static void setCurrent(DLXModelDataManager *manager);

    // Loads the model-file floors of these floors that are not loaded yet: of one revision's
    // chunk, or of every revision when chunkId is 0.
    void loadFloors(const QList<quint64> &floorIds, quint64 chunkId = 0);
    // Loads the model-file floors of the records, in a window of its own without one; an empty
    // list returns at once.
    void loadModelFileFloors(const QList<TVQRecord> &records, DLXProgressBar *progress);
    // Loads for the new revision the floors that were loaded for the old one.
    void switchRevision(quint64 oldRevisionId, quint64 newRevisionId);
    // Drops a revision's file and its EDOs in memory; reports the ids of its EDOs and of the
    // sliced EDOs cut from them, whose records the caller deletes.
    void removeChunk(quint64 chunkId, QList<quint64> *edoIds, QList<quint64> *slicedEdoIds);
    // Drops a revision whose records are gone already: its file and the EDOs in memory that the
    // caller gathered from those records before they went.
    void dropRemovedChunk(quint64 chunkId, const QList<quint64> &edoIds);
    // Loads the EDOs of one floor and chunk that are not in memory yet.
    void loadFloorChunk(quint64 floorId, quint64 chunkId, DLXProgressBar *progress);

    DLXEdoData *edo(quint64 edoId) const;
    const QSet<quint64> &floorEdoIds(quint64 floorId) const;
    void removeFloorEdo(quint64 floorId, quint64 edoId);
    void slicedEdos(quint64 edoId, QList<quint64> *slicedEdoIds);
    DLXSlicedEdoData *slicedEdo(quint64 slicedEdoId) const;
    void removeSlicedEdo(quint64 slicedEdoId);

    DLXMatrix buildingTransform(quint64 buildingId);
    void loadBuildingTransform(quint64 buildingId);
    void setBuildingTransform(quint64 buildingId, const DLXMatrix &transform);
    DLXMatrix floorTransform(quint64 floorId);

    // The render meshes of the geometry in memory, one per geometry object, which the 3D view
    // makes and reads; they go with the project's model data.
    using MeshCache = std::unordered_map<const vmk::CGeometry *, vmk::CRefPtr<vmk::CReferenced>>;
    MeshCache &meshCache() { return m_meshCache; }
    // The edge-line meshes, kept apart from the solid ones under the same geometry keys.
    MeshCache &edgeMeshCache() { return m_edgeMeshCache; }

    void registerRevision(quint64 chunkId);
    bool isRevisionPresent(quint64 chunkId) const { return m_presentRevisions.contains(chunkId); }
    // The stored bodies decoded so far, over all chunks.
    int decodedBodyCount() const;

    // Checks the layout of every revision's chunk file that is there, and that the body
    // records of its EDOs and the bodies they place lie in it, without decoding the bodies.
    // Answers the chunks found damaged that were not known so.
    QList<quint64> checkChunkFiles();
    // The chunks whose file could not be read whole, by the check or by a load: a file cut
    // short, overwritten or holding bytes that are no body. What such a file does hold loads;
    // the file itself is never rewritten. A load that finds a chunk damaged tells
    // DLXProjectDamage once it has ended. A missing file is no damage.
    const QSet<quint64> &damagedChunks() const { return m_damagedChunks; }
    // The name of the model file of the revision, as the user knows it: the model file's name,
    // else the revision's file name, else the revision id.
    QString modelFileName(quint64 chunkId) const;

private:
    void scanGeoFolder();
    QString chunkFilePath(quint64 chunkId) const;
    qint64 bodyPoolOffset(quint64 chunkId) const;
    using FloorChunk = std::pair<quint64, quint64>; // floor id, chunk id
    std::map<FloorChunk, QList<TVQRecord>>
    edoRecordsByFloorChunk(const std::set<FloorChunk> &wanted) const;
    // Loads the model-file floors of the records, telling the window which one it is at.
    void loadRecords(const QList<TVQRecord> &records, DLXProgressBar &progress);
    void loadFloorChunkEdos(const FloorChunk &floorChunk, const QList<TVQRecord> &records,
                            DLXProgressBar *progress);
    void loadEdo(const TVQRecord &record, IDataReader *reader, qint64 poolOffset,
                 std::vector<DLXEdoData *> &newEdos);
    void readEdoBodies(DLXEdoData &edo, IDataReader &reader, qint64 poolOffset);
    void noteDamagedChunk(quint64 chunkId);
    // Tells DLXProjectDamage of the chunks found damaged since the last time.
    void reportDamagedChunks();

    TVQTable m_edoTable;
    TVQTable m_slicedEdoTable;
    TVQTable m_modelFileFloorTable;
    TVQTable m_revisionTable;
    TVQTable m_modelFileTable;
    TVQTable m_buildingTable;
    TVQTable m_floorTable;
    QString m_geoFolderPath;
    QHash<quint64, QSet<quint64>> m_floorEdos;
    QSet<quint64> m_presentRevisions;
    QSet<quint64> m_loadedModelFileFloors;
    std::unordered_map<quint64, DLXChunkBodies> m_bodyCache;
    QSet<quint64> m_damagedChunks;
    QList<quint64> m_unreportedDamage;
    // Looked up once per element mesh by the view's look commands.
    vmk::IdPointerTable<std::unique_ptr<DLXEdoData>> m_edos;
    vmk::IdPointerTable<std::unique_ptr<DLXSlicedEdoData>> m_slicedEdos;
    QHash<quint64, DLXMatrix> m_buildingTransforms;
    MeshCache m_meshCache;
    MeshCache m_edgeMeshCache;
};
