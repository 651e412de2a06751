/*
 * Turns viewer events into command steps and camera moves. Key and mouse events first pass a focus
 * test, then go to a handler by kind and button. A middle-button drag runs through
 * startNavigation, continueNavigation and endNavigation, which share the last mouse position, the
 * mode, the rotation centre and the pan depth. Arrow or letter keys move the camera on ticks
 * instead. Calls to the view are skipped while there is none.
 */
#include "DLXUICommand.h"

#include "DLXModelViewerUI.h"
#include "DLXViewNavigation.h"

#include <CCamera.h>
#include <CInputState.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>
#include <VirtualKeys.h>

#include <QAction>

#include <cmath>

namespace {

// Degrees a pixel of a rotating drag turns the camera.
constexpr double kDegreesPerPixel = -0.3;
// A tick's move of the camera under the arrow keys, in model units.
constexpr double kKeyStep = 300.0;

} // namespace

void DLXUICommand::OnActivate(bool first)
{
    // Only the first activation goes to the first step; a later one keeps the step reached.
    if (first)
        GotoFirstStep();
    if (m_toolAction)
        m_toolAction->setChecked(true);
}

vmk::EnCommandResult DLXUICommand::OnDeactivate(bool ending)
{
    if (m_toolAction)
        m_toolAction->setChecked(false);
    clearSectorMessage(2);
    // Given back on leaving, so that a command which switched it off does not leave the viewer
    // without it.
    setViewerMiddleButtonNavigation(true);
    return vmk::CCustomCommand::OnDeactivate(ending);
}

void DLXUICommand::setViewerMiddleButtonNavigation(bool on)
{
    if (vmk::CViewer *viewer = Viewer())
        viewer->Options().SetMiddleButtonNavEnabled(on);
}

void DLXUICommand::OnStepChanged(int, int)
{
    if (m_view)
        m_view->onCommandStep(GetStep());
}

bool DLXUICommand::viewHasFocus() const
{
    return m_view && m_view->hasViewFocus();
}

vmk::EnCommandResult DLXUICommand::OnKeyEvent(const vmk::CKeyEventArgs &args)
{
    // Without a view there is no focus to test, and the event is taken.
    if (!keysWithoutFocus && m_view && !viewHasFocus())
        return vmk::eCmdContinue;
    // Escape goes to onEscape alone; onKeyPress does not get it.
    if (args.EventType() == vmk::eKeyDown)
        return args.Key() == vmk::VK_ESCAPE_KEY ? onEscape() : onKeyPress(args);
    if (args.EventType() == vmk::eKeyUp)
        return onKeyRelease(args);
    return vmk::eCmdContinue;
}

// Events the navigation took answer "handled", so that the viewer's own navigation does not
// move the camera a second time.
vmk::EnCommandResult DLXUICommand::OnMouseEvent(const vmk::CMouseEventArgs &args)
{
    if (!mouseWithoutFocus && m_view && !viewHasFocus())
        return vmk::eCmdContinue;
    return takeMouseEvent(args);
}

vmk::EnCommandResult DLXUICommand::takeMouseEvent(const vmk::CMouseEventArgs &args)
{
    switch (args.EventType()) {
    case vmk::eMousePress:
        if (args.IsLeftButtonDown())
            return onLeftPress(args);
        if (args.IsRightButtonDown())
            return onRightPress(args);
        if (!args.IsMiddleButtonDown())
            return vmk::eCmdContinue;
        // A middle press during a running drag goes to onMiddlePress, so the drag keeps its start
        // values.
        if (!middleButtonNavigation || m_navigationDragging)
            return onMiddlePress(args);
        startNavigation(args);
        return vmk::eCmdHandled;
    case vmk::eMouseRelease:
        if (args.IsLeftButtonDown())
            return onLeftRelease(args);
        if (args.IsRightButtonDown())
            return onRightRelease(args);
        if (!args.IsMiddleButtonDown())
            return vmk::eCmdContinue;
        if (!middleButtonNavigation)
            return onMiddleRelease(args);
        endNavigation(args);
        return vmk::eCmdHandled;
    case vmk::eMouseMove:
        if (!middleButtonNavigation || !args.IsMiddleButtonDown())
            return onMouseMove(args);
        if (m_navigationDragging)
            continueNavigation(args);
        // Handled even when no drag is running, for instance when the press never reached this
        // command.
        return vmk::eCmdHandled;
    case vmk::eMouseWheel:
        // Switched off, the wheel is still the command's: "continue" would let the viewer zoom.
        return wheelZoomEnabled ? onWheel(args) : vmk::eCmdHandled;
    default:
        return vmk::eCmdContinue;
    }
}

