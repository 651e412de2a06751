/*
 * Runs selection as a two-step gesture: a left press stores the anchor and moves from step 0 to 1,
 * moves stretch the rectangle, and the release picks and returns to step 0. Whether the rectangle
 * has appeared decides if the release counts as a click or a drag. The picking itself is left to
 * the shared gestures object, and the view's middle-button navigation is off between activation
 * and deactivation.
 */
#include "DLXSelectCommand.h"

#include "DLXCommandRegistration.h"
#include "DLXModelViewerUI.h"
#include "DLXSelectionSet.h"

#include <CScene.h>
#include <CViewer.h>
#include <VirtualKeys.h>

#include <cstdlib>

DLX_REGISTER_COMMAND(DLXSelectCommand, L"Select", 5);

void DLXSelectCommand::OnActivate(bool first)
{
    DLXUICommand::OnActivate(first);
    setCursorShape(29);
    OnStepChanged(GetStep(), GetStep());
    // A middle drag leaves the camera alone while the command runs.
    setViewerMiddleButtonNavigation(false);
    // Created once; deactivation merely hides it, so a later activation uses the same node.
    if (first)
        m_rubberRect.create(Viewer());
}

vmk::EnCommandResult DLXSelectCommand::OnDeactivate(bool)
{
    notifyCommandState(CommandType, false);
    clearSectorMessage(2);
    m_rubberRect.setVisible(false);
    Scene()->SetTempDirty();
    setCursorShape(29);
    setViewerMiddleButtonNavigation(true);
    return vmk::eCmdFinish;
}

vmk::EnCommandResult DLXSelectCommand::OnKeyEvent(const vmk::CKeyEventArgs &args)
{
    if (args.EventType() == vmk::eKeyDown && args.Key() == vmk::VK_ESCAPE_KEY) {
        if (view() && view()->selectionSet()->count() > 0)
            view()->selectionSet()->clear();
    } else if (args.Key() == vmk::VK_CONTROL_KEY) {
        setCursorShape(args.EventType() == vmk::eKeyDown ? 17 : 29);
    }
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXSelectCommand::OnMouseEvent(const vmk::CMouseEventArgs &args)
{
    switch (args.EventType()) {
    case vmk::eMousePress:
        // The step test keeps a further left press during a drag from moving the anchor.
        if (GetStep() == 0 && args.IsLeftButtonDown()) {
            m_pressX = args.X();
            m_pressY = args.Y();
            m_rubberBandShown = false;
            GotoNextStep();
            m_ctrlAtPress = args.IsCtrlDown();
        }
        return args.IsRightButtonDown() ? vmk::eCmdFinish : vmk::eCmdContinue;
    case vmk::eMouseRelease:
        if (GetStep() != 1)
            return vmk::eCmdContinue;
        // Ctrl is read at the release here; its state at the press affects the cursor alone.
        if (m_rubberBandShown) {
            m_gestures.selectInRect(view(), m_pressX, m_pressY, args.X(), args.Y(),
                                    args.IsCtrlDown());
            setCursorShape(29);
        } else {
            m_gestures.selectAtPoint(view(), m_pressX, m_pressY, args.IsCtrlDown());
        }
        m_rubberRect.setVisible(false);
        Scene()->SetTempDirty();
        GotoFirstStep();
        m_ctrlAtPress = false;
        return vmk::eCmdFinish;
    case vmk::eMouseMove:
        showStatusMessage(QStringLiteral("%1,%2").arg(args.X()).arg(args.Y()));
        if (GetStep() == 1) {
            // Both axes must differ by at least 2 pixels: from (100, 100), (101, 140) is still a
            // click and (102, 102) a rectangle. The flag then stays set even if the pointer
            // returns.
            if (std::abs(args.X() - m_pressX) > 1 && std::abs(args.Y() - m_pressY) > 1) {
                m_rubberBandShown = true;
                if (m_ctrlAtPress)
                    setCursorShape(17);
            }
            updateRubberBand(args.X(), args.Y());
        }
        return vmk::eCmdContinue;
    case vmk::eMouseWheel:
        onWheel(args);
        return vmk::eCmdHandled;
    default:
        return vmk::eCmdContinue;
    }
}

void DLXSelectCommand::updateRubberBand(int x, int y)
{
    vmk::CViewer *viewer = Viewer();
    viewer->LockAll();
    bool changed = false;
    if ((x != m_pressX || y != m_pressY) && m_rubberBandShown)
        changed = m_rubberRect.stretch(m_pressX, m_pressY, x, y);
    // setVisible stands first because || would skip it whenever the stretch had already reported a
    // change.
    if (m_rubberRect.setVisible(m_rubberBandShown) || changed)
        Scene()->SetTempDirty();
    viewer->UnlockAll();
}
