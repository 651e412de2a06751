#include "DLXBasicVisibleFilter.h"

#include "DLXEdoData.h"
#include "DLXModelDataManager.h"
#include "DLXSWBatchNode.h"
#include "DLXSWNode.h"
#include "DLXSlicedEdoData.h"

#include <CVisualNode.h>

DLXBasicVisibleFilter::DLXBasicVisibleFilter()
    : vmk::CNodeVisitor(eTraverseAll)
{}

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

DLXEdoData *DLXBasicVisibleFilter::deciding(DLXEdoData *edo) const
{
    const quint64 parent = edo->parentId();
    return parent ? m_data->edo(parent) : edo;
}

bool DLXBasicVisibleFilter::matchesEdo(const DLXEdoData &edo) const
{
    if (m_loaderMode == ByFloorElementType) {
        const auto types = m_floorElementTypes.constFind(edo.floorId());
        return types != m_floorElementTypes.constEnd() && types->contains(edo.elementTypeId());
    }
    if (m_loaderMode == ByModelFileElement) {
        const auto file = m_floorModelFile.constFind(edo.floorId());
        if (file == m_floorModelFile.constEnd())
            return false;
        const auto elements = m_modelFileElements.constFind(*file);
        return elements != m_modelFileElements.constEnd() && elements->contains(edo.elementId());
    }
    return false;
}

bool DLXBasicVisibleFilter::matchesSlicedEdo(const DLXSlicedEdoData &sliced) const
{
    if (m_loaderMode != ByFloorElementType)
        return false;
    const auto types = m_floorElementTypes.constFind(sliced.floorId());
    return types != m_floorElementTypes.constEnd() && types->contains(sliced.elementTypeId());
}

bool DLXBasicVisibleFilter::meshVisible(const DLXSWBatchNode *batch, bool pass, bool showSolid,
                                        bool showLines) const
{
    if (batch && batch->kind() == DLXSWBatchNode::Solid)
        return pass && showSolid && (m_flags & SolidMeshes);
    if (batch && batch->kind() == DLXSWBatchNode::Lines)
        return pass && showLines && (m_flags & LineMeshes);
    return pass;
}

bool DLXBasicVisibleFilter::isNodeVisible(const vmk::CSceneNode *mesh) const
{
    if (!mesh || !m_data)
        return false;
    const quint64 id = mesh->Tag().GetObjID();
    DLXEdoData *edo = m_data->edo(id);
    const DLXSlicedEdoData *sliced = edo ? nullptr : m_data->slicedEdo(id);
    if (sliced)
        edo = m_data->edo(sliced->edoId());
    const auto *body = dynamic_cast<const DLXSWNode *>(mesh->GetParent());
    if (!edo || !body)
        return false;
    DLXEdoData *owner = deciding(edo);
    if (!owner)
        return false;
    const bool byMode = body->kind() == DLXSWNode::SlicedBody
                            ? isVisibleByMode(id, body->kind())
                            : isVisibleByMode(owner->edoId(), body->kind());
    return meshVisible(dynamic_cast<const DLXSWBatchNode *>(mesh), byMode && matchesEdo(*owner),
                       body->showSolid(), body->showLines());
}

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
        const bool pass = matchesSlicedEdo(*sliced) && isVisibleByMode(id, body->kind());
        if (const auto *batch = dynamic_cast<const DLXSWBatchNode *>(&node))
            node.SetVisible(meshVisible(batch, pass, body->showSolid(), body->showLines()));
    }
    vmk::CNodeVisitor::Visit(node);
}

void DLXBasicVisibleFilter::addFloorElementTypes(const QHash<quint64, QVector<quint64>> &floorTypes)
{
    for (auto it = floorTypes.constBegin(); it != floorTypes.constEnd(); ++it) {
        QSet<quint64> &types = m_floorElementTypes[it.key()];
        for (const quint64 type : it.value()) {
            types.insert(type);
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
        m_floorModelFile.insert(it.key(), it.value());
    for (auto it = modelFileElements.constBegin(); it != modelFileElements.constEnd(); ++it) {
        QSet<quint64> &elements = m_modelFileElements[it.key()];
        for (const quint64 element : it.value())
            elements.insert(element);
    }
}

void DLXBasicVisibleFilter::removeFloors(const QVector<quint64> &floorIds)
{
    for (const quint64 floor : floorIds)
        m_floorElementTypes.remove(floor);
    m_allChanged = true;
}

void DLXBasicVisibleFilter::removeFloorElementTypes(quint64 floorId,
                                                    const QVector<quint64> &elementTypeIds)
{
    const auto types = m_floorElementTypes.find(floorId);
    if (types == m_floorElementTypes.end())
        return;
    for (const quint64 type : elementTypeIds) {
        types->remove(type);
        m_changedTypes.insert(type);
    }
}

void DLXBasicVisibleFilter::removeModelFileFloors(const QVector<quint64> &floorIds)
{
    m_allChanged = true;
    for (const quint64 floor : floorIds) {
        const auto file = m_floorModelFile.find(floor);
        if (file == m_floorModelFile.end())
            continue;
        m_modelFileElements.remove(*file);
        m_floorModelFile.erase(file);
    }
}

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
    m_floorModelFile.clear();
    m_modelFileElements.clear();
}

void DLXBasicVisibleFilter::markApplied()
{
    m_changedTypes.clear();
    m_allChanged = false;
}

QList<quint64> DLXBasicVisibleFilter::loadedKeys() const
{
    if (m_loaderMode == ByFloorElementType)
        return m_floorElementTypes.keys();
    if (m_loaderMode == ByModelFileElement)
        return m_floorModelFile.keys();
    return {};
}
