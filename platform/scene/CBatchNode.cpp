#include "CBatchNode.h"

#include "CNodeVisitor.h"

namespace vmk {

void CBatchNode::Accept(CNodeVisitor &visitor)
{
    visitor.Visit(*this);
}

} // namespace vmk
