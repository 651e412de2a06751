/*
 * Turns mouse input into measured points, draws a temporary line with markers and optional text,
 * and builds the finished mark. A press or move goes through pickMeasurePoint to the subclass's
 * addPoint or movePoint, for which takeClick, followPointer, showRubberBand and completeMark are
 * the building blocks. They share m_points, whose last entry may still follow the pointer;
 * fixedCount tells it from the clicked ones. setCommandData has to supply the viewer manager
 * before a mark is completed or removed.
 */
#include "DLXBaseMeasureCommand.h"

#include "DLXAppContext.h"
#include "DLXModelViewerUI.h"
#include "DLXRedlineNodes.h"
#include "DLXSimpleSceneObject.h"
#include "DLXViewerManager.h"

#include <CGroupNode.h>
#include <CMouseEventArgs.h>
#include <CScene.h>
#include <CStateSet.h>
#include <CVectorGraphics2D.h>
#include <CVectorText2D.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int kMeasureCrossCursor = 17, kMeasureEndCursor = 29;
constexpr float kMeasureTextHeight = 12.0f;
constexpr int kMeasureTempNodeType = 1;

// The cursor that tells what the pointer snaps to; -1 leaves it as it is.
int cursorOfSnapKind(int kind)
{
    // Kind 0 gives the same cursor as kMeasureCrossCursor, so moving off the model brings back the
    // cross.
    switch (kind) {
    case 0: return 17;
    case 1: return 34;
    case 2: case 4: case 9: return 33;
    case 3: return 37;
    case 5: return 32;
    case 6: case 8: return 38;
    case 7: return 39;
    case 10: return 41;
    default: return -1;
    }
}

void removeMeasureNode(vmk::CViewer &viewer, vmk::CSceneNode *node)
{
    if (node)
        viewer.Scene()->GetRootNode()->RemoveChild(node);
}

} // namespace

DLXBaseMeasureCommand::~DLXBaseMeasureCommand() = default;

void DLXBaseMeasureCommand::setCommandData(void *data)
{
    m_viewerManager = static_cast<DLXViewerManager *>(data);
}

QString DLXBaseMeasureCommand::resultText() const
{
    return QString::number(measuredValue(), 'f', 2) + QStringLiteral("m");
}

QString DLXBaseMeasureCommand::promptText() const
{
    return QCoreApplication::translate("DLXBaseMeasureCommand", "Left click to select a point.");
}

void DLXBaseMeasureCommand::OnActivate(bool first)
{
    DLXUICommand::OnActivate(first);
    setCursorShape(kMeasureCrossCursor);
    showSectorMessage(2, promptText());
    setViewerMiddleButtonNavigation(false);
    notifyCommandState(viewerCmdType(), true);
    if (view())
        view()->showCaptureFlagBar(true);
}

// With ending false the points and the rubber band are kept, while button state, prompt, cursor
// and middle-button navigation are given back in both cases.
vmk::EnCommandResult DLXBaseMeasureCommand::OnDeactivate(bool ending)
{
    // A measurement in progress leaves no rubber band behind.
    if (ending)
        abandonMeasurement();
    notifyCommandState(viewerCmdType(), false);
    clearSectorMessage(2);
    setCursorShape(kMeasureEndCursor);
    setViewerMiddleButtonNavigation(true);
    if (view())
        view()->showCaptureFlagBar(false);
    return DLXUICommand::OnDeactivate(ending);
}

void DLXBaseMeasureCommand::abandonMeasurement()
{
    removeRubberBand();
    // Only the reference is dropped: a mark already handed over by completeMark is not taken back
    // from the viewer manager.
    m_resultNode = nullptr;
    m_points.clear();
}

int DLXBaseMeasureCommand::pickMeasurePoint(int x, int y, vmk::CVec3f &point) const
{
    vmk::CVec3 nearPoint, farPoint;
    ActiveViewport()->PixelToRay(x, y, nearPoint, farPoint);
    // The ray reaches z = 0 at the fraction -near.z / along.z: from z 10 to z -90 that is 10 / 100
    // = 0.1 of the way. A ray nearly parallel to the plane would divide by almost zero, so it
    // takes a default point.
    const vmk::CVec3 along = farPoint - nearPoint;
    // The ground plane z = 0 gives the plan position near which axis points are sought.
    point = std::abs(along.z) < 1e-6
                ? vmk::CVec3f()
                : vmk::CVec3f(nearPoint + along * (-nearPoint.z / along.z));
    const int kind = view()->snapPoint(x, y, point, nullptr, nullptr);
    // Without a hit the point is put a thousandth of the way along the ray, so it still lies under
    // the pointer.
    if (kind == 0)
        point = vmk::CVec3f(nearPoint + along * 0.001);
    return kind;
}

