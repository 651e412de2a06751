#pragma once

#include "CVisualNode.h"

namespace vmk {

// A visual node whose renderables are batch renderables over shared geometry.
class CBatchNode : public CVisualNode
{
public:
    void Accept(CNodeVisitor &visitor) override;
};

} // namespace vmk
