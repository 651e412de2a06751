// The element nodes of the 3D view: building them from the model data, finding and removing
// them, and the other scene objects the view shows or hides by id.
#include "DLXModelViewerUI.h"
#include "DLXSceneMatrix.h"

#include "DLXBasicVisibleFilter.h"
#include "DLXBodyHelpers.h"
#include "DLXClipPlaneManager.h"
#include "DLXDefaultCommandKeeper.h"
#include "DLXDisplayStyleManager.h"
#include "DLXEdoData.h"
#include "DLXMesh.h"
#include "DLXMeshCache.h"
#include "DLXModelDataManager.h"
#include "DLXSWBatchNode.h"
#include "DLXSWNode.h"
#include "DLXSelectionSet.h"
#include "DLXSlicedEdoData.h"

#include <CAnimationManager.h>
#include <CScene.h>
#include <CVertexBufferDataHelper.h>
#include <CViewer.h>
#include <curves/CCoedgeList.h>
#include <curves/CCurve2d.h>
#include <curves/CCurve3d.h>
#include <mesh/CMeshParameter.h>
#include <objects/GeometryType.h>

#include <QTimer>

namespace {

// Element types whose children are shown only as part of their parent.
constexpr quint64 kFirstPartType = 5000, kLastPartType = 5999;
// Scene-node flags handed on for element types drawn apart by the renderer.
constexpr quint64 kFirstFlaggedType = 6000, kLastFlaggedType = 11999, kFlag8Type = 1015;
// Types 6000 to 11999 get both flags and type 1015 gets flag 8 alone; createBodyNode sets no flag
// for other types.
constexpr unsigned kNodeFlag8 = 8, kNodeFlag16 = 16;
// 3D curves are followed in this many chords.
constexpr int kCurveChords = 32;

// The comparison has a tolerance, so a matrix that is off by rounding alone still counts as
// identity and its node gets no transform.
bool isIdentity(const DLXMatrix &matrix)
{
    return isIdentityWithin(sceneMatrix(matrix));
}

// Turns a run of points into separate segments, repeating the inner points: A, B, C becomes A, B,
// B, C. A run of one point or none adds nothing.
void appendPolyline(const std::vector<vmk::CVec3f> &points, std::vector<vmk::CVec3f> &segments)
{
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // run.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        segments.push_back(points[i]);
        segments.push_back(points[i + 1]);
    }
}

void appendCurve2d(const vmk::CCurve2d &curve, std::vector<vmk::CVec3f> &segments)
{
    std::vector<vmk::CVec3f> points;
    programMeshParameter().Curve2dToLines(curve, 0.0, points);
    appendPolyline(points, segments);
}

// The line segments (pairs of points) of a geometry of a line-only element: 2D curves and
// loops of a drawing, 3D curves, or a body's feature edges.
void appendLines(const vmk::CGeometry &geometry, std::vector<vmk::CVec3f> &segments)
{
    // The type number alone decides the static_casts below, so a type may be added to a branch
    // only if its class really derives from the one cast to.
    const int type = geometry.Type();
    if (type == vmk::kLoopType || type == vmk::kCoedgeListType) {
        const auto &loop = static_cast<const vmk::CCoedgeList &>(geometry);
        for (int i = 0; i < loop.CoedgeCount(); ++i)
            appendCurve2d(*loop.GetCurve(i), segments);
    } else if (type == vmk::kLine2dType || type == vmk::kArc2dType ||
               type == vmk::kNurbsCurve2dType) {
        appendCurve2d(static_cast<const vmk::CCurve2d &>(geometry), segments);
    } else if (type == vmk::kLine3dType || type == vmk::kArc3dType) {
        // The curve is sampled at parameters 0 to 1, both ends included. A line gives 2 points and
        // so one segment; an arc gives 33 points, 32 segments and 64 entries in the list.
        const auto &curve = static_cast<const vmk::CCurve3d &>(geometry);
        const int chords = type == vmk::kLine3dType ? 1 : kCurveChords;
        std::vector<vmk::CVec3f> points;
        for (int i = 0; i <= chords; ++i)
            points.emplace_back(curve.PointAt(double(i) / chords));
        appendPolyline(points, segments);
    } else {
        std::vector<vmk::CVec3f> positions;
        std::vector<std::uint32_t> indices;
        // The indices are resolved into plain points here because the line batch is later created
        // without an index buffer. If GetLines fails, the geometry adds nothing.
        if (programMeshParameter().GetLines(&geometry, positions, indices, 0.0)) {
            for (const std::uint32_t index : indices)
                segments.push_back(positions[index]);
        }
    }
}

} // namespace

