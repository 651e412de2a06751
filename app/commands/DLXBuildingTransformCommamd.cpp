/*
 * Moves or turns a picked building through a gizmo and passes the result to the viewer manager
 * over the bus. A press calls selectBuilding, whose answer fills m_buildingId, m_gizmoMatrix and
 * the box through pointers; the gizmo matrix is then shifted to the box centre. Moves derive a
 * preview from that matrix and the picked point, both unchanged during the drag, so nothing
 * accumulates. The release takes the centre out of the preview and sends it, and endDrag hides the
 * gizmo. m_active marks a drag, and mode changes are refused while it is set.
 */
#include "DLXBuildingTransformCommamd.h"

#include "CBoundingBoxSymbol.h"
#include "CCirlcle.h"
#include "CLine.h"
#include "DLXBuildingParameters.h"
#include "DLXCommandRegistration.h"
#include "DLXCustomUIEvent.h"
#include "DLXHorizontalPlanePick.h"
#include "DLXModelViewerUI.h"
#include "DLXOffsetInput.h"
#include "DLXUIEventDispatcher.h"

#include <CColor.h>
#include <CKeyEventArgs.h>
#include <CMouseEventArgs.h>
#include <CScene.h>
#include <CViewer.h>
#include <CVisualNode.h>
#include <VirtualKeys.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

DLX_REGISTER_COMMAND(DLXBuildingTransformCommamd, L"TransformBuilding", 5);

namespace {

constexpr double kGizmoPi = 3.14159265358979323846;
// Closer than this to the gizmo's axis (model units) a pointer gives no direction to turn by.
constexpr double kAxisTolerance = 1.0;

struct TransformTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXBuildingTransformCommamd)
};

QString pointText(const vmk::CVec3 &p)
{
    return QStringLiteral("%1,%2,%3").arg(p.x).arg(p.y).arg(p.z);
}

vmk::CMatrix4 inverseOf(const vmk::CMatrix4 &m)
{
    // A matrix without an inverse gives the identity, so callers go on with untransformed
    // coordinates.
    vmk::CMatrix4 inverse;
    return m.Inverse(inverse) ? inverse : vmk::CMatrix4();
}

bool isFiniteMatrix(const vmk::CMatrix4 &m)
{
    for (const double value : m.m) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// Straight to the view's dispatcher, as the viewer manager hears it; the out parameters of 352
// are filled when this returns. A view without a dispatcher hears nothing.
void sendToViewerManager(const DLXModelViewerUI *view, int commandId, std::vector<quint64> params)
{
    sendBusCommand(view ? view->dispatcher() : nullptr, commandId, std::move(params));
}

vmk::CVec3f toFloat(const vmk::CVec3 &p)
{
    return vmk::CVec3f(float(p.x), float(p.y), float(p.z));
}

} // namespace

DLXBuildingTransformCommamd::DLXBuildingTransformCommamd()
    : m_gizmo(new vmk::CGroupNode)
    , m_axisLine(new CLine)
    , m_boxSymbol(new CBoundingBoxSymbol)
    , m_circle(new CCirlcle)
    , m_dragLine(new CLine)
{
    // The drag line stays outside the gizmo: its ends are world coordinates, which the gizmo's
    // transformation would move a second time.
    m_gizmo->AddChild(m_axisLine.get());
    m_gizmo->AddChild(m_boxSymbol.get());
    m_gizmo->AddChild(m_circle.get());
}

DLXBuildingTransformCommamd::~DLXBuildingTransformCommamd() = default;

void DLXBuildingTransformCommamd::OnActivate(bool first)
{
    DLXUICommand::OnActivate(first);
    setCursorShape(29);
    showStatusMessage(QString());
    setMode(Translation);
    setGizmoTransform(vmk::CMatrix4());
    // The nodes join the scene on the first activation and leave it when the command ends, so a
    // later activation does not add them twice.
    if (!first || !Scene())
        return;
    Viewer()->LockAll();
    for (vmk::CSceneNode *node : {static_cast<vmk::CSceneNode *>(m_axisLine.get()),
                                  static_cast<vmk::CSceneNode *>(m_boxSymbol.get()),
                                  static_cast<vmk::CSceneNode *>(m_circle.get()),
                                  static_cast<vmk::CSceneNode *>(m_dragLine.get())})
        node->SetVisible(false);
    Scene()->GetRootNode()->AddChild(m_gizmo.get());
    Scene()->GetRootNode()->AddChild(m_dragLine.get());
    Viewer()->UnlockAll();
}

