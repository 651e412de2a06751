#pragma once

#include "CCustomCommand.h"

#include <CRefPtr.h>
#include <CSceneNode.h>
#include <values/CVec3.h>

#include <set>
#include <vector>

namespace vmk {

// First-person walk: the camera is the eye of a person who walks with W/S or the up and down
// arrows, turns with A/D or the left and right arrows, looks around with Ctrl and a middle
// drag and is put down elsewhere with Ctrl and a left click. With collision on the person
// stops before what it would walk into; with gravity on it falls until it stands on something
// and climbs steps up to StepHeightRatio of its eye height. Subclasses answer the queries and
// hear of what the person touches. Lengths are in model units, UnitsPerMetre to the metre.
class CWalkCmdEx : public CCustomCommand
{
public:
    explicit CWalkCmdEx(void *data = nullptr);

    bool Initial(int type, void *data) override;
    void OnActivate(bool starting) override;
    EnCommandResult OnDeactivate(bool ending) override;
    EnCommandResult OnMouseEvent(const CMouseEventArgs &args) override;
    EnCommandResult OnKeyEvent(const CKeyEventArgs &args) override;
    // Moves the person by the time in the tick (milliseconds).
    EnCommandResult OnTickEvent(const CTickEventArgs &args) override;
    std::wstring GetPrompt() const override;

    // The nodes the person ran into on the last move (empty when nothing stopped it), and those
    // it stands on; both answer the number of nodes.
    virtual int onColliding(const std::vector<CSceneNode *> &nodes);
    virtual int OnVerticalColliding(const std::vector<CSceneNode *> &nodes);
    virtual bool IsCollisionEnabled() const { return true; }
    virtual bool IsGravityEnabled() const { return false; }
    virtual bool IsShowPersonModel() const { return false; }
    // Flying: moves follow the view direction up and down instead of staying level.
    virtual bool IsFlying() const { return false; }
    virtual double WalkSpeedFactor() const { return 1.0; }
    virtual double TurnSpeedFactor() const { return 1.0; }
    virtual double UnitsPerMetre() const { return 1000.0; }

    // A node drawn where the person stands, while IsShowPersonModel answers true.
    void SetPersonNode(CSceneNode *node);
    double StepHeightRatio() const { return m_stepHeightRatio; }
    void SetStepHeightRatio(double ratio);

private:
    void walk(double seconds);
    // The horizontal move limited by what stands in the way.
    CVec3 collide(const CVec3 &eye, const CVec3 &move);
    // The eye after falling, or climbing onto what lies under it.
    CVec3 settle(const CVec3 &eye, double seconds);
    void placePerson(const CVec3 &eye);
    void relocate(int x, int y);
    bool isHeld(int key) const { return m_keys.count(key) > 0; }

    std::set<int> m_keys;
    CRefPtr<CSceneNode> m_person;
    double m_stepHeightRatio = 0.25;
    double m_fallSpeed = 0.0;
    bool m_looking = false;
    int m_lastX = 0;
    int m_lastY = 0;
};

} // namespace vmk
