/*
 * Measures distances and angles on the slice. The shared base holds the point list and the preview
 * nodes drawn from it: the first click starts the list, each move overwrites its last point and
 * refreshes the preview, and finishing builds a separate group for the edit window, clears the
 * preview and returns to the first step. A distance takes two points, an angle three with the axis
 * in the middle. The step number equals the count of points already fixed, so steps and points
 * must advance together.
 */
#include "DLX3DSliceMeasureCommands.h"

#include "DLX3DSliceEditWnd.h"
#include "DLXCommandRegistration.h"
#include "DLXRedlineNodes.h"
#include "DLXSliceMeasureTexts.h"
#include "DLXSliceTools.h"

#include <CScene.h>
#include <CStateSet.h>
#include <CViewer.h>
#include <CViewport.h>
#include <VertexData.h>

#include <QCoreApplication>

namespace {

constexpr float kMeasurePlaneOffset = 2000.0f;
constexpr int kMeasureNodePriority = -2;
constexpr int kMeasureTemporaryNode = 1;
constexpr float kMeasureTextSize = 12.0f;
constexpr int kMeasureTextAlignment = 1;

struct SliceMeasureTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLX3DSliceMeasure)
};

const vmk::CColor &measureColour()
{
    // Read on the first call and not during static initialisation, whose order across source files
    // is not fixed.
    static const vmk::CColor colour = vmk::CColor::Orange;
    return colour;
}

vmk::CRefPtr<vmk::CVectorGraphics2D> createCrossMarker(const vmk::CVec3f &anchor)
{
    vmk::CRefPtr<vmk::CVectorGraphics2D> marker(new vmk::CVectorGraphics2D(
        crossMarkShape(), std::vector<vmk::CColor>(crossMarkShape().size(), measureColour()),
        anchor, vmk::CVec3f(), false, vmk::CVec2f(0, 0), 0.0f, vmk::CVec2f(1, 1)));
    marker->SetPriority(kMeasureNodePriority);
    return marker;
}

vmk::CRefPtr<vmk::CVectorText2D> createMeasureText(const QString &text, const vmk::CVec3f &anchor)
{
    vmk::CRefPtr<vmk::CVectorText2D> node(new vmk::CVectorText2D(
        anchor, vmk::CVec3f(), text.toStdWString(), sliceMarkFontPath().toStdString(),
        kMeasureTextSize, measureColour(), kMeasureTextAlignment, vmk::CVec2f(0, 0), 0.0f,
        vmk::CVec2f(1, 1)));
    node->SetPriority(kMeasureNodePriority);
    return node;
}

// A plain line: the preview gets the temporary nodes' look, the filed line draws as it is.
vmk::CRefPtr<DLXSimpleSceneObject> createMeasureLine(const std::vector<vmk::CVec3f> &points)
{
    vmk::CRefPtr<DLXSimpleSceneObject> line(new DLXSimpleSceneObject);
    line->SetVertexArray(points);
    line->SetColorArray(std::vector<vmk::CColor>(points.size(), measureColour()));
    line->SetPrimitiveType(vmk::ePrimitiveLineStrip);
    line->SetVisible(true);
    line->SetPriority(kMeasureNodePriority);
    return line;
}

} // namespace

DLX_REGISTER_COMMAND(DLX3DSliceMeasureDistCmd, L"SliceMeasureDist", 3);
DLX_REGISTER_COMMAND(DLX3DSliceMeasureAngleCmd, L"SliceMeasureAngle", 3);

DLX3DSliceMeasureBaseCmd::DLX3DSliceMeasureBaseCmd(int toolId)
    : DLX3DSliceRedlineBaseCmd(toolId)
{}

DLX3DSliceMeasureBaseCmd::~DLX3DSliceMeasureBaseCmd() = default;

void DLX3DSliceMeasureBaseCmd::OnActivate(bool starting)
{
    DLX3DSliceRedlineBaseCmd::OnActivate(starting);
    setCursorKind(17);
}

vmk::EnCommandResult DLX3DSliceMeasureBaseCmd::OnDeactivate(bool ending)
{
    setCursorKind(29);
    // A measurement still in progress is dropped here without being filed.
    clearTemporaryNodes();
    return DLX3DSliceRedlineBaseCmd::OnDeactivate(ending);
}

QString DLX3DSliceMeasureBaseCmd::currentText() const
{
    // Reads the value back from the preview text, so what gets filed is what was last shown. It is
    // empty until that node exists, as while the first arm of an angle is drawn.
    return m_textNode ? QString::fromStdWString(m_textNode->Text()) : QString();
}

float DLX3DSliceMeasureBaseCmd::snapDistanceAt(const vmk::CVec3f &point) const
{
    return float(ActiveViewport()->WorldEpsilon(vmk::CVec3(point), 5));
}