vmk::EnCommandResult DLXBuildingTransformCommamd::OnDeactivate(bool ending)
{
    // The viewer manager forgets its building and hides its box.
    float box[6] = {0, 0, 0, 0, 0, 0};
    selectBuilding(0, box);
    endDrag();
    if (ending && Scene()) {
        // The gizmo leaves the scene with the command.
        Viewer()->LockAll();
        Scene()->GetRootNode()->RemoveChild(m_gizmo.get());
        Scene()->GetRootNode()->RemoveChild(m_dragLine.get());
        Viewer()->UnlockAll();
    }
    return DLXUICommand::OnDeactivate(ending);
}

vmk::EnCommandResult DLXBuildingTransformCommamd::OnKeyEvent(const vmk::CKeyEventArgs &args)
{
    // Reacts to the release of Ctrl, so the key repeat of a held key does not flip the mode back
    // and forth.
    if (args.EventType() == vmk::eKeyUp && args.Key() == vmk::VK_CONTROL_KEY)
        setMode(m_mode == Translation ? Rotation : Translation);
    return vmk::eCmdContinue; // Escape does not end it
}

vmk::EnCommandResult DLXBuildingTransformCommamd::OnMouseEvent(const vmk::CMouseEventArgs &args)
{
    if (args.EventType() == vmk::eMouseDoubleClick && args.Buttons() == vmk::eRightButton) {
        cancelAll();
        return vmk::eCmdContinue;
    }
    // What the navigation took stays its own; nothing a mouse does ends the command.
    const vmk::EnCommandResult result = DLXUICommand::OnMouseEvent(args);
    return result == vmk::eCmdFinish ? vmk::eCmdContinue : result;
}

void DLXBuildingTransformCommamd::setMode(int mode)
{
    if (m_active)
        return;
    showSectorMessage(0, mode != Translation ? TransformTexts::tr("Rotation Mode")
                                             : TransformTexts::tr("Translation Mode"));
    m_mode = mode;
    m_axisLine->SetVisible(false);
    m_boxSymbol->SetVisible(false);
    m_circle->SetVisible(false);
    markDirty();
}

