/*
 * Turns clicks and moves into red line strips on the drawing plane. A left click starts a shape,
 * moves rebuild the shared point list and redraw a temporary scene node from it, and the closing
 * click copies the points into a separate node for the edit window before the preview is cleared.
 * The step tells the handlers where they are: 0 is idle, 1 is drawing. The rectangle keeps the
 * polyline's point list, preview and hand-over, and brings its own mouse handlers and prompt.
 */
#include "DLX3DSliceRedPolylineCmd.h"

#include "DLX3DSliceEditWnd.h"
#include "DLXCommandRegistration.h"
#include "DLXDisplayStyleManager.h"
#include "DLXSliceTools.h"

#include <CScene.h>
#include <CStateSet.h>
#include <CViewer.h>
#include <VertexData.h>

#include <QCoreApplication>

namespace {

constexpr float kRedlinePlaneOffset = 2000.0f;
const vmk::CColor kSliceRedlineRed(255, 0, 0, 255);

// Gives both commands one static tr() under a common translation context. The English texts are
// the lookup keys, so a reworded prompt no longer matches its translation.
struct SliceRedlineTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLX3DSliceRedline)
};

} // namespace

DLX_REGISTER_COMMAND(DLX3DSliceRedPolylineCmd, L"SlicePolyline", 3);
DLX_REGISTER_COMMAND(DLX3DSliceRedRectangleCmd, L"SliceRectangle", 3);

DLX3DSliceRedPolylineCmd::DLX3DSliceRedPolylineCmd()
    : DLX3DSliceRedPolylineCmd(SliceToolPolyline)
{}

// Lets the rectangle reuse this class under its own tool number, which the base needs to uncheck
// the right button.
DLX3DSliceRedPolylineCmd::DLX3DSliceRedPolylineCmd(int toolId)
    : DLX3DSliceRedlineBaseCmd(toolId)
{}

DLX3DSliceRedPolylineCmd::~DLX3DSliceRedPolylineCmd() = default;

void DLX3DSliceRedPolylineCmd::OnActivate(bool starting)
{
    DLX3DSliceRedlineBaseCmd::OnActivate(starting);
    showPrompt(SliceRedlineTexts::tr("Draw red polyline,click RightButton to confirm."));
}

// An unfinished shape is dropped here, not filed: the preview node leaves the scene and the points
// are emptied.
vmk::EnCommandResult DLX3DSliceRedPolylineCmd::OnDeactivate(bool ending)
{
    const vmk::EnCommandResult result = DLX3DSliceRedlineBaseCmd::OnDeactivate(ending);
    clearPreview();
    return result;
}

void DLX3DSliceRedPolylineCmd::startShapePlane()
{
    computeDrawingPlane();
    offsetDrawingPlane(kRedlinePlaneOffset);
}

vmk::EnCommandResult DLX3DSliceRedPolylineCmd::onLeftButtonDown(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args.X(), args.Y()))
        return vmk::eCmdContinue;
    wheelZoomEnabled = false;
    startShapePlane();
    vmk::CVec3f point;
    screenToDrawingPlane(args.X(), args.Y(), point);
    // Appended behind the point that was following the pointer, so that one stays fixed and this
    // one follows the next moves.
    m_points.push_back(point);
    GotoStep(1);
    return vmk::eCmdContinue;
}

// The last point follows the pointer; each click fixes it and the next move adds another.
vmk::EnCommandResult DLX3DSliceRedPolylineCmd::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (GetStep() < 1 || !insideViewport(args.X(), args.Y()))
        return vmk::eCmdContinue;
    vmk::CVec3f point;
    screenToDrawingPlane(args.X(), args.Y(), point);
    // The first point is kept, since it was fixed by the click that started the shape; with two or
    // more, the last is the follower and is replaced.
    if (m_points.size() > 1)
        m_points.pop_back();
    m_points.push_back(point);
    updatePreview();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLX3DSliceRedPolylineCmd::onRightButtonDown(const vmk::CMouseEventArgs &)
{
    // After a shape has ended the list is empty, so one right click ends the shape and the next
    // one finishes the command.
    if (GetStep() <= 0)
        return m_points.empty() ? vmk::eCmdFinish : vmk::eCmdContinue;
    // Removes the follower, which no click has fixed: with clicks at A and B and the pointer at C,
    // the list A, B, C becomes A, B. A step above 0 means the starting click has stored a point,
    // so the list is not empty.
    m_points.pop_back();
    // A line needs two fixed points; after a single click nothing is filed.
    if (m_points.size() >= 2) {
        wheelZoomEnabled = true;
        createRedLineNode();
    }
    // Must come after createRedLineNode, which reads the points that this call empties.
    clearPreview();
    GotoStep(0);
    return vmk::eCmdContinue;
}

