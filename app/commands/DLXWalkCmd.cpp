/*
 * Walks the camera through the model on ticks: walkStep reads keys or the pointer, levels the
 * view, lets the collider move an ellipsoid around the person, then restores the pitch. Mouse
 * events set up the drag state that the next tick reads, and turn the view directly when Ctrl
 * makes the drag a look. Pitch is cached in m_pitchAngle, so m_rereadPitch must be set after a
 * change made outside walkStep. Positive forward values mean backwards, and positive turns go
 * left.
 */
#include "DLXWalkCmd.h"

#include "DLXCommandRegistration.h"
#include "DLXModelViewerUI.h"
#include "DLXUICommand.h"
#include "DLXViewNavigation.h"

#include <CCamera.h>
#include <CInputState.h>
#include <CKeyEventArgs.h>
#include <CMouseEventArgs.h>
#include <CScene.h>
#include <CTickEventArgs.h>
#include <CViewer.h>
#include <CViewport.h>
#include <VirtualKeys.h>

#include <algorithm>
#include <cmath>

namespace vmk {

DLX_REGISTER_COMMAND(DLXWalkCmd, L"Walk", 2);

namespace {

constexpr double kWalkPi = 3.14159265358979323846;
constexpr double kLookDegreesPerPixel = 0.3;
constexpr double kPointerSpeed = 30.0;
// Eye to the ellipsoid's centre: its top lies 100 above the eye.
const CVec3 kWalkEyeToCentre(0, 0, 100 - 800);

double walkRadians(double degrees)
{
    return degrees * kWalkPi / 180.0;
}

// A pointer offset (-1 to 1 of the half size) without its dead zone, rescaled to -1 to 1.
double withoutDeadZone(double u, double deadZone)
{
    if (std::fabs(u) < deadZone)
        return 0.0;
    u = std::clamp(u, -1.0, 1.0);
    // Subtracting the dead zone avoids a jump at its edge: with 0.1, an offset of 0.55 gives 0.45
    // / 0.9 = 0.5.
    return u < 0 ? (u + deadZone) / (1.0 - deadZone) : (u - deadZone) / (1.0 - deadZone);
}

} // namespace

// Centred 700 below the eye, this ellipsoid reaches from 1500 below the eye to 100 above it.
const CVec3 DLXWalkCmd::kPersonRadii(150, 150, 800);

DLXWalkCmd::~DLXWalkCmd() = default;

bool DLXWalkCmd::Initial(int type, void *data)
{
    view = static_cast<DLXModelViewerUI *>(data);
    return CCustomCommand::Initial(type, data);
}

void DLXWalkCmd::OnActivate(bool first)
{
    CCustomCommand::OnActivate(first);
    showWalkCursor();
    m_rereadPitch = true;
    m_fallVelocity = CVec3();
    if (first)
        m_collider = std::make_unique<DLXWalkCollider>(Scene());
}

EnCommandResult DLXWalkCmd::OnDeactivate(bool ending)
{
    m_leftDragging = m_lookMode = false;
    leaveWalk();
    return CCommand::OnDeactivate(ending);
}

EnCommandResult DLXWalkCmd::OnKeyEvent(const CKeyEventArgs &)
{
    return eCmdContinue; // the keys are read on each tick
}

EnCommandResult DLXWalkCmd::OnTickEvent(const CTickEventArgs &args)
{
    // Keys are polled, so without this test typing in another window could move the walker.
    if (view && !view->hasViewFocus())
        return eCmdContinue;
    Viewer()->LockAll();
    walkStep(args.Elapsed());
    Viewer()->UnlockAll();
    return eCmdContinue;
}

EnCommandResult DLXWalkCmd::OnMouseEvent(const CMouseEventArgs &args)
{
    switch (args.EventType()) {
    case eMousePress:
        if (args.Buttons() & eRightButton)
            return eCmdFinish;
        if (args.Buttons() & eLeftButton) {
            m_lastX = args.X(), m_lastY = args.Y();
            m_leftDragging = true;
            m_lookMode = false;
        }
        return eCmdContinue;
    case eMouseRelease:
        if (m_leftDragging)
            m_dragAnchored = m_leftDragging = m_lookMode = false;
        return eCmdContinue;
    case eMouseMove:
        if (!m_leftDragging)
            return eCmdContinue;
        // The first move after a press just records the position; moves outside look mode keep it
        // current, so pressing Ctrl mid-drag causes no jump.
        if (m_lookMode && m_dragAnchored) {
            const int dx = args.X() - m_lastX, dy = args.Y() - m_lastY;
            if (dx != 0 || dy != 0) {
                m_lastX = args.X(), m_lastY = args.Y();
                Viewer()->LockAll();
                // Ten pixels to the right turn the view 3 degrees to the right.
                turnAndPitch(walkRadians(-dx * kLookDegreesPerPixel),
                             walkRadians(-dy * kLookDegreesPerPixel));
                Viewer()->SetDirty();
                Viewer()->UnlockAll();
                // Otherwise the next step would restore the pitch from before the look.
                m_rereadPitch = true;
            }
        } else {
            m_lastX = args.X(), m_lastY = args.Y();
            m_dragAnchored = true;
        }
        return eCmdContinue;
    case eMouseWheel:
        // Handled here, so that the viewer's own navigation does not zoom a second time.
        wheelZoomAt(*Viewer(), args.X(), args.Y(), args.Power());
        return eCmdHandled;
    default:
        return eCmdContinue;
    }
}

void DLXWalkCmd::walkStep(int tickValue)
{
    m_lookMode = m_leftDragging && !m_falling && CInputState::IsKeyDown(VK_CONTROL_KEY);
    // Falling counts as pointer steering so that the fall goes on with no key held; in look mode
    // the keys steer.
    const bool pointerSteers = (m_leftDragging && !m_lookMode) || m_falling;
    double turn = 0.0, forward = 0.0;
    if (!pointerSteers) {
        forward = navigationKeyHeld(VK_UP_KEY, 'W')     ? -kForwardStep
                  : navigationKeyHeld(VK_DOWN_KEY, 'S') ? kForwardStep
                                                  : 0.0;
        turn = navigationKeyHeld(VK_LEFT_KEY, 'A')    ? kLeftTurnDegrees
               : navigationKeyHeld(VK_RIGHT_KEY, 'D') ? -kRightTurnDegrees
                                                : 0.0;
        if (forward == 0.0 && turn == 0.0)
            return;
    }
    CCamera *camera = ActiveCamera();
    // Read before levelling, which would leave a pitch of 0 to restore.
    if (m_rereadPitch) {
        m_pitchAngle = float(camera->GetPitchAngle());
        m_rereadPitch = false;
    }
    if (!levelViewDirection())
        return;
    if (pointerSteers)
        steerFromCursor(kPointerSpeed, turn, forward);
    else if (m_falling)
        turn = forward = 0.0;

    const CVec3 eye = camera->Position();
    CVec3 target = eye - camera->Direction() * forward;
    if (m_collisionEnabled && m_collider) {
        // The collider works from the ellipsoid's centre, so the offset is added here and taken
        // off its answer.
        const CVec3 centre = eye + kWalkEyeToCentre;
        applyGravity(centre, tickValue);
        const CVec3 reached = m_collider->collideAndSlide(centre, kPersonRadii, target - eye, 1.0,
                                                          m_fallVelocity, m_falling);
        if (!m_falling)
            m_fallVelocity = CVec3();
        target = reached - kWalkEyeToCentre;
    }
    camera->SetPosition(target);
    turnAndPitch(walkRadians(turn), m_pitchAngle);
    Viewer()->SetDirty();
}

// Gravity adds 980 / the tick value to the fall while the person is inside the model's grown
// box.
void DLXWalkCmd::applyGravity(const CVec3 &centre, int tickValue)
{
    if (m_gravityDisabled) {
        m_fallVelocity = CVec3();
        return;
    }
    const CBox3 grown = DLXWalkCollider::growSceneBox(CBox3(Scene()->GetSafeBoundingBox()), 18000);
    const CBox3 person(centre - kPersonRadii, centre + kPersonRadii);
    // Both corners must be inside, with a tolerance of 10; outside, the fall velocity is reset
    // instead of building up without end. A tick value of 0 counts as 1 to avoid dividing by zero.
    if (grown.Contains(person.min, 10.0) && grown.Contains(person.max, 10.0))
        m_fallVelocity += CVec3(0, 0, -980.0 / std::max(tickValue, 1));
    else
        m_fallVelocity = CVec3();
}

bool DLXWalkCmd::levelViewDirection()
{
    CCamera *camera = ActiveCamera();
    CVec3 direction = camera->Direction();
    if (direction.z == 0.0)
        return true;
    direction.z = 0.0;
    // Looking straight up or down leaves no horizontal part, and walkStep then skips the tick.
    if (!direction.Normalize())
        return false;
    camera->SetDirection(direction);
    return true;
}

void DLXWalkCmd::turnAndPitch(double yaw, double pitch)
{
    CCamera *camera = ActiveCamera();
    const CVec3 eye = camera->Position();
    camera->PivotAroundPoint(yaw, pitch, eye + CVec3(0, 0, 1));
    // The pivot lies one unit above the eye, so the eye may move; putting it back leaves pure
    // rotation.
    camera->SetPosition(eye);
}

void DLXWalkCmd::steerFromCursor(double s, double &turn, double &forward) const
{
    turn = forward = 0.0;
    if (m_falling && !m_leftDragging)
        return;
    int x = 0, y = 0;
    CInputState::GetCursorPos(x, y);
    const CViewport *viewport = ActiveViewport();
    const double w = viewport->Width(), h = viewport->Height();
    const double dx = x - viewport->X() - w / 2;
    // The viewport's Y counts from the bottom: with a window height of 1000, Y 0 and h 600, its
    // top is at 400 and its centre at 700.
    const double dy = y - (Viewer()->height() - viewport->Y() - h) - h / 2;
    // With s at 30, full offsets give a turn of 3 degrees and a step of 120 a tick; above the
    // centre, forward is negative, which walks ahead.
    turn = -(s * 0.1 * withoutDeadZone(dx / (w / 2), 0.0001));
    forward = s * 4 * withoutDeadZone(dy / (h / 2), 0.1);
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return;
    // Nearly straight ahead walks without turning; nearly level turns on the spot.
    const double fromVertical = std::acos(std::min(std::fabs(dy) / length, 1.0));
    // An offset of 5 across and 100 up is about 2.9 degrees from vertical, so the turn is dropped.
    if (fromVertical < walkRadians(4))
        turn = 0.0;
    else if (fromVertical > walkRadians(86))
        forward = 0.0;
}

} // namespace vmk