// Gives this view's slot, making one at the end of the shared pool on first use. The pool holds
// its slots by pointer, so a returned reference stays good when the pool grows.
DLXSceneSlot &DLXModelViewerUI::slot()
{
    std::vector<std::unique_ptr<DLXSceneSlot>> &pool = sceneSlotPool();
    if (m_sceneSlot < 0) {
        m_sceneSlot = int(pool.size());
        pool.push_back(std::make_unique<DLXSceneSlot>());
    }
    return *pool[size_t(m_sceneSlot)];
}

// With an empty pool, -1 makes slot 0 and then takes slot 1, while -2 takes slot 0. Any other
// request keeps the view's present slot, or falls back to slot 0 when that index lies outside the
// pool; the request itself is not used as an index.
int DLXModelViewerUI::useSceneSlot(int request)
{
    std::vector<std::unique_ptr<DLXSceneSlot>> &pool = sceneSlotPool();
    // -1 first makes sure slot 0 exists (the first view's), then takes a fresh one like -2.
    if (request == -1 && pool.empty())
        pool.push_back(std::make_unique<DLXSceneSlot>());
    if (request == -1 || request == -2) {
        m_sceneSlot = int(pool.size());
        pool.push_back(std::make_unique<DLXSceneSlot>());
    }
    if (pool.empty())
        pool.push_back(std::make_unique<DLXSceneSlot>());
    if (m_sceneSlot < 0 || m_sceneSlot >= int(pool.size()))
        m_sceneSlot = 0;
    // The slot may hold other nodes than the ones last filtered, so the next applyVisibility has
    // to walk the whole tree.
    m_visibilityCurrent = false;
    return m_sceneSlot;
}

// A view that has no slot yet, with m_sceneSlot at -1, passes that on as the request and so gets a
// fresh slot.
void DLXModelViewerUI::activateSceneSlot(int unused, bool refresh)
{
    Q_UNUSED(unused)
    useSceneSlot(m_sceneSlot);
    if (refresh)
        refreshScene(false);
}

// Being const, this reads the pool directly instead of going through slot(), which would create a
// slot. Null means that the id has no node in this view.
vmk::CSceneNode *DLXModelViewerUI::nodeById(quint64 id) const
{
    // The maps of a view that never touched them are empty.
    if (m_sceneSlot < 0 || m_sceneSlot >= int(sceneSlotPool().size()))
        return nullptr;
    const DLXSceneSlot &maps = *sceneSlotPool()[size_t(m_sceneSlot)];
    // Element nodes come before sliced ones, so an id found in both maps gives the element's node.
    if (vmk::CSceneNode *node = maps.edoNodes.value(id))
        return node;
    return maps.slicedEdoNodes.value(id);
}

// Records a new element node in both the id map and the type index. The two must stay in step: the
// map answers nodeById, the index lets a change of types reach its nodes without a walk of the
// tree.
void DLXModelViewerUI::mapEdoNode(const DLXEdoData &edo, vmk::CSceneNode *node)
{
    // A node built for an id that is mapped already is not mapped again.
    if (!slot().edoNodes.insert(edo.edoId(), node))
        return;
    // Listed under the type that decides whether it shows: a child's parent's.
    const DLXEdoData *parent = edo.parentId() && m_data ? m_data->edo(edo.parentId()) : nullptr;
    slot().nodeIndex.add(edo.edoId(), node, (parent ? *parent : edo).elementTypeId());
    // New nodes show until the filter has run over them.
    m_visibilityCurrent = false;
}

