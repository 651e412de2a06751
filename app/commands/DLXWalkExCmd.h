// "WalkEx": the walk users get from the view tool bar. The viewer's walk moves the person; this
// command answers it with the view's walk settings (collision, gravity, person model, speed) and
// shows what the person runs into in red, giving each node its own look back once it is no
// longer touched and when the walk ends. Escape or releasing the right button ends it.
#pragma once

#include "DLXViewerSimpleCmd.h"

#include <CRefPtr.h>
#include <CStateSet.h>
#include <CWalkCmdEx.h>

#include <map>

class DLXWalkExCmd : public vmk::CWalkCmdEx, public DLXViewerSimpleCmd
{
public:
    DLXWalkExCmd() = default;

    bool Initial(int type, void *data) override;
    void OnActivate(bool first) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult OnKeyEvent(const vmk::CKeyEventArgs &args) override;

    int onColliding(const std::vector<vmk::CSceneNode *> &nodes) override;
    bool IsCollisionEnabled() const override;
    bool IsGravityEnabled() const override;
    bool IsShowPersonModel() const override;
    bool IsFlying() const override { return false; }
    double WalkSpeedFactor() const override;
    double TurnSpeedFactor() const override { return WalkSpeedFactor(); }
    double UnitsPerMetre() const override { return 1000.0; }

    // A node shown red (held, so a scene cleared meanwhile cannot free it) and its own look.
    struct Highlight
    {
        vmk::CRefPtr<vmk::CSceneNode> node;
        vmk::CRefPtr<vmk::CStateSet> saved;
    };
    const std::map<vmk::CSceneNode *, Highlight> &highlightedNodes() const
    {
        return m_highlightedNodes;
    }

private:
    void restoreHighlighted();

    std::map<vmk::CSceneNode *, Highlight> m_highlightedNodes;
};
