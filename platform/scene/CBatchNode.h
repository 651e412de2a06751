#pragma once

#include "CBatchRenderable.h"
#include "CVisualNode.h"

namespace vmk {

// A visual node whose renderables are batch renderables over shared geometry.
class CBatchNode : public CVisualNode
{
public:
    // Adds a batch renderable over the shared data (and its own state set, when given).
    CBatchRenderable *CreateBatchRenderable(CVertexBufferData *vertices, CIndexBufferData *indices,
                                            int primitiveType, CStateSet *stateSet = nullptr);

    void Accept(CNodeVisitor &visitor) override;
};

} // namespace vmk