void DLX3DSliceRedPolylineCmd::updatePreview()
{
    vmk::CViewer *viewer = Viewer();
    viewer->LockAll();
    // One colour for each vertex, so the array has to be rebuilt whenever the number of points
    // changes.
    std::vector<vmk::CColor> colours(m_points.size(), kSliceRedlineRed);
    if (m_previewNode) {
        m_previewNode->SetVertexArray(m_points);
        m_previewNode->SetColorArray(std::move(colours));
        Scene()->SetTempDirty(true);
    } else {
        m_previewNode = new DLXSimpleSceneObject;
        vmk::CRefPtr<vmk::CStateSet> preview = vmk::CStateSet::CreateStateSet();
        preview->SetAttributeMode(1, false);
        // The drawing plane lies behind the nearest corner of the scene, so without this the model
        // could hide the preview.
        preview->SetDepthTestFunction(vmk::CStateSet::eDepthAlways);
        m_previewNode->SetNodeStateSet(preview.get());
        m_previewNode->SetPrimitiveType(vmk::ePrimitiveLineStrip);
        m_previewNode->SetVertexArray(m_points);
        m_previewNode->SetColorArray(std::move(colours));
        m_previewNode->SetTempNodeType(1);
        Scene()->GetRootNode()->AddChild(m_previewNode.get());
    }
    viewer->UnlockAll();
}

void DLX3DSliceRedPolylineCmd::clearPreview()
{
    // The reference is given up even when there is no scene to take the node from, so the next
    // updatePreview builds a fresh node.
    if (m_previewNode) {
        if (vmk::CScene *scene = Scene()) {
            scene->GetRootNode()->RemoveChild(m_previewNode.get());
            scene->SetDirty();
        }
        m_previewNode = nullptr;
    }
    m_points.clear();
}

void DLX3DSliceRedPolylineCmd::createRedLineNode()
{
    if (!editWindow())
        return;
    // A node of its own, because clearPreview takes the preview node out of the scene right
    // afterwards.
    vmk::CRefPtr<DLXSimpleSceneObject> line(new DLXSimpleSceneObject);
    line->SetPrimitiveType(vmk::ePrimitiveLineStrip);
    line->SetColorArray(std::vector<vmk::CColor>(m_points.size(), kSliceRedlineRed));
    line->SetVertexArray(m_points);
    line->SetVisible(true);
    line->SetPriority(-2);
    line->SetStateSet(DLXDisplayStyleManager::overlayLineStateSet().get());
    editWindow()->addMarkNode(line.get());
}

DLX3DSliceRedRectangleCmd::DLX3DSliceRedRectangleCmd()
    : DLX3DSliceRedPolylineCmd(SliceToolRectangle)
{}

void DLX3DSliceRedRectangleCmd::OnActivate(bool starting)
{
    // Passes over the polyline's OnActivate, which would show the polyline's prompt.
    DLX3DSliceRedlineBaseCmd::OnActivate(starting);
    showPrompt(SliceRedlineTexts::tr("Draw red rectangle"));
}

vmk::EnCommandResult DLX3DSliceRedRectangleCmd::onLeftButtonDown(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args.X(), args.Y()))
        return vmk::eCmdContinue;
    if (GetStep() == 0) {
        startShapePlane();
        vmk::CVec3f point;
        screenToDrawingPlane(args.X(), args.Y(), point);
        wheelZoomEnabled = false;
        m_points.push_back(point);
        // The first corner is kept in pixels because onMouseMove builds the outline in screen
        // space.
        m_firstCornerX = args.X();
        m_firstCornerY = args.Y();
        GotoStep(1);
    } else if (GetStep() == 1) {
        wheelZoomEnabled = true;
        createRedLineNode();
        clearPreview();
        GotoFirstStep();
    }
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLX3DSliceRedRectangleCmd::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (GetStep() < 1 || !insideViewport(args.X(), args.Y()))
        return vmk::eCmdContinue;
    // Built in pixels so that the sides run along the screen's axes however the camera is turned.
    // The fifth corner repeats the first to close the line strip: from (10, 20) to (110, 70) it
    // runs (10, 20), (110, 20), (110, 70), (10, 70), (10, 20).
    const int corners[5][2] = {{m_firstCornerX, m_firstCornerY},
                               {args.X(), m_firstCornerY},
                               {args.X(), args.Y()},
                               {m_firstCornerX, args.Y()},
                               {m_firstCornerX, m_firstCornerY}};
    m_points.assign(5, vmk::CVec3f());
    for (int i = 0; i < 5; ++i)
        screenToDrawingPlane(corners[i][0], corners[i][1], m_points[i]);
    updatePreview();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLX3DSliceRedRectangleCmd::onRightButtonDown(const vmk::CMouseEventArgs &)
{
    // With a first corner set, the right click discards the rectangle unfiled; without one it
    // finishes the command.
    if (GetStep() <= 0)
        return m_points.empty() ? vmk::eCmdFinish : vmk::eCmdContinue;
    clearPreview();
    GotoFirstStep();
    return vmk::eCmdContinue;
}
