/*
 * Sorts mouse and key events into small hooks that the derived commands override, and runs the
 * middle-button pan beside them. A press starts the pan or reaches a press hook; moves and
 * releases go through followWithMove, which hands them to the drag or to onMouseMove. A drag lives
 * on the last pointer position and one depth taken at its press. The command's cursor kind is kept
 * apart from the pan's cursor, so it can be put back at the release.
 */
#include "DLX3DSliceUICommand.h"

#include "DLX3DSliceViewer.h"
#include "DLXViewNavigation.h"

#include <CViewer.h>
#include <VirtualKeys.h>

#include <QAction>

void DLX3DSliceUICommand::OnActivate(bool starting)
{
    // An activation that is not a start keeps the step the command had reached.
    if (starting)
        GotoFirstStep();
    setCursorKind(29);
    if (m_toolAction)
        m_toolAction->setChecked(true);
}

vmk::EnCommandResult DLX3DSliceUICommand::OnDeactivate(bool ending)
{
    if (m_toolAction)
        m_toolAction->setChecked(false);
    return vmk::CCustomCommand::OnDeactivate(ending);
}

// Navigation answers "handled", so that the viewer's own navigation does not move the camera
// a second time.
vmk::EnCommandResult DLX3DSliceUICommand::OnMouseEvent(const vmk::CMouseEventArgs &args)
{
    switch (args.EventType()) {
    case vmk::eMousePress:
        if (args.IsLeftButtonDown())
            return onLeftButtonDown(args);
        if (args.IsRightButtonDown())
            return onRightButtonDown(args);
        if (!args.IsMiddleButtonDown())
            return vmk::eCmdContinue;
        // A middle press during a running drag goes to the hook and does not restart the drag.
        if (middleButtonPan && !m_dragging) {
            startPanDrag(args);
            return vmk::eCmdHandled;
        }
        return onMiddleButtonDown(args);
    case vmk::eMouseRelease:
        // The move that follows a release has the last word.
        return followWithMove(args, onButtonUp(args));
    case vmk::eMouseMove:
        return followWithMove(args, vmk::eCmdHandled);
    case vmk::eMouseWheel:
        // Switched off, the wheel is still the command's: "continue" would let the viewer zoom.
        return wheelZoomEnabled ? onWheel(args) : vmk::eCmdHandled;
    default:
        return vmk::eCmdContinue;
    }
}

// For a release, the button flags are taken to name the button that went up.
vmk::EnCommandResult DLX3DSliceUICommand::onButtonUp(const vmk::CMouseEventArgs &args)
{
    if (args.IsLeftButtonDown())
        return onLeftButtonUp(args);
    if (args.IsRightButtonDown())
        return onRightButtonUp(args);
    if (!args.IsMiddleButtonDown())
        return vmk::eCmdContinue;
    if (!middleButtonPan)
        return onMiddleButtonUp(args);
    // Runs before the move that follows the release, so continuePanDrag finds no drag and takes no
    // further step.
    endPanDrag(args);
    if (m_sliceViewer)
        m_sliceViewer->setCursorShape(m_cursorKind);
    return vmk::eCmdHandled;
}

// While the middle button pans, a move belongs to the drag and never reaches onMouseMove.
vmk::EnCommandResult DLX3DSliceUICommand::followWithMove(const vmk::CMouseEventArgs &args,
                                                         vmk::EnCommandResult result)
{
    if (!middleButtonPan || !args.IsMiddleButtonDown())
        return onMouseMove(args);
    continuePanDrag(args);
    return result;
}

vmk::EnCommandResult DLX3DSliceUICommand::OnKeyEvent(const vmk::CKeyEventArgs &args)
{
    // Escape never reaches onKeyDown; a command that wants to treat it differently has to override
    // onCancel.
    if (args.EventType() == vmk::eKeyDown)
        return args.Key() == vmk::VK_ESCAPE_KEY ? onCancel() : onKeyDown(args);
    if (args.EventType() == vmk::eKeyUp)
        return onKeyUp(args);
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLX3DSliceUICommand::onRightButtonDown(const vmk::CMouseEventArgs &)
{
    if (GetStep() <= 0)
        return vmk::eCmdFinish;
    GotoPrevStep();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLX3DSliceUICommand::onWheel(const vmk::CMouseEventArgs &args)
{
    wheelZoomAt(*Viewer(), args.X(), args.Y(), args.Power());
    return vmk::eCmdHandled;
}

vmk::EnCommandResult DLX3DSliceUICommand::onCancel()
{
    // The command's clean-up hook runs first, then the command ends with the ordinary "finish"
    // answer.
    OnCancel();
    return vmk::eCmdFinish;
}

void DLX3DSliceUICommand::setCursorKind(int kind)
{
    // Remembered even without a viewer, and also while another cursor is on screen.
    m_cursorKind = kind;
    if (m_sliceViewer)
        m_sliceViewer->setCursorShape(kind);
}

void DLX3DSliceUICommand::startPanDrag(const vmk::CMouseEventArgs &args)
{
    m_lastX = args.X();
    m_lastY = args.Y();
    m_dragging = true;
    // Set on the viewer directly, not through setCursorKind, which would overwrite the kind that
    // onButtonUp restores.
    if (m_sliceViewer)
        m_sliceViewer->setCursorShape(2);
    // Taken once at the press, so all steps of the drag use the same depth even if the pointer
    // passes over other parts of the model.
    m_dragDepth = panDepthAt(*Viewer(), args.X(), args.Y());
}

void DLX3DSliceUICommand::continuePanDrag(const vmk::CMouseEventArgs &args)
{
    if (!m_dragging || (args.X() == m_lastX && args.Y() == m_lastY))
        return;
    panCamera(*Viewer(), m_lastX, m_lastY, args.X(), args.Y(), m_dragDepth);
    // Each step pans only by what is new: a press at x 100 and moves to 110 and 125 give steps of
    // 10 and 15.
    m_lastX = args.X();
    m_lastY = args.Y();
    Viewer()->SetDirty();
}

void DLX3DSliceUICommand::endPanDrag(const vmk::CMouseEventArgs &args)
{
    if (args.X() != m_lastX || args.Y() != m_lastY)
        Viewer()->SetDirty();
    m_dragging = false;
}

bool DLX3DSliceUICommand::pickFirstHit(int x, int y, vmk::CVec3f &point) const
{
    vmk::CVec3 hit;
    const bool found = firstHitUnder(*Viewer(), x, y, hit);
    // Written also when nothing was hit, so callers must look at the answer before using the
    // point.
    point = vmk::CVec3f(hit);
    return found;
}