// Reaches sliced nodes too, since createSlicedEdoNode lists them in the same index under their own
// element type.
void DLXModelViewerUI::visitTypeNodes(const QSet<quint64> &elementTypeIds,
                                      vmk::CNodeVisitor &visitor)
{
    for (const quint64 type : elementTypeIds) {
        for (const auto &[id, node] : slot().nodeIndex.nodesOfType(type))
            node->Accept(visitor);
    }
}

// A visit to an element also covers the slices cut from it, which are separate nodes under ids of
// their own. Ids without nodes are passed over.
void DLXModelViewerUI::visitEdoNodes(const std::vector<quint64> &edoIds, vmk::CNodeVisitor &visitor)
{
    const DLXSceneSlot &maps = slot();
    for (const quint64 id : edoIds) {
        if (vmk::CSceneNode *node = maps.edoNodes.value(id))
            node->Accept(visitor);
        for (const auto &[slice, node] : maps.nodeIndex.slicesOf(id))
            node->Accept(visitor);
    }
}

// Finds or makes the group of a floor. The transform is read just once, when the group is made;
// later calls return the group as it is, whatever withBuildingTransform says. The group is not
// attached to the scene here, so the caller has to do that.
vmk::CGroupNode *DLXModelViewerUI::floorGroup(quint64 floorId, bool withBuildingTransform)
{
    // A reference into the map: a missing floor gets an empty entry here, which is filled in
    // below.
    vmk::CRefPtr<vmk::CSceneNode> &entry = floorNodes()[floorId];
    if (!entry) {
        vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
        if (withBuildingTransform && m_data) {
            const DLXMatrix transform = m_data->floorTransform(floorId);
            if (!isIdentity(transform))
                group->SetTransform(sceneMatrix(transform));
        }
        entry = group.get();
    }
    return static_cast<vmk::CGroupNode *>(entry.get());
}