// Steps back by one, from step 2 to step 1 for example; at step 0 or below it ends the command.
vmk::EnCommandResult DLXUICommand::onRightPress(const vmk::CMouseEventArgs &)
{
    if (GetStep() <= 0)
        return vmk::eCmdFinish;
    GotoPrevStep();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXUICommand::onEscape()
{
    OnCancel();
    return vmk::eCmdFinish;
}

// Ctrl swaps the two modes. The middle button pans even when rotating is preferred, so middle with
// Ctrl rotates; panOnly overrides both.
int DLXUICommand::navigationModeFor(const vmk::CMouseEventArgs &args) const
{
    if (panOnly)
        return PanMode;
    if (preferredNavigationMode == PanMode || args.IsMiddleButtonDown())
        return args.IsCtrlDown() ? RotateMode : PanMode;
    return args.IsCtrlDown() ? PanMode : RotateMode;
}

// Called at the start, at each move and at the end of a drag, since the shape depends on both mode
// and drag state.
void DLXUICommand::updateNavigationCursor()
{
    if (m_navigationMode == PanMode)
        setCursorShape(m_navigationDragging ? 2 : 1);
    else if (m_navigationMode == RotateMode)
        setCursorShape(4);
    else
        setCursorShape(29);
}

bool DLXUICommand::pickPoint(int x, int y, vmk::CVec3 &point) const
{
    return firstHitUnder(*Viewer(), x, y, point);
}

void DLXUICommand::startNavigation(const vmk::CMouseEventArgs &args)
{
    m_lastX = args.X();
    m_lastY = args.Y();
    m_navigationDragging = true;
    m_navigationMode = navigationModeFor(args);
    updateNavigationCursor();
    vmk::CViewer *viewer = Viewer();
    vmk::CVec3 centre;
    // The point under the mouse is looked up only for a rotation with automatic centring. In the
    // other cases, or when nothing is hit, the centre of the scene's bounding box serves.
    if (!(m_navigationMode == RotateMode && viewer->Options().IsAutoAjustingRotateCenter() &&
          pickPoint(args.X(), args.Y(), centre)))
        centre = vmk::CVec3(viewer->Scene()->GetSafeBoundingBox().Center());
    setRotateCentre(centre);
    // Both are taken at the press: switching with Ctrl during the drag re-picks neither.
    computePanDepth(args.X(), args.Y());
}

// A centre closer than 0.001 to the eye is moved one unit along z from the eye, so the camera
// keeps a distance to turn around. With eye and centre at (0, 0, 5) it becomes (0, 0, 6).
void DLXUICommand::setRotateCentre(const vmk::CVec3 &centre)
{
    const vmk::CVec3 &eye = ActiveCamera()->Position();
    m_rotateCentre = (centre - eye).Length() < 0.001 ? eye + vmk::CVec3(0, 0, 1) : centre;
}

void DLXUICommand::computePanDepth(int x, int y)
{
    m_panDepth = panDepthAt(*Viewer(), x, y);
}

double DLXUICommand::emptySpaceDepth() const
{
    // The leading :: is needed: without it the name would find this member, which takes no viewer.
    return ::emptySpaceDepth(*Viewer());
}

void DLXUICommand::continueNavigation(const vmk::CMouseEventArgs &args)
{
    const int dx = args.X() - m_lastX, dy = args.Y() - m_lastY;
    // Returns before the mode is read, so pressing Ctrl takes effect only with the next real
    // movement.
    if (dx == 0 && dy == 0)
        return;
    m_navigationMode = navigationModeFor(args);
    vmk::CViewer *viewer = Viewer();
    vmk::CCamera *camera = ActiveCamera();
    if (m_navigationMode == PanMode) {
        panCamera(*viewer, m_lastX, m_lastY, args.X(), args.Y(), m_panDepth);
    } else if (viewer->Options().IsFreeRotatingInNav()) {
        // Free rotation follows the larger movement only: dx 10 and dy 4 turn the camera by -3
        // degrees about the y axis. On a tie the vertical movement wins.
        const bool horizontal = std::abs(dx) > std::abs(dy);
        const double degrees = kDegreesPerPixel * (horizontal ? dx : dy);
        camera->RotateInWorldBase(degrees * M_PI / 180.0,
                                  horizontal ? vmk::CVec3(0, 1, 0) : vmk::CVec3(1, 0, 0),
                                  m_rotateCentre);
    } else {
        // Here both movements count at once: dx 10 and dy -20 give -3 and 6 degrees.
        camera->PivotAroundPoint(kDegreesPerPixel * dx * M_PI / 180.0,
                                 kDegreesPerPixel * dy * M_PI / 180.0, m_rotateCentre);
    }
    viewer->SetDirty();
    // The next move is measured from here; otherwise movement already applied would count again.
    m_lastX = args.X();
    m_lastY = args.Y();
    updateNavigationCursor();
}

void DLXUICommand::endNavigation(const vmk::CMouseEventArgs &args)
{
    if (args.X() != m_lastX || args.Y() != m_lastY)
        Viewer()->SetDirty();
    m_navigationDragging = false;
    updateNavigationCursor();
}

vmk::EnCommandResult DLXUICommand::onWheel(const vmk::CMouseEventArgs &args)
{
    wheelZoomAt(*Viewer(), args.X(), args.Y(), args.Power());
    return vmk::eCmdHandled;
}

// Adds up the held keys and moves the camera once per tick. It answers "continue" even after a
// move, so the tick is not claimed.
vmk::EnCommandResult DLXUICommand::OnTickEvent(const vmk::CTickEventArgs &)
{
    if ((m_view && !viewHasFocus()) || !keyNavigation)
        return vmk::eCmdContinue;
    vmk::CCamera *camera = ActiveCamera();
    const vmk::CVec3 d = camera->Direction();
    // With up (0, 1, 0) and direction (0, 0, -1) the product is (-1, 0, 0), which is left;
    // swapping the operands would exchange the left and right keys.
    const vmk::CVec3 side = camera->UpDirection().Cross(d).Normalized(); // to the left
    vmk::CVec3 move;
    if (navigationKeyHeld(vmk::VK_UP_KEY, 'W'))
        move += d * kKeyStep;
    if (navigationKeyHeld(vmk::VK_DOWN_KEY, 'S'))
        move -= d * kKeyStep;
    if (navigationKeyHeld(vmk::VK_LEFT_KEY, 'A'))
        move += side * kKeyStep;
    if (navigationKeyHeld(vmk::VK_RIGHT_KEY, 'D'))
        move -= side * kKeyStep;
    // Opposite keys held together cancel out, and then no redraw is asked for.
    if (move.LengthSq() > 0) {
        camera->SetPosition(camera->Position() + move);
        Viewer()->SetDirty();
    }
    return vmk::eCmdContinue;
}

void DLXUICommand::setCursorShape(int kind)
{
    // Drags set the cursor at every move; the view hears only of real changes.
    if (kind == m_cursorKind)
        return;
    m_cursorKind = kind;
    if (m_view)
        m_view->setCursorShape(kind);
}

void DLXUICommand::showStatusMessage(const QString &text)
{
    if (m_view) {
        // The view takes a pointer to a changeable string, so it gets a copy that lives only for
        // this call.
        QString message = text;
        m_view->showStatusMessage(&message);
    }
}

void DLXUICommand::showSectorMessage(int sector, const QString &text)
{
    if (m_view) {
        QString message = text;
        m_view->showSectorMessage(sector, &message);
    }
}

void DLXUICommand::clearSectorMessage(int sector)
{
    if (m_view)
        m_view->clearSectorMessage(sector);
}

void DLXUICommand::notifyCommandState(int commandType, bool active)
{
    if (m_view)
        m_view->notifyCommandState(commandType, active);
}
