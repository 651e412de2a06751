// Decides which element meshes of the 3D view show: by the loaded floors and their element
// types, for the chunks of the model files whose rows asked for them or for any chunk (loader
// mode 0), or the loaded model files and their elements (loader mode 1), by the element-set
// mode, by the display flags and by each body's own show flags. Model files that share a floor
// are shown and hidden apart. The view runs it over the scene; the viewer manager fills it.
#pragma once

#include <CNodeVisitor.h>

#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>

class DLXEdoData;
class DLXModelDataManager;
class DLXSWBatchNode;
class DLXSlicedEdoData;

class DLXBasicVisibleFilter : public vmk::CNodeVisitor
{
public:
    enum Flag { SolidMeshes = 1, LineMeshes = 2, Textures = 4 };
    enum LoaderMode { ByFloorElementType = 0, ByModelFileElement = 1 };

    DLXBasicVisibleFilter();

    void Visit(vmk::CVisualNode &node) override;
    // By the element-set mode: 0 EDO bodies without slices, 1 slices instead of the bodies
    // they were cut from, 2 both, 3 the element set's members without bodies that have slices.
    virtual bool isVisibleByMode(quint64 id, int bodyKind) const;

    void setModelDataManager(DLXModelDataManager *data);
    int loaderMode() const { return m_loaderMode; }
    void setLoaderMode(int mode);
    int flags() const { return m_flags; }
    void setFlags(int flags);
    int elementSetMode() const { return m_elementSetMode; }
    void setElementSetMode(int mode);
    // Open to changes, so any element may show otherwise after it was asked for.
    QSet<quint64> &elementSet();

    // The element types of a floor shown for the EDOs of one chunk (a model file's revision),
    // or of every chunk. Taking them from a chunk takes them from that chunk only; taking them
    // from every chunk takes them from all.
    static constexpr quint64 kAnyChunk = 0;
    void addFloorElementTypes(const QHash<quint64, QVector<quint64>> &floorTypes,
                              quint64 chunkId = kAnyChunk);
    void removeFloors(const QVector<quint64> &floorIds, quint64 chunkId = kAnyChunk);
    void removeFloorElementTypes(quint64 floorId, const QVector<quint64> &elementTypeIds,
                                 quint64 chunkId = kAnyChunk);
    void addModelFileElements(const QHash<quint64, quint64> &floorModelFiles,
                              const QHash<quint64, QVector<quint64>> &modelFileElements);
    // Takes the floors from one model file, or from every model file when modelFileId is 0.
    void removeModelFileFloors(const QVector<quint64> &floorIds, quint64 modelFileId = 0);
    void removeModelFileElements(quint64 modelFileId, const QVector<quint64> &elementIds);
    void clearFloorElementTypes();
    void clearModelFiles();

    // The element types loaded or unloaded on some floor since the filter last ran over the
    // whole scene or over these types' nodes, when nothing else of it changed: only their
    // nodes may show otherwise now. Null when any node may.
    const QSet<quint64> *changedTypes() const { return m_allChanged ? nullptr : &m_changedTypes; }
    // The filter ran over every node that changedTypes named (all of them when null).
    void markApplied();

    // The element types shown on each floor, for any chunk.
    QHash<quint64, QSet<quint64>> floorElementTypes() const;
    const QHash<quint64, QSet<quint64>> &modelFileElements() const { return m_modelFileElements; }
    // The loaded floor ids by the loader mode (none in another mode).
    QList<quint64> loadedKeys() const;
    QList<quint64> loadedModelFileIds() const { return m_modelFileElements.keys(); }

    bool matchesEdo(const DLXEdoData &edo) const;
    bool matchesSlicedEdo(const DLXSlicedEdoData &sliced) const;
    // What the filter would decide for a mesh under a body node, an element's or a piece's.
    bool isNodeVisible(const vmk::CSceneNode *mesh) const;

private:
    // The EDO whose floor and type decide: the EDO itself, or its parent EDO.
    DLXEdoData *deciding(DLXEdoData *edo) const;
    // A piece passes by the floor and type of the element it was cut from (loader mode 0 only)
    // and by the element-set mode.
    bool slicePasses(const DLXSlicedEdoData &sliced, quint64 id, int bodyKind) const;
    // batch: the mesh as a batch node, or null for another node.
    bool meshVisible(const DLXSWBatchNode *batch, bool pass, bool showSolid, bool showLines) const;
    bool showsType(quint64 floorId, quint64 elementTypeId, quint64 chunkId) const;
    // Takes the types of the floor from one chunk; a type shown for any chunk stays shown for
    // the other chunks of the floor's EDOs in memory.
    void removeChunk(QHash<quint64, QSet<quint64>> &types, quint64 floorId,
                     const QVector<quint64> &typeIds, quint64 chunkId) const;
    QSet<quint64> chunksInMemory(quint64 floorId) const;

    int m_loaderMode = ByFloorElementType;
    // Floor -> element type -> the chunks it shows for (kAnyChunk: all).
    QHash<quint64, QHash<quint64, QSet<quint64>>> m_floorElementTypes;
    QHash<quint64, QSet<quint64>> m_floorModelFiles;
    QHash<quint64, QSet<quint64>> m_modelFileElements;
    QSet<quint64> m_elementSet;
    DLXModelDataManager *m_data = nullptr;
    int m_flags = SolidMeshes | LineMeshes | Textures;
    int m_elementSetMode = 0;
    QSet<quint64> m_changedTypes;
    bool m_allChanged = true;
};