// Builds the missing nodes of the given floors and, if asked, gives the elements a temporary look.
// Elements that have a node already keep it, so the method can be called again as more floors
// load.
void DLXModelViewerUI::buildScene(const std::vector<quint64> &floorIds, vmk::CStateSet *solidSet,
                                  vmk::CStateSet *lineSet)
{
    if (!m_data)
        return;
    // The look needs both state sets; with either one null the nodes are built without it.
    const bool withLook = solidSet && lineSet;
    // Paired with UnlockAll at the end, so no return may be placed between the two.
    m_viewer->LockAll();
    for (const quint64 floorId : floorIds) {
        vmk::CGroupNode *group = floorGroup(floorId, true);
        // Children built under their parent take the look once every parent here is built.
        QList<quint64> childrenToLook;
        // Slices are built before their element. The element then has no node for
        // createSlicedEdoNode to mark, which is why its kind is chosen from the slice list further
        // down.
        for (const quint64 edoId : m_data->floorEdoIds(floorId)) {
            QList<quint64> sliced;
            m_data->slicedEdos(edoId, &sliced);
            for (const quint64 slicedId : qAsConst(sliced)) {
                if (!slicedEdoNodes().contains(slicedId))
                    createSlicedEdoNode(slicedId);
                if (withLook)
                    setTmpState(slicedId, solidSet, lineSet, TmpSolidLines);
            }
            DLXEdoData *edo = m_data->edo(edoId);
            const quint64 type = edo ? edo->elementTypeId() : 0;
            // Children of a loaded parent are built under it, whatever their order here (a second
            // node of their own would draw them twice); a part type's child only with its parent.
            const bool underParent = edo && edo->parentId() && m_data->edo(edo->parentId());
            // Without its parent loaded, a part type (5000 to 5999) gets no node at all, whereas a
            // child of another type is then built as an element of its own.
            const bool partOfParent =
                edo && edo->parentId() && type >= kFirstPartType && type <= kLastPartType;
            if (underParent && withLook)
                childrenToLook.append(edoId);
            if (!edo || type == 0 || underParent || partOfParent)
                continue;
            if (!nodeById(edoId)) {
                vmk::CRefPtr<vmk::CSceneNode> node;
                if (edo->m_children.empty()) {
                    node = createEdoNode(edo, sliced.isEmpty() ? DLXSWNode::EdoBody
                                                               : DLXSWNode::SlicedEdoBody);
                } else {
                    // A parent's own bodies are built first. If they come back as a group, the
                    // children are hung into that same group; otherwise a new group is made for
                    // them.
                    const vmk::CRefPtr<vmk::CSceneNode> bodies =
                        edo->m_bodies.empty() ? nullptr : createEdoNode(edo, 0);
                    auto *parent = dynamic_cast<vmk::CGroupNode *>(bodies.get());
                    vmk::CRefPtr<vmk::CGroupNode> own(parent ? parent : new vmk::CGroupNode);
                    own->SetTag(vmk::GObjTag(edoId));
                    for (DLXEdoData *child : edo->m_children) {
                        if (const vmk::CRefPtr<vmk::CSceneNode> childNode = createEdoNode(child, 0))
                            own->AddChild(childNode.get());
                    }
                    // For a parent with bodies createEdoNode has mapped the id already and this
                    // call changes nothing; for one without bodies it is what makes the parent
                    // findable.
                    mapEdoNode(*edo, own.get());
                    node = own.get();
                }
                if (node)
                    group->AddChild(node.get());
            }
            if (withLook)
                setTmpState(edoId, solidSet, lineSet, TmpSolidLines);
        }
        // A child can come before its parent in the floor's list, so its node is certain to have
        // been tried only now. Children that got no node are skipped.
        for (const quint64 childId : qAsConst(childrenToLook)) {
            if (nodeById(childId))
                setTmpState(childId, solidSet, lineSet, TmpSolidLines);
        }
    }
    // createSlicedEdoNode may have attached a floor during the loop above, hence the check for a
    // parent before adding.
    for (const auto &[floorId, floor] : floorNodes()) {
        if (!floor->GetParent())
            scene()->GetRootOcttreeNode()->AddChild(floor.get());
    }
    m_viewer->UnlockAll();
    // The pick structures are built on the first idle turn after the load, not by the first
    // click.
    QTimer::singleShot(0, m_viewer, [viewer = m_viewer] { viewer->PreparePicking(); });
}

// Builds and maps the node of one element, leaving it to the caller to attach it. A drawing gives
// a group of line bodies, a single body gives the body node itself, and several bodies give a
// group. An element with no bodies gives an empty group, which is mapped as well. Null comes back
// for a null element or a single body that cannot be built.
vmk::CRefPtr<vmk::CSceneNode> DLXModelViewerUI::createEdoNode(DLXEdoData *edo, int kind)
{
    if (!edo)
        return nullptr;
    const quint64 edoId = edo->edoId();
    vmk::CRefPtr<vmk::CSceneNode> node;
    if (edo->m_isDrawing) {
        node = createEdoLineNode(edo).get();
    } else if (edo->m_bodies.size() == 1) {
        // Bodies are taken by reference because the tag below points at the body's own matrix.
        // That address holds only while the element lives and its m_bodies is not resized.
        DLXEdoBody &body = edo->m_bodies.front();
        vmk::CGeometry *geometry =
            body.m_geometries.empty() ? nullptr : body.m_geometries.front().get();
        node = createBodyNode(geometry, edoId, edo->elementTypeId(), &body.m_matrix, kind).get();
        if (!node)
            return nullptr;
        vmk::GObjTag tag(edoId);
        tag.SetPointer(&body.m_matrix);
        node->SetTag(tag);
    } else {
        vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
        group->SetTag(vmk::GObjTag(edoId));
        for (DLXEdoBody &body : edo->m_bodies) {
            vmk::CGeometry *geometry =
                body.m_geometries.empty() ? nullptr : body.m_geometries.front().get();
            const vmk::CRefPtr<DLXSWNode> bodyNode =
                createBodyNode(geometry, edoId, edo->elementTypeId(), &body.m_matrix, kind);
            // One body without geometry does not stop the others from being shown.
            if (!bodyNode)
                continue;
            // The bodies carry the same id as their group. removeEdoNode relies on this to tell an
            // element's bodies from its child elements.
            vmk::GObjTag tag(edoId);
            tag.SetPointer(&body.m_matrix);
            bodyNode->SetTag(tag);
            group->AddChild(bodyNode.get());
        }
        node = group.get();
    }
    mapEdoNode(*edo, node.get());
    return node;
}