vmk::EnCommandResult DLXBuildingTransformCommamd::onLeftPress(const vmk::CMouseEventArgs &args)
{
    showSectorMessage(
        2,
        m_mode == Rotation
            ? TransformTexts::tr("Drag to rotate building,double click right mouse to cancel all")
            : TransformTexts::tr(
                  "Drag to translate building,double click right mouse to cancel all"));
    showSectorMessage(
        1, TransformTexts::tr(
               "press ctrl to switch mode,press shift while draging for accuracy control"));
    m_pickedPoint = vmk::CVec3();
    const vmk::CVisualNode *node = Viewer()->PickObject(args.X(), args.Y(), m_pickedPoint);
    const double far = std::numeric_limits<float>::max();
    // Three minima, then three maxima. The box starts inverted, with the minima above the maxima,
    // which is the usual empty state for widening by min and max.
    float box[6] = {float(far), float(far), float(far), float(-far), float(-far), float(-far)};
    selectBuilding(node ? node->Tag().GetObjID() : 0, box);

    Viewer()->LockAll();
    // Tests the answer of the selection, not the picked node: a hit alone does not start a drag.
    if (m_buildingId != 0) {
        // The gizmo stands at the box centre in plan, at the building's own height 0.
        const vmk::CVec3 centre((box[0] + box[3]) / 2, (box[1] + box[4]) / 2, 0);
        m_centreMatrix = vmk::CMatrix4::Translation(centre);
        // This relies on the selection having just set m_gizmoMatrix afresh; otherwise the centre
        // shifts of successive presses would pile up. The left factor acts first: gizmo
        // coordinates are moved to the centre, then placed as the building is.
        m_gizmoMatrix = m_centreMatrix * m_gizmoMatrix;
        setGizmoTransform(m_gizmoMatrix);
        m_localPick = inverseOf(m_gizmoMatrix).TransformPoint(m_pickedPoint);
        const vmk::CColor black = vmk::CColor::Black;
        m_axisLine->setLine({0, 0, box[2]}, {0, 0, box[5]}, true, black);
        // The centre is subtracted because the gizmo's transformation adds it again: x from 2 to 8
        // becomes -3 to 3 about the centre 5. Heights stay as they are, since the centre has z 0.
        m_boxSymbol->setBox(toFloat(vmk::CVec3(box[0], box[1], box[2]) - centre),
                            toFloat(vmk::CVec3(box[3], box[4], box[5]) - centre), true, black);
        // About the gizmo origin, as far from it as the picked point is.
        m_circle->setCircle({0, 0, 0}, float(m_localPick.Length()), false, black);
        m_axisLine->SetVisible(true);
        m_boxSymbol->SetVisible(true);
        m_circle->SetVisible(m_mode == Rotation);
        m_dragLine->SetVisible(false);
        m_active = true;
    } else {
        m_axisLine->SetVisible(false);
        m_boxSymbol->SetVisible(false);
        m_circle->SetVisible(false);
        m_dragLine->SetVisible(false);
        m_active = false;
    }
    Viewer()->UnlockAll();
    markDirty();
    showStatusMessage(pointText(m_pickedPoint));
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXBuildingTransformCommamd::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (!m_active)
        return vmk::eCmdContinue;
    // The drag plane passes through the picked point: the building never moves vertically.
    const std::optional<vmk::CVec3> world =
        horizontalPlanePoint(*ActiveViewport(), args.X(), args.Y(), m_pickedPoint.z);
    if (world) {
        // Uses the matrix from the press, not the preview, so the offset or angle is measured from
        // the start of the drag. When the pointer gives no point on the plane, the last preview
        // stays.
        const vmk::CVec3 local = inverseOf(m_gizmoMatrix).TransformPoint(*world);
        Viewer()->LockAll();
        if (m_mode == Rotation)
            previewRotation(local);
        else
            previewTranslation(local, *world);
        Viewer()->UnlockAll();
    }
    markDirty();
    return vmk::eCmdContinue;
}

void DLXBuildingTransformCommamd::previewRotation(const vmk::CVec3 &local)
{
    double ax = m_localPick.x, ay = m_localPick.y, bx = local.x, by = local.y;
    const double a = std::hypot(ax, ay), b = std::hypot(bx, by);
    // On the axis there is no direction: the last preview stays.
    if (a < kAxisTolerance || b < kAxisTolerance)
        return;
    ax /= a, ay /= a, bx /= b, by /= b;
    // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the clamp.
    // acos has no sign, so the cross product supplies it: from (1,0) to (0,1) it is 1, giving +90
    // degrees; to (0,-1) it is -1, giving -90.
    double angle = std::acos(std::clamp(ax * bx + ay * by, -1.0, 1.0));
    if (ax * by - bx * ay <= 0)
        angle = -angle;
    m_dragMatrix = vmk::CMatrix4::Rotation(vmk::CVec3(0, 0, 1), angle);
    setGizmoTransform(m_dragMatrix * m_gizmoMatrix);
    m_dragLine->setLine(toFloat(m_gizmoMatrix.GetTranslation()),
                        toFloat(m_gizmoMatrix.TransformPoint(local)), true, vmk::CColor::Black);
    showStatusMessage(QStringLiteral("%1 degree").arg(angle * 180 / kGizmoPi));
}

void DLXBuildingTransformCommamd::previewTranslation(const vmk::CVec3 &local,
                                                     const vmk::CVec3 &world)
{
    // The offset runs along the gizmo's axes, not the world's: for a building already turned by 90
    // degrees, a drag along world x shows up as a y offset. Clearing z keeps the move in plan.
    vmk::CVec3 offset = local - m_localPick;
    offset.z = 0;
    setGizmoTransform(vmk::CMatrix4::Translation(offset) * m_gizmoMatrix);
    m_dragLine->setLine(toFloat(m_pickedPoint), toFloat(world), true, vmk::CColor::Black);
    showStatusMessage(pointText(offset));
}

