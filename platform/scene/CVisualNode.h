#pragma once

#include "CRay.h"
#include "CRenderable.h"
#include "CSceneNode.h"
#include "RaySceneQueryResult.h"

#include <vector>

namespace vmk {

// A leaf node that draws renderables. Its state set applies to renderables without their own.
class CVisualNode : public CSceneNode
{
public:
    CVisualNode() = default;

    void AddRenderable(CRenderable *renderable);
    bool RemoveRenderable(CRenderable *renderable);
    void RemoveAllRenderables();
    int GetRenderableCount() const { return static_cast<int>(m_renderables.size()); }
    CRenderable *GetRenderable(int index) const;
    // Gives one renderable its own state set (null: the node's); the scene hears of it.
    void SetRenderableStateSet(int index, CStateSet *stateSet);

    // True when the node's state set wins over its renderables' own.
    virtual bool NodeStateOverrides() const { return false; }

    // Whether picks may find the node.
    void SetSelectEnable(bool enable);
    bool IsSelectEnable() const { return !HasFlag(eFlagNotSelectable); }
    // A selected node is drawn with the scene's selection look (GetSelectStateSet: its line
    // look for line renderables) instead of its own state sets.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }

    void Accept(CNodeVisitor &visitor) override;
    CVisualNode *AsVisualNode() override { return this; }

    // Appends a result for every place the ray (model coordinates) meets the node's
    // renderables: each triangle it crosses, and each line segment it passes within
    // baseTolerance + depthFactor * (distance along the ray) of. The picker keeps the nearest
    // hit that no clip plane cuts away. Nodes that know better where they are hit override
    // this; the answer is for the overrides' own use and the picker reads only the results.
    virtual bool HitTestEX(const CRay &ray, std::vector<RaySceneQueryResult> &results,
                           double baseTolerance, double depthFactor);

protected:
    CBox3f ComputeLocalBox(bool includeHidden) const override;

private:
    // The scene marks large selections without a look change per node.
    friend class CScene;

    std::vector<CRefPtr<CRenderable>> m_renderables;
    bool m_selected = false;
};

} // namespace vmk
