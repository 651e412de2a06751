#include "JXPVisitNodeImpl.h"

void JXPVisitNodeImpl::visitNode(IJXPNode *node, IUnknown *context)
{
    // The engine lends the node for the call; the value holds its own reference meanwhile.
    if (node)
        node->AddRef();
    visitNode(JXPNode(node), context);
}

JXPVarNode JXPVisitNodeImpl::varNodeOf(const JXPNode &node)
{
    return tvqQueryInterface<JXPVarNode>(node.intf(), iidIJXPVarNode());
}
