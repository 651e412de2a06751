/*
 * Collects walk-path vertices on a horizontal plane and hands them to the walk-path window.
 * pathPoint turns a pixel into a point on that plane; presses, moves and undo edit m_points, whose
 * last entry is provisional while m_hasRubberVertex is set, and updateRubberLine shows the list.
 * Step 0 means no path is begun and step 1 that one is being drawn. A right press with two or more
 * fixed vertices delivers the path and finishes the command; with fewer it drops the sketch and
 * goes back to step 0.
 */
#include "DLXCreatePolylineWalkPathCommand.h"

#include "DLXCommandRegistration.h"
#include "DLXHorizontalPlanePick.h"
#include "DLXOffsetInput.h"
#include "DLXSimpleSceneObject.h"
#include "DLXWalkPathDrawing.h"

#include <CMouseEventArgs.h>
#include <CScene.h>
#include <CStateSet.h>
#include <CViewer.h>
#include <CViewport.h>
#include <VertexData.h>

#include <QCoreApplication>

DLX_REGISTER_COMMAND(DLXCreatePolylineWalkPathCommand, L"CreatePolyPath", 3);

namespace {

constexpr int kPathPromptSector = 2;
// Paths lie this far (metres) above the floor's top.
constexpr double kPathLift = 0.1;

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// DLXSimpleSceneObject, while the reference pointer to it needs the complete type.
DLXCreatePolylineWalkPathCommand::DLXCreatePolylineWalkPathCommand() = default;

DLXCreatePolylineWalkPathCommand::~DLXCreatePolylineWalkPathCommand() = default;

void DLXCreatePolylineWalkPathCommand::OnActivate(bool first)
{
    DLXWalkPathBaseCommand::OnActivate(first);
    showSectorMessage(kPathPromptSector,
                      QCoreApplication::translate("DLXCreatePolylineWalkPathCommand",
                                                  "Click left button to draw path,click left "
                                                  "button with ctrl pressed to undo."));
}

vmk::EnCommandResult DLXCreatePolylineWalkPathCommand::OnDeactivate(bool ending)
{
    notifyCommandState(kDrawPathButton, false);
    // The prompt is cleared on each deactivation, but the sketch only when ending is true;
    // otherwise the vertices and the line stay as they are.
    clearSectorMessage(kPathPromptSector);
    // Another command starting leaves no half-drawn path behind.
    if (ending)
        clearSketch();
    return DLXWalkPathBaseCommand::OnDeactivate(ending);
}

void DLXCreatePolylineWalkPathCommand::OnCancel()
{
    clearSketch();
}

std::optional<vmk::CVec3f> DLXCreatePolylineWalkPathCommand::pathPoint(int x, int y) const
{
    const double height = walkPathWindow ? walkPathWindow->drawingBaseHeight() : 0.0;
    // Metres become millimetres here: a floor height of 3 gives (3 + 0.1) * 1000 = 3100. Without a
    // window the height counts as 0 and the plane lies at 100.
    const std::optional<vmk::CVec3> point =
        horizontalPlanePoint(*ActiveViewport(), x, y, (height + kPathLift) * 1000.0);
    if (!point)
        return std::nullopt;
    return vmk::CVec3f(float(point->x), float(point->y), float(point->z));
}

bool DLXCreatePolylineWalkPathCommand::insideViewport(const vmk::CMouseEventArgs &args) const
{
    return ActiveViewport()->ContainsPt(args.X(), args.Y());
}

vmk::EnCommandResult DLXCreatePolylineWalkPathCommand::onLeftPress(
    const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args))
        return vmk::eCmdContinue;
    // Ctrl is tested before the point is computed, so undo also works where the pointer misses the
    // drawing plane.
    if (args.IsCtrlDown()) {
        undoLastVertex();
        return vmk::eCmdContinue;
    }
    std::optional<vmk::CVec3f> point = pathPoint(args.X(), args.Y());
    if (!point)
        return vmk::eCmdContinue; // above the horizon: nothing to draw on
    // The offset is added to the picked x and y only, which keeps the vertex on the drawing plane.
    // Cancelling the dialog fixes no vertex.
    if (args.IsShiftDown()) {
        const std::optional<DLXOffsetValues> offset = askOffset(DLXOffsetKind::Offset);
        if (!offset)
            return vmk::eCmdContinue;
        point->x += float(offset->first);
        point->y += float(offset->second);
    }
    fixVertex(*point);
    // Only the first vertex advances the step; later ones leave it at 1.
    if (GetStep() == 0)
        GotoNextStep();
    return vmk::eCmdContinue;
}