// Makes the drawable node of one solid geometry: mesh into batch, look and flags onto the batch,
// batch into a DLXSWNode. The caller sets the tag, since an element's body and a slice's body need
// different ids.
vmk::CRefPtr<DLXSWNode> DLXModelViewerUI::createBodyNode(vmk::CGeometry *geometry, quint64 edoId,
                                                         quint64 elementTypeId,
                                                         const DLXMatrix *matrix, int kind)
{
    if (!geometry || !m_data)
        return nullptr;
    const vmk::CRefPtr<DLXMesh> mesh = solidMeshOrEmpty(*m_data, geometry);
    vmk::CRefPtr<DLXSWBatchNode> batch(new DLXSWBatchNode(DLXSWBatchNode::Solid));
    batch->addGeometry(geometry);
    batch->CreateBatchRenderable(mesh->vertexData.get(), mesh->indexData.get(),
                                 mesh->primitiveType);
    DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    // The texture setting is read when the node is built, so it decides the state set this node
    // starts with.
    const bool textured =
        kind != DLXSWNode::LineBody && (m_filter->flags() & DLXBasicVisibleFilter::Textures);
    batch->SetNodeStateSet(textured ? styles->textureStateSet(edoId, true).get()
                                    : styles->createSolidStateSet(edoId, true).get());
    if (elementTypeId >= kFirstFlaggedType && elementTypeId <= kLastFlaggedType) {
        batch->AddFlag(kNodeFlag16);
        batch->AddFlag(kNodeFlag8);
    } else if (elementTypeId == kFlag8Type) {
        batch->AddFlag(kNodeFlag8);
    }
    // Slices pass no matrix and so get no transform of their own here.
    if (matrix && !isIdentity(*matrix))
        batch->SetTransform(sceneMatrix(*matrix));
    return vmk::CRefPtr<DLXSWNode>(new DLXSWNode(batch.get(), nullptr, kind));
}

// Unlike a solid body, which is built from its first geometry alone, a line body merges the
// segments of all its geometries into one batch. Null geometries are skipped.
vmk::CRefPtr<DLXSWNode> DLXModelViewerUI::createLineBodyNode(const DLXEdoData &edo,
                                                             const DLXEdoBody &body)
{
    std::vector<vmk::CVec3f> segments;
    for (const DLXGeometryRef &geometry : body.m_geometries) {
        if (geometry)
            appendLines(*geometry, segments);
    }
    // A body of no lines keeps its node, of an empty mesh, as a solid body of no triangles does.
    const int type = int(edo.elementTypeId());
    vmk::CRefPtr<DLXMesh> mesh(new DLXMesh(nullptr, false));
    mesh->primitiveType = vmk::ePrimitiveLines;
    // The segments are moved into the buffer and must not be used after this. Without indices,
    // each two successive points make one line.
    vmk::CVertexBufferDataHelper::Fill(*mesh->vertexData, std::move(segments));
    // Lines take their element type's line look.
    mesh->stateSet = DLXDisplayStyleManager::instance()->wireframeStateSet(type);
    vmk::CRefPtr<DLXSWBatchNode> batch(new DLXSWBatchNode(DLXSWBatchNode::Lines));
    batch->CreateBatchRenderable(mesh->vertexData.get(), nullptr, mesh->primitiveType,
                                 mesh->stateSet.get());
    for (const DLXGeometryRef &geometry : body.m_geometries) {
        if (geometry)
            batch->addGeometry(geometry.get());
    }
    batch->SetPriority(DLXDisplayStyleManager::instance()->priority(type));
    batch->SetVisible(true);
    if (!isIdentity(body.m_matrix))
        batch->SetTransform(sceneMatrix(body.m_matrix));
    vmk::CRefPtr<DLXSWNode> node(new DLXSWNode(batch.get(), nullptr, DLXSWNode::LineBody));
    node->SetTag(vmk::GObjTag(edo.edoId()));
    return node;
}