void DLX3DSliceMeasureBaseCmd::startMeasurement(int x, int y, const QString &nextPrompt)
{
    // Leftovers go first, so that the point pushed below is the only one in the list.
    clearTemporaryNodes();
    // The plane is computed anew for each measurement, then shifted; both must happen before the
    // snap that lays the point on it.
    computeDrawingPlane();
    offsetDrawingPlane(kMeasurePlaneOffset);
    m_points.push_back(vmk::CVec3f());
    snapToDrawingPlane(x, y, m_points.back());
    // Unlike the other preview nodes, this cross is added to the root directly, without the state
    // set and temporary type of addTemporaryNode.
    m_startMarker = createCrossMarker(m_points.back());
    Scene()->GetRootNode()->AddChild(m_startMarker.get());
    Scene()->SetDirty();
    showPrompt(nextPrompt);
    GotoNextStep();
}

void DLX3DSliceMeasureBaseCmd::followPointer(int x, int y, std::size_t count)
{
    // A new point starts as a copy of the last, and then only the last is overwritten. In step 2
    // of an angle the count is 3: the first move appends the third point and leaves the axis at
    // index 1 alone, and later moves shift index 2.
    while (m_points.size() < count)
        m_points.push_back(m_points.empty() ? vmk::CVec3f() : m_points.back());
    snapToDrawingPlane(x, y, m_points.back());
}

void DLX3DSliceMeasureBaseCmd::addTemporaryNode(vmk::CSceneNode *node)
{
    // The depth test passes everywhere, so the preview is not hidden behind the cut elements.
    vmk::CRefPtr<vmk::CStateSet> preview = vmk::CStateSet::CreateStateSet();
    preview->SetAttributeMode(1, false);
    preview->SetDepthTestFunction(vmk::CStateSet::eDepthAlways);
    node->SetNodeStateSet(preview.get());
    node->SetTempNodeType(kMeasureTemporaryNode);
    Scene()->GetRootNode()->AddChild(node);
}

void DLX3DSliceMeasureBaseCmd::showMeasureLine()
{
    // An existing line is updated in place, so it enters the scene once per measurement. The
    // colours are rebuilt with the points because an angle grows from two points to three and each
    // point needs its colour.
    if (m_lineNode) {
        m_lineNode->SetVertexArray(m_points);
        m_lineNode->SetColorArray(std::vector<vmk::CColor>(m_points.size(), measureColour()));
        return;
    }
    m_lineNode = createMeasureLine(m_points);
    addTemporaryNode(m_lineNode.get());
}

void DLX3DSliceMeasureBaseCmd::showMeasureText(const QString &text, const vmk::CVec3f &anchor)
{
    if (m_textNode) {
        m_textNode->SetText(text.toStdWString());
        m_textNode->SetAnchor(anchor);
        return;
    }
    m_textNode = createMeasureText(text, anchor);
    addTemporaryNode(m_textNode.get());
}

void DLX3DSliceMeasureBaseCmd::showEndMarker(const vmk::CVec3f &point)
{
    if (m_endMarker) {
        m_endMarker->SetAnchor(point);
        return;
    }
    m_endMarker = createCrossMarker(point);
    addTemporaryNode(m_endMarker.get());
}

vmk::CRefPtr<vmk::CGroupNode> DLX3DSliceMeasureBaseCmd::createResultGroup() const
{
    // The nodes are made anew because the preview ones carry the temporary look and are about to
    // be removed. The caller must make sure that there are points and a text node. The crosses
    // mark the first and last point, so an angle gets none at its axis.
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    group->AddChild(createCrossMarker(m_points.front()).get());
    group->AddChild(createCrossMarker(m_points.back()).get());
    group->AddChild(createMeasureLine(m_points).get());
    group->AddChild(createMeasureText(currentText(), m_textNode->Anchor()).get());
    return group;
}

void DLX3DSliceMeasureBaseCmd::finishMeasurement()
{
    // The group is built from the preview text and the points, so it has to be filed before
    // clearTemporaryNodes empties both.
    if (editWindow() && m_textNode && m_points.size() >= 2)
        editWindow()->addMarkNode(createResultGroup().get());
    clearTemporaryNodes();
    Scene()->SetDirty();
    showPrompt(SliceMeasureTexts::tr("Click the measure start point."));
    GotoFirstStep();
}

void DLX3DSliceMeasureBaseCmd::clearTemporaryNodes()
{
    // Also runs on deactivation. Without a scene the removal is skipped, but references and points
    // are still dropped, so the next measurement starts with none. Nodes not created yet are null
    // and passed over.
    vmk::CGroupNode *root = Scene() ? Scene()->GetRootNode() : nullptr;
    for (vmk::CSceneNode *node : std::initializer_list<vmk::CSceneNode *>{
             m_textNode.get(), m_endMarker.get(), m_startMarker.get(), m_lineNode.get()})
        if (node && root)
            root->RemoveChild(node);
    m_textNode = nullptr;
    m_endMarker = nullptr;
    m_startMarker = nullptr;
    m_lineNode = nullptr;
    m_points.clear();
}

DLX3DSliceMeasureDistCmd::DLX3DSliceMeasureDistCmd()
    : DLX3DSliceMeasureBaseCmd(SliceToolMeasureDistance)
{}

