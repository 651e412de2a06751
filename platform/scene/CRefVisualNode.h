#pragma once

#include "CVisualNode.h"

namespace vmk {

// Draws the renderables of another visual node once more with a look of its own (x-ray
// copies, highlights): its node state set overrides the renderables' own. The geometry is
// shared, so the copy costs no memory.
class CRefVisualNode : public CVisualNode
{
public:
    explicit CRefVisualNode(CVisualNode *source);

    CVisualNode *Source() const { return m_source.get(); }
    // Takes the source's renderables again after they changed.
    void Refresh();
    bool NodeStateOverrides() const override { return true; }

private:
    CRefPtr<CVisualNode> m_source;
};

} // namespace vmk