// Returns a group even for a drawing with a single body, so code that handles drawings finds the
// line bodies one level down.
vmk::CRefPtr<vmk::CGroupNode> DLXModelViewerUI::createEdoLineNode(DLXEdoData *edo)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    group->SetTag(vmk::GObjTag(edo->edoId()));
    for (const DLXEdoBody &body : edo->m_bodies)
        group->AddChild(createLineBodyNode(*edo, body).get());
    return group;
}

// Adds one element outside buildScene. The node goes straight under the octree root, not into a
// floor group, so no floor transform applies to it. An id that has a node already, or is unknown
// to the model data, changes nothing.
void DLXModelViewerUI::addEdoNode(quint64 edoId)
{
    if (!m_data || nodeById(edoId))
        return;
    if (const vmk::CRefPtr<vmk::CSceneNode> node =
            createEdoNode(m_data->edo(edoId), DLXSWNode::EdoBody))
        scene()->GetRootOcttreeNode()->AddChild(node.get());
}

// Removes an element's node together with the child elements below it. An id that is not an
// element's is tried as a slice. Slices cut from the element hang in the floor group and are not
// removed with it.
void DLXModelViewerUI::removeEdoNode(quint64 id)
{
    // The counted reference keeps the node alive until the end of the method, after its parent and
    // the maps have let go of it.
    const vmk::CRefPtr<vmk::CSceneNode> node = edoNodes().value(id);
    if (!node) {
        removeSlicedEdoNode(id);
        return;
    }
    if (auto *group = dynamic_cast<vmk::CGroupNode *>(node.get())) {
        // Runs backwards because each removed child shortens the group. Children with the
        // element's own id are its bodies and go with the node; calling removeEdoNode for them
        // would recurse on the same id without end.
        for (int i = group->NumChildren() - 1; i >= 0; --i) {
            const quint64 childId = group->GetChild(i)->Tag().GetObjID();
            if (childId != id)
                removeEdoNode(childId);
        }
    }
    if (vmk::CGroupNodeBase *parent = node->GetParent())
        parent->RemoveChild(node.get());
    slot().edoNodes.erase(id);
    slot().nodeIndex.remove(id);
}

