/*
 * Cuts element geometry against a slice box in world coordinates and collects the pieces together
 * with the look they are to be drawn with. buildSliceBox has to succeed first; cutElementNode then
 * adds the pieces of one node per call, and takeSlicedElements gives access to the result. Whether
 * there is a box to cut with is decided by m_sliceBody, which reset clears along with the pieces.
 * The display flags outlive a reset and affect the pieces added after they change.
 */
#include "DLX3DSliceManager.h"

#include "DLXBodyHelpers.h"
#include "DLXDisplayStyleManager.h"
#include "DLXEdoData.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSWBatchNode.h"
#include "DLXSlicedEdoData.h"

#include <booleans/CBooleanOperate.h>
#include <objects/GeometryType.h>
#include <values/CMatrix4.h>

#include <algorithm>

namespace {

// Box corners this close to a face plane (relative to the sizes involved) lie on it.
constexpr double kSliceSideEpsilon = 1e-9;

// Node geometry is in the node's own coordinates while the slice box is in world ones, so the body
// is moved before cutting. Null means the geometry gave no body, and the caller skips it.
vmk::CRefPtr<vmk::CPolyhedronBody> slicePieceInWorld(const vmk::CGeometry *geometry,
                                                     const vmk::CMatrix4f &world)
{
    const vmk::CRefPtr<vmk::CBody> body = makeTransformedPolyhedronBody(geometry, nullptr);
    if (!body)
        return {};
    // A cuboid stays axis-aligned when moved; its polyhedron turns with the matrix.
    vmk::CRefPtr<vmk::CPolyhedronBody> piece(body->CreatePolyhedronBody());
    if (piece && !isIdentityWithin(world))
        piece->Transform(vmk::CMatrix4(world));
    return piece;
}

} // namespace

void DLX3DSliceManager::setProject(DLXProject *project)
{
    // Compared before the base class takes the new project; setting the same project again keeps
    // the pieces.
    if (project != this->project())
        reset();
    DLXBusinessManagerBase::setProject(project);
}

void DLX3DSliceManager::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (commandId == DisplayModeCommand && params && params->size() == 1)
        m_displayFlags = int(params->front());
}

void DLX3DSliceManager::reset()
{
    m_slicedElements.clear();
    m_sliceBody = nullptr;
    m_sliceReady = false;
}

bool DLX3DSliceManager::buildSliceBox(const std::vector<vmk::CVec3f> &framePoints, float nearOffset,
                                      float farOffset, const vmk::CVec3f &viewDirection)
{
    // Clearing first keeps pieces of an earlier frame out of the new slice and leaves no old body
    // behind if the build fails.
    reset();
    if (!m_box.build(framePoints, nearOffset, farOffset, viewDirection))
        return false;
    m_sliceBody = m_box.makeBody();
    m_sliceReady = true;
    return true;
}

std::array<vmk::CVec3f, 8> DLX3DSliceManager::boxCorners() const
{
    std::array<vmk::CVec3f, 8> corners;
    std::transform(m_box.corners().begin(), m_box.corners().end(), corners.begin(),
                   [](const vmk::CVec3 &corner) { return vmk::CVec3f(corner); });
    return corners;
}

DLXModelDataManager *DLX3DSliceManager::modelData() const
{
    if (project() && project()->modelDataManager())
        return project()->modelDataManager();
    return DLXModelDataManager::current();
}

const DLXEdoData *DLX3DSliceManager::edoOfNode(quint64 objectId) const
{
    const DLXModelDataManager *data = modelData();
    if (!data)
        return nullptr;
    if (const DLXEdoData *edo = data->edo(objectId))
        return edo;
    // A piece cut from an EDO stands for the EDO it was cut from.
    const DLXSlicedEdoData *sliced = data->slicedEdo(objectId);
    return sliced ? data->edo(sliced->edoId()) : nullptr;
}