// The vertex takes the rubber vertex's place, so an offset vertex stays where it was typed.
void DLXCreatePolylineWalkPathCommand::fixVertex(const vmk::CVec3f &point)
{
    if (m_hasRubberVertex)
        m_points.back() = point;
    else
        m_points.push_back(point);
    m_hasRubberVertex = false;
    updateRubberLine();
}

void DLXCreatePolylineWalkPathCommand::undoLastVertex()
{
    // The provisional vertex goes first, then the last fixed one: A B with the pointer at R
    // becomes A B and then A. The next move adds a new provisional vertex.
    if (m_hasRubberVertex && !m_points.empty())
        m_points.pop_back();
    m_hasRubberVertex = false;
    if (!m_points.empty())
        m_points.pop_back();
    // Back at step 0 moves are ignored, so the pointer cannot begin a path without a press.
    if (m_points.empty()) {
        clearSketch();
        GotoFirstStep();
        return;
    }
    updateRubberLine();
}

vmk::EnCommandResult DLXCreatePolylineWalkPathCommand::onMouseMove(
    const vmk::CMouseEventArgs &args)
{
    if (GetStep() < 1 || !insideViewport(args))
        return vmk::eCmdContinue;
    const std::optional<vmk::CVec3f> point = pathPoint(args.X(), args.Y());
    if (!point)
        return vmk::eCmdContinue;
    if (m_hasRubberVertex)
        m_points.back() = *point;
    else
        m_points.push_back(*point);
    m_hasRubberVertex = true;
    updateRubberLine();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXCreatePolylineWalkPathCommand::onRightPress(
    const vmk::CMouseEventArgs &args)
{
    // Before the first vertex a right press does nothing and the command stays active.
    if (GetStep() <= 0 || !insideViewport(args))
        return vmk::eCmdContinue;
    if (m_hasRubberVertex && !m_points.empty())
        m_points.pop_back();
    m_hasRubberVertex = false;
    // The provisional vertex no longer counts here, so one press and a move do not make a path.
    if (m_points.size() < 2) {
        clearSketch();
        GotoFirstStep();
        return vmk::eCmdContinue;
    }
    Viewer()->LockAll();
    // The window gets the vertices before clearSketch empties the list. Without a window the
    // drawing is dropped and the command still finishes.
    if (walkPathWindow)
        walkPathWindow->addWalkPath(m_points);
    Viewer()->UnlockAll();
    clearSketch();
    notifyCommandState(kDrawPathButton, false);
    return vmk::eCmdFinish;
}

void DLXCreatePolylineWalkPathCommand::clearSketch()
{
    // With no scene left, only the reference and the vertices are released.
    if (m_rubberNode && Scene()) {
        Viewer()->LockAll();
        Scene()->GetRootNode()->RemoveChild(m_rubberNode.get());
        Viewer()->SetDirty();
        Viewer()->UnlockAll();
    }
    m_rubberNode = nullptr;
    m_points.clear();
    m_hasRubberVertex = false;
}

void DLXCreatePolylineWalkPathCommand::updateRubberLine()
{
    Viewer()->LockAll();
    std::vector<vmk::CColor> colours(m_points.size(), vmk::CColor::Red);
    // The node is built and attached once per sketch; later calls only replace its arrays.
    // clearSketch resets the pointer, so the next path gets a new node.
    if (!m_rubberNode) {
        m_rubberNode = new DLXSimpleSceneObject;
        vmk::CRefPtr<vmk::CStateSet> look = vmk::CStateSet::CreateStateSet();
        look->SetFaceMode(vmk::CStateSet::eFaceBoth);
        look->SetAttributeMode(1, false);
        m_rubberNode->SetNodeStateSet(look.get());
        m_rubberNode->SetPrimitiveType(vmk::ePrimitiveLineStrip);
        Scene()->GetRootNode()->AddChild(m_rubberNode.get());
    }
    m_rubberNode->SetVertexArray(m_points);
    m_rubberNode->SetColorArray(std::move(colours));
    Scene()->SetDirty();
    Viewer()->SetDirty();
    Viewer()->UnlockAll();
}