// Builds the node of one slice, or refills it if it exists, and returns it; null if the model data
// has no such slice.
vmk::CGroupNode *DLXModelViewerUI::createSlicedEdoNode(quint64 slicedEdoId)
{
    DLXSlicedEdoData *sliced = m_data ? m_data->slicedEdo(slicedEdoId) : nullptr;
    if (!sliced)
        return nullptr;
    // The bodies take their look from the element they were cut from, but are tagged with the
    // slice's id, so a body found in the scene leads back to the slice.
    const auto addBodies = [&](vmk::CGroupNode &group) {
        for (const auto &[index, geometry] : sliced->m_bodies) {
            Q_UNUSED(index)
            const vmk::CRefPtr<DLXSWNode> body =
                createBodyNode(geometry.get(), sliced->edoId(), sliced->edoElementTypeId(), nullptr,
                               DLXSWNode::SlicedBody);
            if (!body)
                continue;
            body->SetTag(vmk::GObjTag(slicedEdoId));
            group.AddChild(body.get());
        }
    };
    // The existing group is refilled in place, so its map entry, its index entry and its place
    // under the floor stay valid.
    if (vmk::CSceneNode *existing = slicedEdoNodes().value(slicedEdoId)) {
        auto *group = static_cast<vmk::CGroupNode *>(existing);
        group->RemoveAllChildren();
        addBodies(*group);
        m_visibilityCurrent = false;
        return group;
    }
    // The bodies of the EDO it was cut from now have sliced parts.
    if (vmk::CSceneNode *cut = nodeById(sliced->edoId())) {
        // Changes plain element bodies alone; a LineBody, for instance, keeps its kind.
        auto markSliced = [](vmk::CSceneNode *node) {
            auto *body = dynamic_cast<DLXSWNode *>(node);
            if (body && body->kind() == DLXSWNode::EdoBody)
                body->setKind(DLXSWNode::SlicedEdoBody);
        };
        markSliced(cut);
        // Looks one level down for elements of several bodies. A node that is itself a DLXSWNode
        // has been marked just above, so its children are left alone.
        if (auto *group = dynamic_cast<vmk::CGroupNode *>(cut);
            group && !dynamic_cast<DLXSWNode *>(cut)) {
            for (int i = 0; i < group->NumChildren(); ++i)
                markSliced(group->GetChild(i));
        }
    }
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    addBodies(*group);
    group->Tag().SetObjID(slicedEdoId);
    vmk::CGroupNode *floor = floorGroup(sliced->edoFloorId(), true);
    if (!floor->GetParent())
        scene()->GetRootOcttreeNode()->AddChild(floor);
    floor->AddChild(group.get());
    slot().slicedEdoNodes.insert(slicedEdoId, group.get());
    // The last argument ties the slice to its element; visitEdoNodes finds slices through it.
    slot().nodeIndex.add(slicedEdoId, group.get(), sliced->elementTypeId(), sliced->edoId());
    m_visibilityCurrent = false;
    return group.get();
}

// Takes out the slice alone. The element's bodies stay marked as sliced until clearSlicedMark is
// called for it.
void DLXModelViewerUI::removeSlicedEdoNode(quint64 slicedEdoId)
{
    const vmk::CRefPtr<vmk::CSceneNode> node = slicedEdoNodes().value(slicedEdoId);
    if (!node)
        return;
    static_cast<vmk::CGroupNode *>(node.get())->RemoveAllChildren();
    if (vmk::CGroupNodeBase *parent = node->GetParent())
        parent->RemoveChild(node.get());
    slot().slicedEdoNodes.erase(slicedEdoId);
    slot().nodeIndex.remove(slicedEdoId);
}

// An element without a node passes both casts as null, leaving just the request for a full filter
// run.
void DLXModelViewerUI::clearSlicedMark(quint64 edoId)
{
    m_visibilityCurrent = false;
    vmk::CSceneNode *node = nodeById(edoId);
    // Tested before the group case, so that a node which is both is treated as a body.
    if (auto *body = dynamic_cast<DLXSWNode *>(node)) {
        body->setKind(DLXSWNode::EdoBody);
    } else if (auto *group = dynamic_cast<vmk::CGroupNode *>(node)) {
        for (int i = 0; i < group->NumChildren(); ++i) {
            if (auto *child = dynamic_cast<DLXSWNode *>(group->GetChild(i)))
                child->setKind(DLXSWNode::EdoBody);
        }
    }
}

// Registers an object under the id in its tag, which must therefore be set beforehand. The direct
// children are given the same id, so any of them leads back to the object.
void DLXModelViewerUI::addSceneObject(vmk::CSceneNode *node)
{
    if (!node)
        return;
    const quint64 id = node->Tag().GetObjID();
    m_sceneObjects.emplace(id, node);
    if (auto *group = dynamic_cast<vmk::CGroupNode *>(node)) {
        for (int i = 0; i < group->NumChildren(); ++i)
            group->GetChild(i)->Tag().SetObjID(id);
    }
    // Goes under the root node, not the octree root where the filter starts; applyVisibility sets
    // these objects in a loop of its own.
    scene()->GetRootNode()->AddChild(node);
}