void DLX3DSliceManager::cutElementNode(DLXSWBatchNode *node)
{
    if (!m_sliceBody || !node || node->kind() != DLXSWBatchNode::Solid)
        return;
    const DLXEdoData *edo = edoOfNode(node->Tag().GetObjID());
    if (!edo)
        return;
    const vmk::CMatrix4f world = node->GetWorldTransform();
    // Each geometry is cut on its own, so one node can add several elements that share an EDO id.
    for (int i = 0; i < node->geometryCount(); ++i) {
        const vmk::CRefPtr<vmk::CPolyhedronBody> piece =
            slicePieceInWorld(node->geometryAt(i), world);
        if (!piece || piece->IsEmpty())
            continue;
        const vmk::CRefPtr<vmk::CBody> result = cutPiece(piece);
        if (result && !result->IsEmpty())
            appendPiece(*node, *edo, result);
    }
}

// Compares bounding boxes first and runs the boolean operation just for pieces that cross the box.
// A piece fully inside is returned uncut, as the same object; one outside gives a null reference.
vmk::CRefPtr<vmk::CBody>
DLX3DSliceManager::cutPiece(const vmk::CRefPtr<vmk::CPolyhedronBody> &piece) const
{
    const vmk::CBox3 bounds = piece->Box();
    const vmk::CBox3 slice = m_sliceBody->Box();
    // Grows with the sizes involved but not below 1e-9: diagonals of 3 and 5 give 8e-9, while two
    // of 0.1 still give 1e-9.
    const double tolerance =
        kSliceSideEpsilon *
        std::max(1.0, (bounds.max - bounds.min).Length() + (slice.max - slice.min).Length());
    switch (m_box.classify(bounds.min, bounds.max, tolerance)) {
    case DLXSliceBox::Side::Outside:
        return {};
    case DLXSliceBox::Side::Inside:
        return vmk::CRefPtr<vmk::CBody>(piece.get());
    case DLXSliceBox::Side::Crossing:
        break;
    }
    const vmk::CBooleanOperate &engine = bodyBooleanOperate();
    try {
        // Open surfaces are clipped without caps; solids get the box's faces as caps.
        if (piece->IsShell())
            return vmk::CRefPtr<vmk::CBody>(
                engine.ShellIntersectBody(piece.get(), m_sliceBody.get(), 1));
        return vmk::CRefPtr<vmk::CBody>(engine.Intersect(piece.get(), m_sliceBody.get(), 0));
    } catch (const std::exception &) {
        // A failed cut counts as no piece, so the node's other geometries are still processed.
        return {};
    }
}

void DLX3DSliceManager::appendPiece(const DLXSWBatchNode &node, const DLXEdoData &edo,
                                    const vmk::CRefPtr<vmk::CBody> &piece)
{
    DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    const int typeId = int(edo.elementTypeId());
    DLXSlicedElement element;
    element.body = piece;
    element.edoId = edo.edoId();
    // The type's line look, which the edge lines of the slice viewer's wireframe mode take.
    element.typeStateSet = styles->wireframeStateSet(typeId);
    // A selected node's own state set wins, then textures, then the solid look. The starting flags
    // 7 contain bit 4, so textures are used; flags of 3 would give the solid look.
    if (node.IsSelected() && node.GetNodeStateSet())
        element.elementStateSet = node.GetNodeStateSet();
    else if (m_displayFlags & TexturesShown)
        element.elementStateSet = styles->textureStateSet(element.edoId, true);
    else
        element.elementStateSet = styles->createSolidStateSet(element.edoId, true);
    element.priority = styles->priority(typeId);
    m_slicedElements.push_back(std::move(element));
}

// Nothing is moved out: the pointer leads to the member itself, which the next reset, box or
// change of project empties under the caller.
std::vector<DLXSlicedElement> *DLX3DSliceManager::takeSlicedElements()
{
    m_sliceReady = false;
    return &m_slicedElements;
}
