// The simple viewer's scene: the component's node with one node per child EDO, each body a
// DLXSWNode over a face mesh node and an edge mesh node from the model data's caches.
#include "DLXSimpleViewer.h"

#include "DLXBodyHelpers.h"
#include "DLXDisplayStyleManager.h"
#include "DLXEdoData.h"
#include "DLXMesh.h"
#include "DLXMeshCache.h"
#include "DLXModelDataManager.h"
#include "DLXSWBatchNode.h"
#include "DLXSWNode.h"
#include "DLXSceneMatrix.h"

#include <CGroupNode.h>
#include <CScene.h>
#include <CViewer.h>

namespace {

// Element type ids with a fixed draw priority (-2) and without any (-1).
constexpr int kForemostType = -2, kUnprioritisedType = -1;
constexpr int kForemostPriority = 100;

// A body is drawn by its first geometry alone; with none, the null makes createBodyNode return no
// node.
vmk::CGeometry *firstGeometry(const DLXEdoBody &body)
{
    return body.m_geometries.empty() ? nullptr : body.m_geometries.front().get();
}

// The tag holds the address of the body's matrix, not a copy, so it is good just as long as the
// body stays where it is in the EDO's data. The const_cast serves SetPointer's non-const
// parameter.
vmk::GObjTag bodyTag(quint64 edoId, const DLXEdoBody &body)
{
    vmk::GObjTag tag(edoId);
    tag.SetPointer(const_cast<DLXMatrix *>(&body.m_matrix));
    return tag;
}

} // namespace

void DLXSimpleViewer::showComponent(quint64 edoId)
{
    vmk::CScene *scene = m_viewer->Scene();
    // The old subtree is swapped for the new one under a single lock; the view is fitted after the
    // unlock. A return in between would leave the viewer locked.
    m_viewer->LockAll();
    if (m_component) {
        if (vmk::CGroupNodeBase *parent = m_component->GetParent())
            parent->RemoveChild(m_component.get());
        m_component = nullptr;
        // The map holds references of its own: left filled, edoNode would go on answering with
        // nodes no longer in the scene.
        m_nodes.clear();
    }
    const DLXEdoData *edo = m_data ? m_data->edo(edoId) : nullptr;
    if (edo && !edo->m_children.empty()) {
        const vmk::CRefPtr<vmk::CSceneNode> node = buildEdoNode(edoId);
        // The children are hung under this node, so unless it is a group the component stays null
        // and nothing is shown.
        m_component = dynamic_cast<vmk::CGroupNode *>(node.get());
    }
    if (m_component) {
        for (const DLXEdoData *child : edo->m_children) {
            if (!child)
                continue;
            // A child whose node cannot be built, such as one with a single body without geometry,
            // is left out and the rest still appear.
            if (const vmk::CRefPtr<vmk::CSceneNode> node = buildEdoNode(child->edoId()))
                m_component->AddChild(node.get());
        }
        // Attached after the children, so the scene receives a finished subtree.
        scene->GetRootOcttreeNode()->AddChild(m_component.get());
    }
    scene->SetDirty();
    m_viewer->UnlockAll();
    if (m_component)
        m_viewer->ZoomAll();
}

vmk::CRefPtr<vmk::CSceneNode> DLXSimpleViewer::buildEdoNode(quint64 edoId)
{
    DLXEdoData *edo = m_data ? m_data->edo(edoId) : nullptr;
    if (!edo)
        return nullptr;
    const int type = int(edo->elementTypeId());
    vmk::CRefPtr<vmk::CSceneNode> node;
    // The node's shape depends on the body count: one body becomes the EDO's node itself, three
    // bodies become a group of up to three nodes, and no body gives an empty group. That empty
    // group is still entered in m_nodes, and it is what lets a component without bodies carry its
    // children.
    if (edo->m_bodies.size() == 1) {
        const DLXEdoBody &body = edo->m_bodies.front();
        node = createBodyNode(edoId, firstGeometry(body), type, body.m_matrix).get();
        // Returning here keeps the id out of m_nodes, so edoNode answers null for it.
        if (!node)
            return nullptr;
        node->SetTag(bodyTag(edoId, body));
    } else {
        vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
        group->SetTag(vmk::GObjTag(edoId));
        for (const DLXEdoBody &body : edo->m_bodies) {
            if (const vmk::CRefPtr<DLXSWNode> bodyNode =
                    createBodyNode(edoId, firstGeometry(body), type, body.m_matrix)) {
                bodyNode->SetTag(bodyTag(edoId, body));
                group->AddChild(bodyNode.get());
            }
        }
        node = group.get();
    }
    // An id met twice keeps its first node.
    m_nodes.emplace(edoId, node);
    return node;
}

vmk::CRefPtr<DLXSWNode> DLXSimpleViewer::createBodyNode(quint64 edoId,
                                                        vmk::CGeometry *geometry,
                                                        int elementTypeId,
                                                        const DLXMatrix &transform)
{
    if (!geometry || !m_data)
        return nullptr;
    const vmk::CRefPtr<DLXMesh> faces = solidMeshOrEmpty(*m_data, geometry);
    DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    vmk::CRefPtr<DLXSWBatchNode> faceNode(new DLXSWBatchNode(DLXSWBatchNode::Solid));
    faceNode->addGeometry(geometry);
    faceNode->CreateBatchRenderable(faces->vertexData.get(), faces->indexData.get(),
                                    faces->primitiveType);
    faceNode->SetNodeStateSet(styles->textureStateSet(edoId, true).get());
    vmk::CRefPtr<DLXSWBatchNode> edgeNode;
    // Edges are optional: without a cached mesh edgeNode stays null, the loop below skips it and
    // DLXSWNode is given null.
    if (DLXMesh *edges = cachedEdgeMesh(*m_data, geometry)) {
        edgeNode = new DLXSWBatchNode(DLXSWBatchNode::Lines);
        edgeNode->addGeometry(geometry);
        edgeNode->CreateBatchRenderable(edges->vertexData.get(), edges->indexData.get(),
                                        edges->primitiveType);
        edgeNode->SetNodeStateSet(styles->solidStateSet(edoId, true).get());
    }
    // Tested once for both batches; an identity matrix is not set at all. Otherwise faces and
    // edges get the same transform, which keeps the lines on their surfaces.
    const bool identity = isIdentityWithin(sceneMatrix(transform));
    for (DLXSWBatchNode *batch : {faceNode.get(), edgeNode.get()}) {
        if (!batch)
            continue;
        // Type -2 gets priority 100, type -1 keeps the batch's own default, and another type, say
        // 102, is looked up in the style manager.
        if (elementTypeId == kForemostType)
            batch->SetPriority(kForemostPriority);
        else if (elementTypeId != kUnprioritisedType)
            batch->SetPriority(styles->priority(elementTypeId));
        batch->SetVisible(true);
        if (!identity)
            batch->SetTransform(sceneMatrix(transform));
    }
    return vmk::CRefPtr<DLXSWNode>(new DLXSWNode(faceNode.get(), edgeNode.get(), DLXSWNode::EdoBody));
}
