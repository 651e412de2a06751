#pragma once

#include "CRenderable.h"
#include "CSceneNode.h"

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

    // True when the node's state set wins over its renderables' own.
    virtual bool NodeStateOverrides() const { return false; }

    void SetSelectEnable(bool enable);
    bool IsSelectEnable() const { return !HasFlag(eFlagNotSelectable); }

    void Accept(CNodeVisitor &visitor) override;

protected:
    CBox3f ComputeLocalBox(bool includeHidden) const override;

private:
    std::vector<CRefPtr<CRenderable>> m_renderables;
};

} // namespace vmk