vmk::EnCommandResult DLXBaseMeasureCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    if (!ActiveViewport()->ContainsPt(args.X(), args.Y()))
        return vmk::eCmdContinue;
    vmk::CVec3f point;
    if (pickMeasurePoint(args.X(), args.Y(), point) == 0) {
        // Said in the prompt's place: a click that silently left no point looked ignored.
        showSectorMessage(2, QCoreApplication::translate(
                                 "DLXBaseMeasureCommand",
                                 "No point of the model under the pointer: click on an element."));
        return vmk::eCmdContinue;
    }
    showSectorMessage(2, promptText());
    return addPoint(point);
}

vmk::EnCommandResult DLXBaseMeasureCommand::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (!ActiveViewport()->ContainsPt(args.X(), args.Y()))
        return vmk::eCmdContinue;
    vmk::CVec3f point;
    setSnapCursor(pickMeasurePoint(args.X(), args.Y(), point));
    // Also over empty space, so that the rubber band follows the pointer there.
    return movePoint(point);
}

vmk::EnCommandResult DLXBaseMeasureCommand::onRightPress(const vmk::CMouseEventArgs &)
{
    // With points held, a right press only discards them and returns to the first step; with none
    // it ends the command.
    if (m_points.empty())
        return vmk::eCmdFinish;
    abandonMeasurement();
    GotoFirstStep();
    return vmk::eCmdContinue;
}

void DLXBaseMeasureCommand::setSnapCursor(int snapKind)
{
    const int cursor = cursorOfSnapKind(snapKind);
    if (cursor >= 0)
        setCursorShape(cursor);
}

void DLXBaseMeasureCommand::takeClick(const vmk::CVec3f &point, std::size_t fixedCount)
{
    // With fixedCount 1 and the points A, P the click overwrites P; with A alone it is appended.
    // Without the replacement the pointer's last position would count as a measured point.
    if (m_points.size() > fixedCount)
        m_points.back() = point;
    else
        m_points.push_back(point);
}

void DLXBaseMeasureCommand::startMeasurement(const vmk::CVec3f &point)
{
    removeRubberBand();
    m_points = {point};
    GotoNextStep();
}

void DLXBaseMeasureCommand::followPointer(const vmk::CVec3f &point, std::size_t fixedCount)
{
    // One trailing point at most is dropped: with fixedCount 2, A, B, P becomes A, B and the new
    // P, so the list does not grow with each move.
    if (m_points.size() > fixedCount)
        m_points.pop_back();
    m_points.push_back(point);
    updateRubberBand();
}

std::vector<vmk::CVec3f> DLXBaseMeasureCommand::fixedOrAllPoints(bool temporary) const
{
    // Takes the last point to be the one that follows the pointer: A, B, P gives A, B. The empty
    // list is excluded because end() - 1 would be invalid there.
    if (temporary && !m_points.empty())
        return {m_points.begin(), m_points.end() - 1};
    return m_points;
}

void DLXBaseMeasureCommand::completeMark()
{
    vmk::CViewer *viewer = Viewer();
    viewer->LockAll();
    // The parts use all of m_points, so a point that still follows the pointer must have been
    // replaced by a click before. The member keeps a reference so that removeCurrentMark can name
    // the same mark.
    m_resultNode = new vmk::CGroupNode;
    m_resultNode->AddChild(createLineNode(m_points).get());
    m_resultNode->AddChild(createTextNode().get());
    m_resultNode->AddChild(createMarkerNode(false).get());
    m_viewerManager->addMarkupResult(m_resultNode.get(), resultText());
    viewer->UnlockAll();
}

void DLXBaseMeasureCommand::removeCurrentMark()
{
    if (m_resultNode)
        m_viewerManager->removeMarkupResult(m_resultNode.get());
}

