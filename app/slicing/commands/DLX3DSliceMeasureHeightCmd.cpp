/*
 * Marks the height of an element's highest or lowest point. Each move picks the node under the
 * pointer, gathers the extremes over all its geometries and sets one preview marker at the end
 * chosen by the edit window's static switch. A click picks nothing itself: it copies position and
 * height from the preview, so it confirms the last element previewed even if the pointer has left
 * it since.
 */
#include "DLX3DSliceMeasureHeightCmd.h"

#include "DLX3DSliceEditWnd.h"
#include "DLXBodyHelpers.h"
#include "DLXCommandRegistration.h"
#include "DLXSWBatchNode.h"
#include "DLXSliceTools.h"

#include <CScene.h>
#include <CViewer.h>

#include <QCoreApplication>

#include <limits>

DLX_REGISTER_COMMAND(DLX3DSliceMeasureHeightCmd, L"SliceMeasureHeight", 3);

DLX3DSliceMeasureHeightCmd::DLX3DSliceMeasureHeightCmd()
    : DLX3DSliceRedlineBaseCmd(SliceToolMeasureHeight)
{}

DLX3DSliceMeasureHeightCmd::~DLX3DSliceMeasureHeightCmd() = default;

void DLX3DSliceMeasureHeightCmd::OnActivate(bool starting)
{
    DLX3DSliceRedlineBaseCmd::OnActivate(starting);
    setCursorKind(17);
    showPrompt(QCoreApplication::translate(
        "DLX3DSliceMeasure", "Move cursor over the element to be measured,left click to confirm."));
}

vmk::EnCommandResult DLX3DSliceMeasureHeightCmd::OnDeactivate(bool ending)
{
    uncheckTool(SliceToolMeasureHeight);
    setCursorKind(29);
    removePreview();
    return DLX3DSliceRedlineBaseCmd::OnDeactivate(ending);
}

void DLX3DSliceMeasureHeightCmd::removePreview()
{
    if (!m_previewMarker)
        return;
    // Without a scene only the reference is dropped; the next move over an element then creates a
    // new marker.
    if (vmk::CScene *scene = Scene()) {
        scene->GetRootNode()->RemoveChild(m_previewMarker.get());
        scene->SetTempDirty(true);
    }
    m_previewMarker = nullptr;
}

vmk::EnCommandResult DLX3DSliceMeasureHeightCmd::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args.X(), args.Y()))
        return vmk::eCmdContinue;
    vmk::CVec3 hit;
    auto *element = dynamic_cast<DLXSWBatchNode *>(Viewer()->PickObject(args.X(), args.Y(), hit));
    if (!element)
        return vmk::eCmdContinue;
    const float infinite = std::numeric_limits<float>::infinity();
    // The extremes start reversed, so that any real point replaces them. Bodies reaching from z 2
    // to 5 and from 4 to 9 end with top 9 and bottom 2.
    vmk::CVec3f top(0, 0, -infinite), bottom(0, 0, infinite);
    for (int i = 0; i < element->geometryCount(); ++i)
        if (const auto body = makeTransformedPolyhedronBody(element->geometryAt(i), nullptr))
            bodyExtremePoints(*body, top, bottom);
    // Top is still minus infinity if no geometry gave a body; the preview then stays as it was.
    if (!(double(top.z) > -1e100))
        return vmk::eCmdContinue;
    const vmk::CVec3f &point = DLX3DSliceEditWnd::s_measureUpperHeight ? top : bottom;
    if (!m_previewMarker) {
        m_previewMarker = new DLXHeightMarker(point, point.z, vmk::CColor::Orange);
        Scene()->GetRootNode()->AddChild(m_previewMarker.get());
    } else {
        m_previewMarker->setPosition(point);
        m_previewMarker->setHeight(point.z);
    }
    Scene()->SetDirty();
    return vmk::eCmdContinue;
}

// The mark stays in the scene, seen from every side: it is no mark of one view.
vmk::EnCommandResult DLX3DSliceMeasureHeightCmd::onLeftButtonDown(const vmk::CMouseEventArgs &)
{
    // No element has been previewed since activation or the last click, so there is no height to
    // leave.
    if (!m_previewMarker)
        return vmk::eCmdContinue;
    vmk::CRefPtr<DLXHeightMarker> marker(new DLXHeightMarker(
        m_previewMarker->position(), m_previewMarker->height(), vmk::CColor::Blue));
    Scene()->GetRootNode()->AddChild(marker.get());
    removePreview();
    Scene()->SetDirty();
    return vmk::eCmdContinue;
}