vmk::EnCommandResult DLXBuildingTransformCommamd::onLeftRelease(const vmk::CMouseEventArgs &args)
{
    if (!m_active)
        return vmk::eCmdContinue;
    // Without Shift the dragged preview is sent; with it the typed values replace the preview
    // first, and a cancelled prompt sends nothing. The preview is drag * centre * building, so the
    // inverse centre in front makes the drag act about the box centre before the building's own
    // matrix. A press without a move sends that matrix unchanged.
    if (!args.IsShiftDown() || applyTypedValues())
        sendTransform(inverseOf(m_centreMatrix) * m_previewMatrix);
    endDrag();
    return vmk::eCmdContinue;
}

bool DLXBuildingTransformCommamd::applyTypedValues()
{
    const bool rotating = m_mode == Rotation;
    const std::optional<DLXOffsetValues> typed =
        askOffset(rotating ? DLXOffsetKind::Rotate : DLXOffsetKind::Offset);
    if (!typed)
        return false;
    if (rotating) {
        // Typed degrees become radians, 90 giving about 1.5708. Building on m_gizmoMatrix makes
        // the typed value replace the dragged amount instead of adding to it.
        m_dragMatrix =
            vmk::CMatrix4::Rotation(vmk::CVec3(0, 0, 1), typed->first * kGizmoPi / 180.0);
        setGizmoTransform(m_dragMatrix * m_gizmoMatrix);
    } else {
        setGizmoTransform(vmk::CMatrix4::Translation({typed->first, typed->second, 0})
                          * m_gizmoMatrix);
    }
    return true;
}

void DLXBuildingTransformCommamd::sendTransform(const vmk::CMatrix4 &matrix)
{
    if (!isFiniteMatrix(matrix))
        return;
    // The change carries a pointer to this local copy, so the receiver must take the matrix over
    // before the call returns.
    vmk::CMatrix4 stored = matrix;
    DLXBuildingTransform change{m_buildingId, &stored};
    sendToViewerManager(view(), 353, {busPointer(&change)});
}

void DLXBuildingTransformCommamd::cancelAll()
{
    // endDrag leaves m_buildingId set, so cancelling also works after the release, for the
    // building last selected.
    if (m_buildingId == 0)
        return;
    setGizmoTransform(vmk::CMatrix4());
    sendToViewerManager(view(), 355, {m_buildingId});
    endDrag();
}

void DLXBuildingTransformCommamd::endDrag()
{
    m_active = false;
    // The command's own nodes are hidden with or without a viewer; only the lock needs one.
    if (Viewer())
        Viewer()->LockAll();
    m_axisLine->SetVisible(false);
    m_boxSymbol->SetVisible(false);
    m_circle->SetVisible(false);
    m_dragLine->SetVisible(false);
    if (Viewer())
        Viewer()->UnlockAll();
    markDirty();
}

void DLXBuildingTransformCommamd::selectBuilding(quint64 edoId, float *box)
{
    // The receiver writes through these pointers, so the previous id and matrix are overwritten.
    // The box must have room for six floats, and an edoId of 0 selects no building.
    DLXBuildingSelection selection{edoId, &m_buildingId, &m_gizmoMatrix, box};
    sendToViewerManager(view(), 352, {busPointer(&selection)});
}

void DLXBuildingTransformCommamd::setGizmoTransform(const vmk::CMatrix4 &matrix)
{
    // The scene node takes floats; setting the double matrix together with it keeps the
    // transformation that is sent in step with the gizmo shown.
    m_previewMatrix = matrix;
    m_gizmo->SetTransform(vmk::CMatrix4f(matrix));
}

void DLXBuildingTransformCommamd::markDirty()
{
    if (Scene())
        Scene()->SetDirty();
    if (Viewer())
        Viewer()->SetDirty();
}