void DLXBaseMeasureCommand::removeRubberBand()
{
    vmk::CViewer *viewer = Viewer();
    if (!viewer)
        return;
    viewer->LockAll();
    removeMeasureNode(*viewer, m_tempLineNode.get());
    removeMeasureNode(*viewer, m_tempMarkerNode.get());
    removeMeasureNode(*viewer, m_tempTextNode.get());
    // Cleared so that the next showRubberBand creates a line and adds it to the scene instead of
    // updating one that is no longer there.
    m_tempLineNode = nullptr;
    m_tempMarkerNode = nullptr;
    m_tempTextNode = nullptr;
    viewer->SetDirty();
    viewer->UnlockAll();
}

void DLXBaseMeasureCommand::showRubberBand(const std::vector<vmk::CVec3f> &linePoints)
{
    vmk::CViewer *viewer = Viewer();
    viewer->LockAll();
    vmk::CGroupNode *root = viewer->Scene()->GetRootNode();
    // The line node stays in the scene from move to move and gets new vertices with one colour for
    // each, while the markers are rebuilt every time.
    if (m_tempLineNode) {
        m_tempLineNode->SetVertexArray(linePoints);
        m_tempLineNode->SetColorArray(std::vector<vmk::CColor>(linePoints.size(), m_color));
        viewer->Scene()->SetTempDirty(true);
    } else {
        m_tempLineNode = createLineNode(linePoints);
        m_tempLineNode->SetTempNodeType(kMeasureTempNodeType);
        // This set replaces the one from createLineNode. Its depth test always passes, so model
        // parts in front do not hide the dashed line.
        vmk::CRefPtr<vmk::CStateSet> dashed = vmk::CStateSet::CreateStateSet();
        dashed->SetLineStipple(1, 255);
        dashed->SetDepthTestFunction(vmk::CStateSet::eDepthAlways);
        m_tempLineNode->SetStateSet(dashed.get());
        root->AddChild(m_tempLineNode.get());
    }
    removeMeasureNode(*viewer, m_tempMarkerNode.get());
    m_tempMarkerNode = createMarkerNode(true);
    m_tempMarkerNode->SetTempNodeType(kMeasureTempNodeType);
    root->AddChild(m_tempMarkerNode.get());
    if (rubberBandHasText()) {
        removeMeasureNode(*viewer, m_tempTextNode.get());
        m_tempTextNode = createTextNode();
        m_tempTextNode->SetTempNodeType(kMeasureTempNodeType);
        root->AddChild(m_tempTextNode.get());
    }
    viewer->UnlockAll();
}

vmk::CRefPtr<DLXSimpleSceneObject>
DLXBaseMeasureCommand::createLineNode(const std::vector<vmk::CVec3f> &points) const
{
    vmk::CRefPtr<DLXSimpleSceneObject> line(new DLXSimpleSceneObject);
    line->SetVertexArray(points);
    line->SetColorArray(std::vector<vmk::CColor>(points.size(), m_color));
    line->SetPrimitiveType(linePrimitive());
    line->SetVisible(true);
    line->SetPriority(-1);
    vmk::CRefPtr<vmk::CStateSet> look = vmk::CStateSet::CreateStateSet();
    look->SetAttributeMode(1, false);
    look->SetAttributeMode(4, false);
    line->SetStateSet(look.get());
    return line;
}

vmk::CRefPtr<vmk::CVectorText2D> DLXBaseMeasureCommand::createTextNode() const
{
    // Without an application context the font path is empty. The text is fixed at creation, so
    // showing a new value takes a new node.
    const QString font = appContext() ? appContext()->vectorTextFontPath() : QString();
    return vmk::CRefPtr<vmk::CVectorText2D>(new vmk::CVectorText2D(
        textPosition(), vmk::CVec3f(), resultText().toStdWString(), font.toStdString(),
        kMeasureTextHeight, m_color, 1, vmk::CVec2f(0, 0), 0.0f, vmk::CVec2f(1, 1)));
}

vmk::CRefPtr<vmk::CGroupNode> DLXBaseMeasureCommand::createMarkerNode(bool temporary) const
{
    vmk::CRefPtr<vmk::CGroupNode> markers(new vmk::CGroupNode);
    for (const vmk::CVec3f &point : markedPoints(temporary)) {
        markers->AddChild(new vmk::CVectorGraphics2D(
            crossMarkShape(), std::vector<vmk::CColor>(crossMarkShape().size(), m_color),
            point, vmk::CVec3f(), false, vmk::CVec2f(0, 0), 0.0f, vmk::CVec2f(1, 1)));
    }
    return markers;
}
