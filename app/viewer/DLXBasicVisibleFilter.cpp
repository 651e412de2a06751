/*
 * Keeps tables of what is loaded and applies them to the scene nodes. The add, remove and set
 * methods change the tables and note how far the change reaches: single element types in
 * m_changedTypes, or everything through m_allChanged. Visit then finds the data behind a node's
 * tag id, combines the loader mode test with the element-set test and the show flags, and sets the
 * node's visibility. isNodeVisible answers for one mesh without touching it. After a run over the
 * affected nodes, markApplied starts the change notes afresh.
 */
#include "DLXBasicVisibleFilter.h"

#include "DLXEdoData.h"
#include "DLXModelDataManager.h"
#include "DLXSWBatchNode.h"
#include "DLXSWNode.h"
#include "DLXSlicedEdoData.h"

#include <CVisualNode.h>

#include <optional>

DLXBasicVisibleFilter::DLXBasicVisibleFilter()
    : vmk::CNodeVisitor(eTraverseAll)
{}

// This and the setters below mark everything as changed even when given the value already held, so
// changedTypes answers null until the next markApplied.
void DLXBasicVisibleFilter::setModelDataManager(DLXModelDataManager *data)
{
    m_data = data;
    m_allChanged = true;
}

void DLXBasicVisibleFilter::setLoaderMode(int mode)
{
    m_loaderMode = mode;
    m_allChanged = true;
}

void DLXBasicVisibleFilter::setFlags(int flags)
{
    m_flags = flags;
    m_allChanged = true;
}

void DLXBasicVisibleFilter::setElementSetMode(int mode)
{
    m_elementSetMode = mode;
    m_allChanged = true;
}

QSet<quint64> &DLXBasicVisibleFilter::elementSet()
{
    m_allChanged = true;
    return m_elementSet;
}

void DLXBasicVisibleFilter::clearFloorElementTypes()
{
    m_floorElementTypes.clear();
    m_allChanged = true;
}

// In mode 3 the id must be in the element set, so it matters which id the caller passes: for an
// element with a parent, Visit passes the parent's. Modes without a case of their own behave like
// mode 0.
bool DLXBasicVisibleFilter::isVisibleByMode(quint64 id, int bodyKind) const
{
    switch (m_elementSetMode) {
    case 1:
        return bodyKind != DLXSWNode::SlicedEdoBody;
    case 2:
        return true;
    case 3:
        return m_elementSet.contains(id) && bodyKind != DLXSWNode::SlicedEdoBody;
    default:
        return bodyKind != DLXSWNode::SlicedBody;
    }
}

// Only one step up is taken; a parent's own parent is not looked at. The result is null when the
// parent id finds no EDO, and callers then treat the element as hidden.
DLXEdoData *DLXBasicVisibleFilter::deciding(DLXEdoData *edo) const
{
    const quint64 parent = edo->parentId();
    return parent ? m_data->edo(parent) : edo;
}

// If floor 5 holds type 12 for chunk 3 only, an EDO of chunk 3 shows and one of chunk 4 does not;
// if it holds the type for kAnyChunk, both show. A floor or type without an entry shows nothing.
bool DLXBasicVisibleFilter::showsType(quint64 floorId, quint64 elementTypeId,
                                      quint64 chunkId) const
{
    const auto types = m_floorElementTypes.constFind(floorId);
    if (types == m_floorElementTypes.constEnd())
        return false;
    const auto chunks = types->constFind(elementTypeId);
    return chunks != types->constEnd() &&
           (chunks->contains(chunkId) || chunks->contains(kAnyChunk));
}

bool DLXBasicVisibleFilter::matchesEdo(const DLXEdoData &edo) const
{
    if (m_loaderMode == ByFloorElementType)
        return showsType(edo.floorId(), edo.elementTypeId(), edo.chunkId());
    if (m_loaderMode == ByModelFileElement) {
        const auto files = m_floorModelFiles.constFind(edo.floorId());
        if (files == m_floorModelFiles.constEnd())
            return false;
        // One file is enough, but it has to be listed for the EDO's floor and itself list the
        // element. Dropping either entry hides the element unless another file of the floor still
        // has it.
        for (const quint64 file : *files) {
            const auto elements = m_modelFileElements.constFind(file);
            if (elements != m_modelFileElements.constEnd() && elements->contains(edo.elementId()))
                return true;
        }
    }
    return false;
}

bool DLXBasicVisibleFilter::matchesSlicedEdo(const DLXSlicedEdoData &sliced) const
{
    return m_loaderMode == ByFloorElementType &&
           showsType(sliced.floorId(), sliced.elementTypeId(), sliced.chunkId());
}

// The display flags and the body's show flags restrict only solid and line batches; any other mesh
// follows pass alone.
bool DLXBasicVisibleFilter::meshVisible(const DLXSWBatchNode *batch, bool pass, bool showSolid,
                                        bool showLines) const
{
    if (batch && batch->kind() == DLXSWBatchNode::Solid)
        return pass && showSolid && (m_flags & SolidMeshes);
    if (batch && batch->kind() == DLXSWBatchNode::Lines)
        return pass && showLines && (m_flags & LineMeshes);
    return pass;
}

