#include "DLXUICommand.h"

#include "DLXModelViewerUI.h"

#include <CCamera.h>
#include <CInputState.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>
#include <VirtualKeys.h>

#include <QAction>

#include <cmath>

namespace {

constexpr double kNavigationEpsilon = 1.1920929e-7;
// Degrees a pixel of a rotating drag turns the camera.
constexpr double kDegreesPerPixel = -0.3;
constexpr double kWheelFactor = 0.92;
// A tick's move of the camera under the arrow keys, in model units.
constexpr double kKeyStep = 300.0;

} // namespace

void DLXUICommand::OnActivate(bool first)
{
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
    if (vmk::CViewer *viewer = Viewer())
        viewer->Options().SetMiddleButtonNavEnabled(true);
    return vmk::CCustomCommand::OnDeactivate(ending);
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
    if (!keysWithoutFocus && m_view && !viewHasFocus())
        return vmk::eCmdContinue;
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
    switch (args.EventType()) {
    case vmk::eMousePress:
        if (args.IsLeftButtonDown())
            return onLeftPress(args);
        if (args.IsRightButtonDown())
            return onRightPress(args);
        if (!args.IsMiddleButtonDown())
            return vmk::eCmdContinue;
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
        return vmk::eCmdHandled;
    case vmk::eMouseWheel:
        if (!wheelZoomEnabled)
            return vmk::eCmdContinue;
        onWheel(args);
        return vmk::eCmdHandled;
    default:
        return vmk::eCmdContinue;
    }
}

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

int DLXUICommand::navigationModeFor(const vmk::CMouseEventArgs &args) const
{
    if (panOnly)
        return PanMode;
    if (preferredNavigationMode == PanMode || args.IsMiddleButtonDown())
        return args.IsCtrlDown() ? RotateMode : PanMode;
    return args.IsCtrlDown() ? PanMode : RotateMode;
}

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
    point = vmk::CVec3();
    const std::vector<vmk::RaySceneQueryResult> hits =
        Viewer()->PickObjectEX(x, y, false, 0, nullptr, 1);
    if (hits.empty())
        return false;
    point = hits.front().point;
    return true;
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
    if (!(m_navigationMode == RotateMode && viewer->Options().IsAutoAjustingRotateCenter() &&
          pickPoint(args.X(), args.Y(), centre)))
        centre = vmk::CVec3(viewer->Scene()->GetSafeBoundingBox().Center());
    setRotateCentre(centre);
    // Both are taken at the press: switching with Ctrl during the drag re-picks neither.
    computePanDepth(args.X(), args.Y());
}

void DLXUICommand::setRotateCentre(const vmk::CVec3 &centre)
{
    const vmk::CVec3 &eye = ActiveCamera()->Position();
    m_rotateCentre = (centre - eye).Length() < 0.001 ? eye + vmk::CVec3(0, 0, 1) : centre;
}

void DLXUICommand::computePanDepth(int x, int y)
{
    vmk::CVec3 hit;
    double sx = 0, sy = 0, depth = 0;
    if (pickPoint(x, y, hit) && ActiveViewport()->WorldToScreen(hit, sx, sy, depth))
        m_panDepth = depth;
    else
        m_panDepth = emptySpaceDepth();
}

double DLXUICommand::emptySpaceDepth() const
{
    vmk::CViewport *viewport = ActiveViewport();
    double sx = 0, sy = 0, depth = 0.5;
    viewport->LocalToScreen(viewport->Width() / 2.0, viewport->Height() / 2.0, sx, sy);
    vmk::CVec3 nearPoint, farPoint;
    viewport->ScreenToRay(sx, sy, nearPoint, farPoint);
    const vmk::CVec3 d = ActiveCamera()->Direction();
    double a = d.Dot(nearPoint * 0.25 + farPoint * 0.75) - d.Dot(nearPoint);
    if (std::abs(a) >= kNavigationEpsilon) {
        const double b = d.Dot(d);
        if (std::abs(b) < kNavigationEpsilon)
            return 0.5;
        a /= b;
    }
    viewport->WorldToScreen(nearPoint + d * a, sx, sy, depth);
    return depth;
}

