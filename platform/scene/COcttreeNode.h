#pragma once

#include "CGroupNode.h"

namespace vmk {

// The scene's node for the model's content, kept apart from the temporary nodes under the
// root. Spatial queries run on the scene's bounding-volume hierarchy, not on this node.
class COcttreeNode : public CGroupNode
{
public:
    void Accept(CNodeVisitor &visitor) override;
};

} // namespace vmk