bool DLXBasicVisibleFilter::slicePasses(const DLXSlicedEdoData &sliced, quint64 id,
                                        int bodyKind) const
{
    return matchesSlicedEdo(sliced) && isVisibleByMode(id, bodyKind);
}

bool DLXBasicVisibleFilter::isNodeVisible(const vmk::CSceneNode *mesh) const
{
    if (!mesh || !m_data)
        return false;
    const auto *body = dynamic_cast<const DLXSWNode *>(mesh->GetParent());
    if (!body)
        return false;
    // The tag id is tried as an EDO first and as a slice only when no EDO has it.
    const quint64 id = mesh->Tag().GetObjID();
    const auto *batch = dynamic_cast<const DLXSWBatchNode *>(mesh);
    if (DLXEdoData *edo = m_data->edo(id)) {
        const DLXEdoData *owner = deciding(edo);
        if (!owner)
            return false;
        const bool byMode = body->kind() == DLXSWNode::SlicedBody
                                ? isVisibleByMode(id, body->kind())
                                : isVisibleByMode(owner->edoId(), body->kind());
        return meshVisible(batch, byMode && matchesEdo(*owner), body->showSolid(),
                           body->showLines());
    }
    // Pieces take temporary looks too: they show as the run over the scene shows them.
    if (const DLXSlicedEdoData *sliced = m_data->slicedEdo(id))
        return meshVisible(batch, slicePasses(*sliced, id, body->kind()), body->showSolid(),
                           body->showLines());
    return false;
}

// Without a data manager the walk ends here and nodes keep the visibility they had. Under a body
// only batch nodes are set; an element's node outside a body is set as a whole, without the
// display flags. Slices are looked up only under a body.
void DLXBasicVisibleFilter::Visit(vmk::CVisualNode &node)
{
    if (!m_data)
        return;
    const quint64 id = node.Tag().GetObjID();
    const auto *body = dynamic_cast<const DLXSWNode *>(node.GetParent());
    if (DLXEdoData *edo = m_data->edo(id)) {
        const DLXEdoData *owner = deciding(edo);
        if (body) {
            const bool pass =
                owner && matchesEdo(*owner) && isVisibleByMode(owner->edoId(), body->kind());
            if (const auto *batch = dynamic_cast<const DLXSWBatchNode *>(&node))
                node.SetVisible(meshVisible(batch, pass, body->showSolid(), body->showLines()));
        } else {
            node.SetVisible(owner && matchesEdo(*owner) && isVisibleByMode(owner->edoId(), 0));
        }
    } else if (const DLXSlicedEdoData *sliced = body ? m_data->slicedEdo(id) : nullptr) {
        const bool pass = slicePasses(*sliced, id, body->kind());
        if (const auto *batch = dynamic_cast<const DLXSWBatchNode *>(&node))
            node.SetVisible(meshVisible(batch, pass, body->showSolid(), body->showLines()));
    }
    vmk::CNodeVisitor::Visit(node);
}

// Leaves m_allChanged alone and notes just the types, so the next run can be limited to their
// nodes. A floor given with an empty type list still gets an entry and counts as loaded in
// loadedKeys.
void DLXBasicVisibleFilter::addFloorElementTypes(const QHash<quint64, QVector<quint64>> &floorTypes,
                                                 quint64 chunkId)
{
    for (auto it = floorTypes.constBegin(); it != floorTypes.constEnd(); ++it) {
        QHash<quint64, QSet<quint64>> &types = m_floorElementTypes[it.key()];
        for (const quint64 type : it.value()) {
            types[type].insert(chunkId);
            m_changedTypes.insert(type);
        }
    }
}

void DLXBasicVisibleFilter::addModelFileElements(
    const QHash<quint64, quint64> &floorModelFiles,
    const QHash<quint64, QVector<quint64>> &modelFileElements)
{
    m_allChanged = true;
    for (auto it = floorModelFiles.constBegin(); it != floorModelFiles.constEnd(); ++it)
        m_floorModelFiles[it.key()].insert(it.value());
    for (auto it = modelFileElements.constBegin(); it != modelFileElements.constEnd(); ++it) {
        QSet<quint64> &elements = m_modelFileElements[it.key()];
        for (const quint64 element : it.value())
            elements.insert(element);
    }
}

void DLXBasicVisibleFilter::removeFloors(const QVector<quint64> &floorIds, quint64 chunkId)
{
    m_allChanged = true;
    for (const quint64 floor : floorIds) {
        const auto types = m_floorElementTypes.find(floor);
        if (types == m_floorElementTypes.end())
            continue;
        // removeChunk erases types as it goes, so it is given a copy of the keys rather than the
        // hash being walked.
        if (chunkId != kAnyChunk)
            removeChunk(*types, floor, types->keys().toVector(), chunkId);
        if (chunkId == kAnyChunk || types->isEmpty())
            m_floorElementTypes.erase(types);
    }
}

