/*
 * Draws an open polyline vertex by vertex and stores it as a red-line. Step 0 means no line is
 * begun and step 1 that a vertex is fixed; m_points holds the fixed vertices and, while
 * m_rubberVertex is set, one provisional vertex at its end. Presses and moves edit that list and
 * updateRubberLine shows it. A right press drops the provisional vertex, stores the rest if it
 * makes a line, and returns to step 0 for the next one.
 */
#include "DLXCreatePolylineCommand.h"

#include "DLXCommandRegistration.h"
#include "DLXDisplayStyleManager.h"
#include "DLXSimpleSceneObject.h"
#include "DLXStoredTexts.h"
#include "DLXViewerManager.h"

#include <CGroupNode.h>
#include <CMouseEventArgs.h>
#include <CScene.h>
#include <CStateSet.h>
#include <CViewer.h>
#include <VertexData.h>

DLX_REGISTER_COMMAND(DLXCreatePolylineCommand, L"CreatePolyline", 3);

namespace {

const vmk::CColor kSketchRed(255, 0, 0, 255);

} // namespace

// A command replaced while drawing leaves no rubber line behind.
vmk::EnCommandResult DLXCreatePolylineCommand::OnDeactivate(bool ending)
{
    // The sketch goes first, while the base class has not yet deactivated the command.
    clearSketch();
    notifyCommandState(toolButton(), false);
    return DLXRedLinesBaseCommand::OnDeactivate(ending);
}

vmk::EnCommandResult DLXCreatePolylineCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args))
        return vmk::eCmdContinue;
    // The pressed point, not the last move's, becomes the vertex.
    if (m_rubberVertex)
        m_points.pop_back();
    m_rubberVertex = false;
    m_points.push_back(sketchPoint(args.X(), args.Y()));
    GotoStep(1);
    // A single vertex makes no line, so the sketch node first appears with the next move or press.
    if (m_points.size() > 1)
        updateRubberLine();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXCreatePolylineCommand::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (GetStep() < 1 || !insideViewport(args))
        return vmk::eCmdContinue;
    // The old provisional vertex is replaced, not kept: with A and B fixed, moves to C and then D
    // give A B C and then A B D.
    if (m_rubberVertex)
        m_points.pop_back();
    m_points.push_back(sketchPoint(args.X(), args.Y()));
    m_rubberVertex = true;
    updateRubberLine();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXCreatePolylineCommand::onRightPress(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args))
        return vmk::eCmdContinue;
    // The right press that ends a line leaves the list empty at step 0, so a second one finishes
    // the command.
    if (GetStep() == 0)
        return m_points.empty() ? vmk::eCmdFinish : vmk::eCmdContinue;
    if (m_rubberVertex)
        m_points.pop_back();
    m_rubberVertex = false;
    // The commit reads m_points and so must come before clearSketch empties it. With A and B fixed
    // and the pointer at C, only A-B is stored.
    if (m_points.size() >= 2)
        commitRedline();
    clearSketch();
    GotoStep(0);
    return vmk::eCmdContinue;
}

void DLXCreatePolylineCommand::updateRubberLine()
{
    vmk::CViewer *viewer = Viewer();
    viewer->LockAll();
    // One colour per vertex: the array is rebuilt with the points so that the two lengths agree.
    std::vector<vmk::CColor> colors(m_points.size(), kSketchRed);
    if (m_rubberNode) {
        m_rubberNode->SetVertexArray(m_points);
        m_rubberNode->SetColorArray(std::move(colors));
        viewer->Scene()->SetDirty();
    } else {
        m_rubberNode = new DLXSimpleSceneObject;
        vmk::CRefPtr<vmk::CStateSet> look = vmk::CStateSet::CreateStateSet();
        look->SetFaceMode(vmk::CStateSet::eFaceBoth);
        look->SetAttributeMode(1, false);
        // The depth test passes everywhere, so the model does not hide the line being drawn.
        look->SetDepthTestFunction(vmk::CStateSet::eDepthAlways);
        m_rubberNode->SetNodeStateSet(look.get());
        m_rubberNode->SetPrimitiveType(vmk::ePrimitiveLineStrip);
        m_rubberNode->SetVertexArray(m_points);
        m_rubberNode->SetColorArray(std::move(colors));
        viewer->Scene()->GetRootNode()->AddChild(m_rubberNode.get());
    }
    viewer->UnlockAll();
}

void DLXCreatePolylineCommand::commitRedline()
{
    vmk::CViewer *viewer = Viewer();
    viewer->LockAll();
    vmk::CRefPtr<DLXSimpleSceneObject> line(new DLXSimpleSceneObject);
    line->SetVertexArray(m_points);
    line->SetColorArray(std::vector<vmk::CColor>(m_points.size(), kSketchRed));
    line->SetPrimitiveType(vmk::ePrimitiveLineStrip);
    line->SetVisible(true);
    line->SetStateSet(DLXDisplayStyleManager::redLineStateSet().get());
    QStringList shape{QStringLiteral("0")};
    for (const vmk::CVec3f &point : m_points)
        shape << formatPointText(point);
    viewerManager()->saveRedline(line.get(), joinPointList(shape), 0);
    viewer->UnlockAll();
}

void DLXCreatePolylineCommand::clearSketch()
{
    if (m_rubberNode) {
        // Without a viewer there is no scene to detach the node from, and only the reference is
        // dropped.
        if (vmk::CViewer *viewer = Viewer()) {
            viewer->Scene()->GetRootNode()->RemoveChild(m_rubberNode.get());
            viewer->SetDirty();
        }
        m_rubberNode = nullptr;
    }
    m_points.clear();
    m_rubberVertex = false;
}
