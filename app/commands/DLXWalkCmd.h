// "Walk": the program's own first-person walk. Held arrow keys (or W, S, A, D) walk 100 per tick
// along the levelled view direction and turn (left 1 degree, right 1.5 degrees per tick); with
// the left button held the pointer's place around the view centre steers; Ctrl with the drag
// looks around. The eye keeps its pitch while walking and never passes through the model: the
// person slides along what it walks into. A right press ends it.
#pragma once

#include "DLXViewerSimpleCmd.h"
#include "DLXWalkCollider.h"

#include <CCustomCommand.h>
#include <values/CVec3.h>

#include <memory>

namespace vmk {

class DLXWalkCmd : public CCustomCommand, public DLXViewerSimpleCmd
{
public:
    // The person: an ellipsoid whose top lies 100 above the eye.
    static constexpr double kEyeHeight = 1600.0;
    static const CVec3 kPersonRadii;
    static constexpr double kForwardStep = 100.0;
    static constexpr double kLeftTurnDegrees = 1.0;
    static constexpr double kRightTurnDegrees = 1.5;

    DLXWalkCmd() = default;
    ~DLXWalkCmd() override;

    bool Initial(int type, void *data) override;
    void OnActivate(bool first) override;
    EnCommandResult OnDeactivate(bool ending) override;
    EnCommandResult OnMouseEvent(const CMouseEventArgs &args) override;
    EnCommandResult OnKeyEvent(const CKeyEventArgs &args) override;
    EnCommandResult OnTickEvent(const CTickEventArgs &args) override;

    // One step of the walk with the tick's value (the divisor of the gravity step).
    void walkStep(int tickValue);
    // The turn (degrees) and forward move that the pointer's place gives, at speed s.
    void steerFromCursor(double s, double &turn, double &forward) const;
    const DLXWalkCollider *collider() const { return m_collider.get(); }
    bool isFalling() const { return m_falling; }

private:
    // The view direction without its vertical part; false looking straight up or down.
    bool levelViewDirection();
    // Turns about the vertical through the eye and pitches, the eye staying where it is.
    void turnAndPitch(double yaw, double pitch);
    void applyGravity(const CVec3 &centre, int tickValue);

    std::unique_ptr<DLXWalkCollider> m_collider;
    float m_pitchAngle = 0.0f;
    CVec3 m_fallVelocity;
    int m_lastX = 0;
    int m_lastY = 0;
    bool m_collisionEnabled = true;
    bool m_gravityDisabled = true;
    bool m_rereadPitch = true;
    bool m_dragAnchored = false;
    bool m_leftDragging = false;
    bool m_lookMode = false;
    bool m_falling = false;
};

} // namespace vmk