void DLXUICommand::continueNavigation(const vmk::CMouseEventArgs &args)
{
    const int dx = args.X() - m_lastX, dy = args.Y() - m_lastY;
    if (dx == 0 && dy == 0)
        return;
    m_navigationMode = navigationModeFor(args);
    vmk::CViewer *viewer = Viewer();
    vmk::CCamera *camera = ActiveCamera();
    if (m_navigationMode == PanMode) {
        vmk::CViewport *viewport = ActiveViewport();
        const vmk::CVec3 from = viewport->ScreenToWorld(m_lastX, m_lastY, m_panDepth);
        const vmk::CVec3 to = viewport->ScreenToWorld(args.X(), args.Y(), m_panDepth);
        camera->SetPosition(camera->Position() - (to - from));
    } else if (viewer->Options().IsFreeRotatingInNav()) {
        const bool horizontal = std::abs(dx) > std::abs(dy);
        const double degrees = kDegreesPerPixel * (horizontal ? dx : dy);
        camera->RotateInWorldBase(degrees * M_PI / 180.0,
                                  horizontal ? vmk::CVec3(0, 1, 0) : vmk::CVec3(1, 0, 0),
                                  m_rotateCentre);
    } else {
        camera->PivotAroundPoint(kDegreesPerPixel * dx * M_PI / 180.0,
                                 kDegreesPerPixel * dy * M_PI / 180.0, m_rotateCentre);
    }
    viewer->SetDirty();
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
    vmk::CViewer *viewer = Viewer();
    const vmk::CBox3 box(viewer->Scene()->GetBoundingBox());
    if (box.IsEmpty())
        return vmk::eCmdContinue;
    vmk::CCamera *camera = ActiveCamera();
    const vmk::CVec3 saved = camera->Position();
    const vmk::CVec3 centre = box.Center();
    const double limit = 1000.0 * (box.max - box.min).Length();
    if ((saved - centre).Length() >= limit + 0.001)
        return vmk::eCmdContinue; // too far away to zoom
    vmk::CVec3 target;
    if (!pickPoint(args.X(), args.Y(), target) && !pickBoxFace(args.X(), args.Y(), target))
        target = ActiveViewport()->ScreenToWorld(args.X(), args.Y(), 0.5);
    // A forward notch brings the camera to 0.92 of its distance (the viewport divides by the
    // factor).
    ActiveViewport()->ZoomToPoint(target, std::pow(kWheelFactor, -double(args.Power())));
    if ((camera->Position() - centre).Length() > limit - 0.001)
        camera->SetPosition(saved);
    viewer->SetDirty();
    return vmk::eCmdContinue;
}

bool DLXUICommand::pickBoxFace(int x, int y, vmk::CVec3 &point) const
{
    const vmk::CBox3 box(Viewer()->Scene()->GetBoundingBox());
    if (box.IsEmpty())
        return false;
    const vmk::CVec3 d = ActiveCamera()->Direction();
    vmk::CVec3 nearPoint, farPoint;
    ActiveViewport()->ScreenToRay(x, y, nearPoint, farPoint);
    const vmk::CVec3 u = (farPoint - nearPoint).Normalized();
    double best = -1.0;
    const vmk::CVec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const vmk::CVec3 &n : axes) {
        if (std::abs(d.Dot(n)) <= 1e-5)
            continue;
        // The face the ray leaves through.
        const vmk::CVec3 q = d.Dot(n) > 0 ? box.max : box.min;
        double t = n.Dot(q) - n.Dot(nearPoint);
        if (std::abs(t) >= kNavigationEpsilon) {
            if (std::abs(n.Dot(u)) < kNavigationEpsilon)
                continue;
            t /= n.Dot(u);
        }
        if (best < 0 || best > t)
            best = t;
    }
    if (best <= 0)
        return false;
    point = nearPoint + u * best;
    return true;
}

vmk::EnCommandResult DLXUICommand::OnTickEvent(const vmk::CTickEventArgs &)
{
    if ((m_view && !viewHasFocus()) || !keyNavigation)
        return vmk::eCmdContinue;
    vmk::CCamera *camera = ActiveCamera();
    const vmk::CVec3 d = camera->Direction();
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
    if (move.LengthSq() > 0) {
        camera->SetPosition(camera->Position() + move);
        Viewer()->SetDirty();
    }
    return vmk::eCmdContinue;
}

void DLXUICommand::setCursorShape(int kind)
{
    if (kind == m_cursorKind)
        return;
    m_cursorKind = kind;
    if (m_view)
        m_view->setCursorShape(kind);
}

void DLXUICommand::showStatusMessage(const QString &text)
{
    if (m_view) {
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