// The floor keeps its entry even when its last type goes, unlike in removeFloors, so loadedKeys
// still names it.
void DLXBasicVisibleFilter::removeFloorElementTypes(quint64 floorId,
                                                    const QVector<quint64> &elementTypeIds,
                                                    quint64 chunkId)
{
    const auto types = m_floorElementTypes.find(floorId);
    if (types == m_floorElementTypes.end())
        return;
    if (chunkId == kAnyChunk) {
        for (const quint64 type : elementTypeIds)
            types->remove(type);
    } else {
        removeChunk(*types, floorId, elementTypeIds, chunkId);
    }
    for (const quint64 type : elementTypeIds)
        m_changedTypes.insert(type);
}

// Say a type is shown for kAnyChunk and the floor's EDOs in memory are of chunks 3 and 4. Taking
// chunk 3 replaces kAnyChunk with {3, 4} and then removes 3, leaving {4}. The replacement has to
// come first, since otherwise kAnyChunk would go on showing chunk 3. From then on, a chunk loaded
// later needs its own entry.
void DLXBasicVisibleFilter::removeChunk(QHash<quint64, QSet<quint64>> &types, quint64 floorId,
                                        const QVector<quint64> &typeIds, quint64 chunkId) const
{
    std::optional<QSet<quint64>> inMemory;
    for (const quint64 type : typeIds) {
        const auto chunks = types.find(type);
        if (chunks == types.end())
            continue;
        if (chunks->remove(kAnyChunk)) {
            // Collecting the chunks walks all the floor's EDOs, so it is done only when a type
            // needs it and at most once per call.
            if (!inMemory)
                inMemory = chunksInMemory(floorId);
            *chunks += *inMemory;
        }
        chunks->remove(chunkId);
        if (chunks->isEmpty())
            types.erase(chunks);
    }
}

QSet<quint64> DLXBasicVisibleFilter::chunksInMemory(quint64 floorId) const
{
    QSet<quint64> chunks;
    if (!m_data)
        return chunks;
    for (const quint64 edoId : m_data->floorEdoIds(floorId)) {
        if (const DLXEdoData *edo = m_data->edo(edoId))
            chunks.insert(edo->chunkId());
    }
    return chunks;
}

void DLXBasicVisibleFilter::removeModelFileFloors(const QVector<quint64> &floorIds,
                                                  quint64 modelFileId)
{
    m_allChanged = true;
    for (const quint64 floor : floorIds) {
        const auto files = m_floorModelFiles.find(floor);
        if (files == m_floorModelFiles.end())
            continue;
        if (modelFileId != 0) {
            files->remove(modelFileId);
        } else {
            // The file ids in this set lead to the element entries, so the set is emptied only
            // after those are gone.
            for (const quint64 file : qAsConst(*files))
                m_modelFileElements.remove(file);
            files->clear();
        }
        if (files->isEmpty())
            m_floorModelFiles.erase(files);
    }
    if (modelFileId != 0)
        m_modelFileElements.remove(modelFileId);
}

// The file's entry stays even when its last element is removed, so loadedModelFileIds still lists
// it until the file itself is taken away.
void DLXBasicVisibleFilter::removeModelFileElements(quint64 modelFileId,
                                                    const QVector<quint64> &elementIds)
{
    m_allChanged = true;
    const auto elements = m_modelFileElements.find(modelFileId);
    if (elements == m_modelFileElements.end())
        return;
    for (const quint64 element : elementIds)
        elements->remove(element);
}

void DLXBasicVisibleFilter::clearModelFiles()
{
    m_allChanged = true;
    m_floorModelFiles.clear();
    m_modelFileElements.clear();
}

// Call this only after the run: types noted but not yet applied would be forgotten, and their
// nodes would keep the old visibility.
void DLXBasicVisibleFilter::markApplied()
{
    m_changedTypes.clear();
    m_allChanged = false;
}

QHash<quint64, QSet<quint64>> DLXBasicVisibleFilter::floorElementTypes() const
{
    QHash<quint64, QSet<quint64>> shown;
    for (auto floor = m_floorElementTypes.constBegin(); floor != m_floorElementTypes.constEnd();
         ++floor) {
        // The entry is made before its types are copied, so a loaded floor without types appears
        // with an empty set.
        QSet<quint64> &types = shown[floor.key()];
        for (auto type = floor->constBegin(); type != floor->constEnd(); ++type)
            types.insert(type.key());
    }
    return shown;
}

QList<quint64> DLXBasicVisibleFilter::loadedKeys() const
{
    if (m_loaderMode == ByFloorElementType)
        return m_floorElementTypes.keys();
    if (m_loaderMode == ByModelFileElement)
        return m_floorModelFiles.keys();
    return {};
}