void DLX3DSliceMeasureDistCmd::OnActivate(bool starting)
{
    DLX3DSliceMeasureBaseCmd::OnActivate(starting);
    showPrompt(SliceMeasureTexts::tr("Click the measure start point."));
}

vmk::EnCommandResult DLX3DSliceMeasureDistCmd::OnDeactivate(bool ending)
{
    uncheckTool(SliceToolMeasureDistance);
    return DLX3DSliceMeasureBaseCmd::OnDeactivate(ending);
}

vmk::EnCommandResult DLX3DSliceMeasureDistCmd::onMouseMove(const vmk::CMouseEventArgs &args)
{
    // Before the first click the snapped point is thrown away, so the move changes neither the
    // point list nor the preview nodes.
    if (GetStep() != 1) {
        vmk::CVec3f feedback;
        snapToDrawingPlane(args.X(), args.Y(), feedback);
        return vmk::eCmdContinue;
    }
    followPointer(args.X(), args.Y(), 2);
    showMeasureLine();
    // The references stay valid because followPointer has already grown the list. With p0 at (0,
    // 0, 0) and p1 at (300, 400, 0) the length is 500 and the text sits halfway, at (150, 200, 0).
    const vmk::CVec3f &p0 = m_points[0], &p1 = m_points[1];
    showMeasureText(sliceDistanceText((p1 - p0).Length()), p0 + (p1 - p0) * 0.5f);
    showEndMarker(p1);
    Scene()->SetTempDirty(true);
    return vmk::eCmdContinue;
}

// The finishing click takes its own point, whether a move reached it first or not.
vmk::EnCommandResult DLX3DSliceMeasureDistCmd::onLeftButtonDown(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args.X(), args.Y()))
        return vmk::eCmdContinue;
    if (GetStep() == 0) {
        startMeasurement(
            args.X(), args.Y(),
            SliceMeasureTexts::tr("Click the measure end point to complete the measurement."));
    } else if (GetStep() == 1) {
        // Besides setting the point, this creates the text node if no move came before; without it
        // finishMeasurement would file nothing.
        onMouseMove(args);
        finishMeasurement();
    }
    return vmk::eCmdContinue;
}

DLX3DSliceMeasureAngleCmd::DLX3DSliceMeasureAngleCmd()
    : DLX3DSliceMeasureBaseCmd(SliceToolMeasureAngle)
{}

void DLX3DSliceMeasureAngleCmd::OnActivate(bool starting)
{
    DLX3DSliceMeasureBaseCmd::OnActivate(starting);
    showPrompt(SliceMeasureTexts::tr("Click the measure start point."));
}

vmk::EnCommandResult DLX3DSliceMeasureAngleCmd::OnDeactivate(bool ending)
{
    uncheckTool(SliceToolMeasureAngle);
    return DLX3DSliceMeasureBaseCmd::OnDeactivate(ending);
}

vmk::EnCommandResult DLX3DSliceMeasureAngleCmd::onMouseMove(const vmk::CMouseEventArgs &args)
{
    const int step = GetStep();
    if (step != 1 && step != 2) {
        vmk::CVec3f feedback;
        snapToDrawingPlane(args.X(), args.Y(), feedback);
        return vmk::eCmdContinue;
    }
    // Step 1 asks for two points, the start and the moving axis; step 2 asks for three, the last
    // one moving.
    followPointer(args.X(), args.Y(), std::size_t(step) + 1);
    showMeasureLine();
    // One arm makes no angle, so the value and the end cross appear only with the second. The text
    // stays at the axis while the arm swings.
    if (step == 2) {
        const vmk::CVec3f &axis = m_points[1];
        showMeasureText(sliceAngleText(m_points[0], axis, m_points[2], snapDistanceAt(axis)), axis);
        showEndMarker(m_points[2]);
    }
    Scene()->SetTempDirty(true);
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLX3DSliceMeasureAngleCmd::onLeftButtonDown(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args.X(), args.Y()))
        return vmk::eCmdContinue;
    const int step = GetStep();
    if (step == 0) {
        startMeasurement(args.X(), args.Y(),
                         SliceMeasureTexts::tr("Click the measure Axis point."));
        return vmk::eCmdContinue;
    }
    if (step != 1 && step != 2)
        return vmk::eCmdContinue;
    // Brings the last point to the click before its arm is judged, and makes sure that the list
    // holds the points read below.
    onMouseMove(args);
    // Both are references into the point list, which finishMeasurement clears, so they must not be
    // read after it.
    const vmk::CVec3f &axis = m_points[1];
    const vmk::CVec3f &armEnd = step == 1 ? m_points[0] : m_points[2];
    // Step 1 tests the arm back to the first point, step 2 the arm to the end point. A refused
    // click leaves the step as it is, so the same point keeps following the pointer until a click
    // is far enough from the axis.
    if (!sliceArmLongEnough(axis, armEnd, snapDistanceAt(axis)))
        return vmk::eCmdContinue;
    if (step == 1) {
        showPrompt(
            SliceMeasureTexts::tr("Click the measure end point to complete the measurement."));
        GotoNextStep();
    } else {
        finishMeasurement();
    }
    return vmk::eCmdContinue;
}
