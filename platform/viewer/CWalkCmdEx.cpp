/*
 * Walks the viewer's active camera through the scene like a person, with the camera position as
 * the eye and the feet one eye height below it. Key events only record which keys are held; each
 * tick turns those keys and the elapsed time into a turn, a step that collision rays may shorten,
 * and a fall or landing found by a downward ray. Ctrl with a mouse button relocates the person or
 * turns the view at once. The fall speed carries over from tick to tick until the person lands,
 * relocates or the command is activated.
 */
#include "CWalkCmdEx.h"

#include "CViewer.h"

#include <CVisualNodeFilter.h>
#include <VirtualKeys.h>

#include <algorithm>
#include <cmath>

namespace vmk {

namespace {

constexpr double kEyeHeight = 1.6;                        // metres
constexpr double kRadius = 0.3;                           // metres
constexpr double kWalkSpeed = 1.5;                        // metres per second
constexpr double kTurnSpeed = 3.14159265358979323846 / 3; // radians per second
constexpr double kGravity = 9.8;                          // metres per second squared
constexpr double kMaxFall = 50.0;       // metres below the model the person stops falling
constexpr double kLookPerPixel = 0.005; // radians

// Leaves the person's own model out of the walk's picks.
class PersonFilter : public CVisualNodeFilter
{
public:
    explicit PersonFilter(const CSceneNode *person)
        : m_person(person)
    {}
    bool excludes(const CSceneNode &node) const override
    {
        // Climbs the parents, so a hit on any part below the person's node is left out too; with
        // no person set nothing is.
        for (const CSceneNode *n = &node; n && m_person; n = n->GetParent()) {
            if (n == m_person)
                return true;
        }
        return false;
    }

private:
    const CSceneNode *m_person;
};

// Keeps the order of the hits and lists a node struck by several rays once.
std::vector<CSceneNode *> nodesOf(const std::vector<RaySceneQueryResult> &hits)
{
    std::vector<CSceneNode *> nodes;
    for (const RaySceneQueryResult &hit : hits) {
        if (std::find(nodes.begin(), nodes.end(), hit.node) == nodes.end())
            nodes.push_back(hit.node);
    }
    return nodes;
}

} // namespace

CWalkCmdEx::CWalkCmdEx(void *data)
{
    SetContext(data);
}

bool CWalkCmdEx::Initial(int, void *)
{
    return true;
}

void CWalkCmdEx::OnActivate(bool starting)
{
    // Releases that come while the command is inactive are not seen here, so a key kept in the set
    // would walk on by itself.
    m_keys.clear();
    m_fallSpeed = 0.0;
    if (starting && Viewer())
        Viewer()->SetCursor(CViewer::eCursorCross);
}

EnCommandResult CWalkCmdEx::OnDeactivate(bool)
{
    m_keys.clear();
    // Only the scene lets go of the model; m_person still holds it, and placePerson adds it again
    // on the next walk.
    if (m_person && Scene())
        Scene()->DetachObject(m_person.get());
    if (Viewer())
        Viewer()->SetCursor(CViewer::eCursorArrow);
    return eCmdContinue;
}

std::wstring CWalkCmdEx::GetPrompt() const
{
    return L"W/S walk, A/D turn, Ctrl + left button relocates, Ctrl + middle button looks around";
}

int CWalkCmdEx::onColliding(const std::vector<CSceneNode *> &nodes)
{
    return int(nodes.size());
}

int CWalkCmdEx::OnVerticalColliding(const std::vector<CSceneNode *> &nodes)
{
    return int(nodes.size());
}

void CWalkCmdEx::SetPersonNode(CSceneNode *node)
{
    m_person = node;
}

void CWalkCmdEx::SetStepHeightRatio(double ratio)
{
    // A fraction of the eye height: at 0.25 the lowest collision ray runs about 0.4 m above the
    // feet.
    m_stepHeightRatio = std::clamp(ratio, 0.0, 1.0);
}

EnCommandResult CWalkCmdEx::OnKeyEvent(const CKeyEventArgs &args)
{
    if (args.EventType() == eKeyDown) {
        if (args.Key() == VK_ESCAPE_KEY)
            return eCmdFinish;
        m_keys.insert(args.Key());
    } else if (args.EventType() == eKeyUp && args.Repeat() == 0) {
        // Auto-repeat sends a release before each repeated press: the key is still held.
        m_keys.erase(args.Key());
    }
    return eCmdHandled;
}

EnCommandResult CWalkCmdEx::OnMouseEvent(const CMouseEventArgs &args)
{
    if (!Viewer())
        return eCmdContinue;
    switch (args.EventType()) {
    case eMousePress:
        if (args.IsCtrlDown() && args.IsLeftButtonDown()) {
            relocate(args.X(), args.Y());
            return eCmdHandled;
        }
        if (args.IsCtrlDown() && args.IsMiddleButtonDown()) {
            m_looking = true;
            m_lastX = args.X(), m_lastY = args.Y();
            return eCmdHandled;
        }
        return eCmdContinue;
    case eMouseMove:
        if (!m_looking)
            return eCmdContinue;
        Viewer()->LockAll();
        // Pivoting about the camera's own position turns the view and leaves the eye in place; 100
        // pixels to the right give -0.5 radians.
        ActiveCamera()->PivotAroundPoint(-(args.X() - m_lastX) * kLookPerPixel,
                                         (m_lastY - args.Y()) * kLookPerPixel,
                                         ActiveCamera()->Position());
        m_lastX = args.X(), m_lastY = args.Y();
        Viewer()->SetDirty();
        Viewer()->UnlockAll();
        return eCmdHandled;
    case eMouseRelease:
        if (!m_looking)
            return eCmdContinue;
        m_looking = false;
        return eCmdHandled;
    default:
        return eCmdContinue;
    }
}

EnCommandResult CWalkCmdEx::OnTickEvent(const CTickEventArgs &args)
{
    if (!Viewer() || args.Elapsed() <= 0)
        return eCmdContinue;
    Viewer()->LockAll();
    // Long pauses (a busy program) do not turn into one long jump.
    walk(std::min(args.Elapsed(), 200) / 1000.0);
    Viewer()->UnlockAll();
    return eCmdContinue;
}

void CWalkCmdEx::walk(double seconds)
{
    CCamera &camera = *ActiveCamera();
    const double unit = UnitsPerMetre();
    // Each is -1, 0 or 1: opposite keys cancel, and W together with the up arrow walks no faster
    // than one of them.
    const int forward = (isHeld('W') || isHeld(VK_UP_KEY)) - (isHeld('S') || isHeld(VK_DOWN_KEY));
    const int turn = (isHeld('A') || isHeld(VK_LEFT_KEY)) - (isHeld('D') || isHeld(VK_RIGHT_KEY));
    const bool gravity = IsGravityEnabled() && !IsFlying();
    // With gravity on, the walk goes on without any key, or the person would hang in the air after
    // stepping off an edge.
    if (forward == 0 && turn == 0 && !gravity)
        return;
    if (turn != 0)
        camera.PivotAroundPoint(turn * kTurnSpeed * TurnSpeedFactor() * seconds, 0.0,
                                camera.Position());
    CVec3 direction = camera.Direction();
    // On foot the step stays level and, once normalized, keeps its full length however far the
    // view tilts; flying follows the view up and down.
    if (!IsFlying())
        direction.z = 0.0;
    CVec3 eye = camera.Position();
    if (forward != 0 && direction.Normalize()) {
        const CVec3 move = direction * (forward * kWalkSpeed * WalkSpeedFactor() * unit * seconds);
        eye += IsCollisionEnabled() ? collide(eye, move) : move;
    }
    if (gravity)
        eye = settle(eye, seconds);
    camera.SetPosition(eye);
    placePerson(eye);
    Viewer()->SetDirty();
}

// Returns the part of the move that keeps the body's radius clear of what the rays hit. The move
// must not be zero, as it is divided by its length. With 1000 units per metre, a move of 30 sends
// rays 330 long: a hit at 310 allows 10, and one at 250 allows 0, never a step back.
CVec3 CWalkCmdEx::collide(const CVec3 &eye, const CVec3 &move)
{
    const double unit = UnitsPerMetre();
    const double length = move.Length();
    const CVec3 direction = move / length;
    const double feet = eye.z - kEyeHeight * unit;
    // Rays at knee, waist and head height: steps below the knee are climbed, not hit.
    const double heights[3] = {kEyeHeight * m_stepHeightRatio * unit + 1.0, kEyeHeight * 0.5 * unit,
                               kEyeHeight * unit};
    double allowed = length;
    std::vector<RaySceneQueryResult> blocking;
    for (double h : heights) {
        const CVec3 from(eye.x, eye.y, feet + h);
        const PersonFilter filter(m_person.get());
        const auto hits =
            Viewer()->PickRay(from, from + direction * (length + kRadius * unit), &filter);
        if (hits.empty())
            continue;
        allowed = std::min(allowed, std::max(0.0, hits.front().distance - kRadius * unit));
        blocking.push_back(hits.front());
    }
    // Reported after every move, also when nothing blocks it: what the person no longer
    // touches is then known.
    onColliding(nodesOf(blocking));
    return direction * allowed;
}

CVec3 CWalkCmdEx::settle(const CVec3 &eye, double seconds)
{
    const double unit = UnitsPerMetre();
    const double eyeHeight = kEyeHeight * unit;
    const double lowest = double(Scene()->GetSafeBoundingBox().min.z) - kMaxFall * unit;
    // Ends below both the feet and the lowest level, so the ray points down even when the person
    // is already under the model.
    const CVec3 below(eye.x, eye.y, std::min(eye.z - eyeHeight, lowest) - 1.0);
    const PersonFilter filter(m_person.get());
    const auto hits = Viewer()->PickRay(eye, below, &filter);
    const double drop = m_fallSpeed * seconds;
    // Reaching further by this tick's drop keeps a fast fall from passing through a floor. With an
    // eye height of 1600 and a drop of 40, a floor 1630 below the eye is landed on, and one 1400
    // below lifts the eye by 200, which is how steps are climbed.
    if (!hits.empty() && hits.front().distance <= eyeHeight + drop) {
        // Standing (or stepping up) on what lies below.
        m_fallSpeed = 0.0;
        // Reported on each tick the person stands, not only on landing.
        OnVerticalColliding(nodesOf(hits));
        return CVec3(eye.x, eye.y, hits.front().point.z + eyeHeight);
    }
    if (eye.z - eyeHeight <= lowest) {
        m_fallSpeed = 0.0;
        return eye;
    }
    // The drop uses the speed from before this tick: from rest, ticks of 0.02 s at 1000 units per
    // metre drop 0, then 3.92.
    m_fallSpeed += kGravity * unit * seconds;
    return CVec3(eye.x, eye.y, std::max(eye.z - drop, lowest + eyeHeight));
}

void CWalkCmdEx::placePerson(const CVec3 &eye)
{
    if (!m_person || !Scene())
        return;
    const bool show = IsShowPersonModel();
    // Added when first shown; later calls only hide, show or move it.
    if (show && !m_person->GetParent())
        Scene()->GetRootNode()->AddChild(m_person.get());
    m_person->SetVisible(show);
    const CVec3 feet(eye.x, eye.y, eye.z - kEyeHeight * UnitsPerMetre());
    // A pure translation: the model's origin goes to the feet and it does not turn with the
    // camera.
    m_person->SetTransform(CMatrix4f(CMatrix4::Translation(feet)));
}

void CWalkCmdEx::relocate(int x, int y)
{
    CVec3 point;
    if (!Viewer()->PickObject(x, y, point))
        return;
    Viewer()->LockAll();
    const CVec3 eye(point.x, point.y, point.z + kEyeHeight * UnitsPerMetre());
    ActiveCamera()->SetPosition(eye);
    // Levels the view but keeps its heading; a view straight down has none and stays as it is.
    CVec3 level = ActiveCamera()->Direction();
    level.z = 0.0;
    if (level.Normalize())
        ActiveCamera()->SetDirection(level);
    m_fallSpeed = 0.0;
    placePerson(eye);
    Viewer()->SetDirty();
    Viewer()->UnlockAll();
}

} // namespace vmk