void DLXModelViewerUI::removeSceneObject(vmk::CSceneNode *node)
{
    if (!node || !node->GetParent())
        return;
    // The map and the scene both give up their references below, and node is still used in
    // between.
    const vmk::CRefPtr<vmk::CSceneNode> keep(node);
    const quint64 id = node->Tag().GetObjID();
    // m_switchedOffIds is left as it is, so an object added later under the same id is still
    // switched off at the next applyVisibility.
    m_sceneObjects.erase(id);
    m_hiddenIds.remove(id);
    scene()->GetRootNode()->RemoveChild(node);
}

vmk::CSceneNode *DLXModelViewerUI::sceneObject(quint64 id) const
{
    const auto found = m_sceneObjects.find(id);
    return found != m_sceneObjects.end() ? found->second.get() : nullptr;
}

// The choice is remembered even when no object has the id yet, and applyVisibility then applies it
// once the object is there.
void DLXModelViewerUI::setObjectVisible(bool visible, quint64 id)
{
    if (vmk::CSceneNode *object = sceneObject(id))
        object->SetVisible(visible);
    if (visible)
        m_switchedOffIds.remove(id);
    else
        m_switchedOffIds.insert(id);
    m_viewer->SetDirty();
}

void DLXModelViewerUI::applyVisibility()
{
    // After a change of some element types' loading alone, their nodes alone.
    const QSet<quint64> *types = m_visibilityCurrent ? m_filter->changedTypes() : nullptr;
    // The short way is open only after a full walk has covered the present nodes; anything that
    // resets m_visibilityCurrent forces the full walk again.
    if (types) {
        visitTypeNodes(*types, *m_filter);
    } else {
        scene()->GetRootOcttreeNode()->Accept(*m_filter);
        m_visibilityCurrent = true;
    }
    // Has to follow the visits above, which still read the set of changed types.
    m_filter->markApplied();
    // An object shows only if its id is in neither set: being hidden and being switched off are
    // kept apart, so lifting one does not undo the other.
    for (const auto &[id, object] : m_sceneObjects)
        object->SetVisible(!m_hiddenIds.contains(id) && !m_switchedOffIds.contains(id));
    m_viewer->SetDirty();
}

// Visibility is applied first, so that zoomAll runs on the scene as it will be shown.
void DLXModelViewerUI::refreshScene(bool keepCamera)
{
    applyVisibility();
    if (!keepCamera)
        zoomAll();
}

// Empties the view for another model. The scene and the records that point at its nodes or ids
// have to be emptied together, or lookups would return nodes no longer in the scene. The view
// keeps its slot in the pool, and m_switchedOffIds is kept too.
void DLXModelViewerUI::clearScene()
{
    m_viewer->AnimationManager()->DestroyAllAnimations();
    m_defaultCommand->forget();
    m_viewer->CommandManager()->RemoveAllCommands();
    // Emptied quietly: the other panels hear nothing of it.
    m_selection->Detach(this);
    m_selection->clear();
    m_selection->Attach(this);
    m_clipPlanes->removeAllPlanes();
    scene()->Clear();
    slot().clear();
    // Nodes built from here on have not been through the filter, so the next run must be a full
    // one.
    m_visibilityCurrent = false;
    m_sceneObjects.clear();
    m_hiddenIds.clear();
    m_tmpStateKinds.clear();
    m_mirroredSolidSets.clear();
    m_solidSets.clear();
    m_lineSets.clear();
    m_filter->elementSet().clear();
    m_walkPaths.clear();
    m_walkMarker = nullptr;
    m_viewer->SetDirty();
}
