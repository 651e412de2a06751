/*
 * Gives the slice viewer its idle prompt, a pan with the left button and an orbit. The first two
 * build on the slice command base and leave it the events they do not use. The orbit derives from
 * the viewer library's command instead, so it keeps its own pointer to the edit window to uncheck
 * its tool.
 */
#include "DLX3DSliceNavigationCommands.h"

#include "DLX3DSliceEditWnd.h"
#include "DLX3DSliceViewer.h"
#include "DLXCommandRegistration.h"
#include "DLXSliceTools.h"

#include <CViewer.h>

#include <QCoreApplication>

namespace {

struct SliceNavigationTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLX3DSliceNavigation)
};

} // namespace

DLX_REGISTER_COMMAND(DLX3DSliceBaseNaviCmd, L"SliceNavigate", 3);
DLX_REGISTER_COMMAND(DLX3DSlicePanCmd, L"SlicePan", 3);
DLX_REGISTER_COMMAND(DLX3DSliceRotateCmd, L"SliceRotate", 3);

void DLX3DSliceBaseNaviCmd::OnActivate(bool starting)
{
    DLX3DSliceRedlineBaseCmd::OnActivate(starting);
    showPrompt(
        SliceNavigationTexts::tr("Press MidButton to pan,Press Ctrl + MidButton to rotate."));
}

DLX3DSlicePanCmd::DLX3DSlicePanCmd()
    : DLX3DSliceRedlineBaseCmd(SliceToolPan)
{}

void DLX3DSlicePanCmd::OnActivate(bool starting)
{
    DLX3DSliceRedlineBaseCmd::OnActivate(starting);
    if (sliceViewer())
        sliceViewer()->setCursorShape(2);
    showPrompt(SliceNavigationTexts::tr("Press left button to pan."));
}

vmk::EnCommandResult DLX3DSlicePanCmd::OnDeactivate(bool ending)
{
    uncheckTool(SliceToolPan);
    // The pan cursor was put on the viewer directly and not through setCursorKind, so the base's
    // kind is handed back here.
    if (sliceViewer())
        sliceViewer()->setCursorShape(cursorKind());
    return DLX3DSliceRedlineBaseCmd::OnDeactivate(ending);
}

// The closed hand stays for the whole tool, between drags too.
vmk::EnCommandResult DLX3DSlicePanCmd::OnMouseEvent(const vmk::CMouseEventArgs &args)
{
    // Events without the left button go to the base, which keeps its middle-button pan and wheel
    // zoom working.
    if (!args.IsLeftButtonDown())
        return DLX3DSliceRedlineBaseCmd::OnMouseEvent(args);
    switch (args.EventType()) {
    case vmk::eMousePress:
        // A left press during a running drag, such as one by the middle button, must not start a
        // second.
        if (isDragging())
            return DLX3DSliceRedlineBaseCmd::OnMouseEvent(args);
        startPanDrag(args);
        return vmk::eCmdHandled;
    case vmk::eMouseRelease:
        endPanDrag(args);
        return vmk::eCmdHandled;
    case vmk::eMouseMove:
        continuePanDrag(args);
        return vmk::eCmdHandled;
    default:
        return DLX3DSliceRedlineBaseCmd::OnMouseEvent(args);
    }
}

bool DLX3DSliceRotateCmd::Initial(int type, void *data)
{
    // The cast checks nothing: the caller must pass a DLX3DSliceEditWnd pointer or null, and with
    // null the unchecking is skipped.
    m_editWindow = static_cast<DLX3DSliceEditWnd *>(data);
    return vmk::CRotateCmd::Initial(type, data);
}

vmk::EnCommandResult DLX3DSliceRotateCmd::OnDeactivate(bool ending)
{
    if (m_editWindow)
        m_editWindow->setToolChecked(SliceToolRotate, false);
    if (vmk::CViewer *viewer = Viewer())
        viewer->SetCursor(vmk::CViewer::eCursorArrow);
    return vmk::CRotateCmd::OnDeactivate(ending);
}

vmk::EnCommandResult DLX3DSliceRotateCmd::OnMouseEvent(const vmk::CMouseEventArgs &args)
{
    // Only the release ends the command; the right press before it still reaches the base.
    if (args.EventType() == vmk::eMouseRelease && args.Buttons() == vmk::eRightButton)
        return vmk::eCmdFinish;
    return vmk::CRotateCmd::OnMouseEvent(args);
}
