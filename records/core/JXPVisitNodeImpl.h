// An expression-tree visitor sink: handed to `JXPExpression::visitNodes`, it is told of each
// node of the parsed expression (the root, then every variable) through the virtual visitNode,
// the node as a facade value. It adds the interface only: the object deriving from it owns the
// IUnknown side and answers iidIJXPVisitNodeEvent with it.
#pragma once

#include "JXPNode.h"
#include "JXPVarNode.h"

class JXPVisitNodeImpl : public IJXPVisitNodeEvent
{
public:
    virtual void visitNode(const JXPNode &node, IUnknown *context) = 0;
    // The engine's call.
    void visitNode(IJXPNode *node, IUnknown *context) final;

    // The variable the node is; empty for any other node.
    static JXPVarNode varNodeOf(const JXPNode &node);

protected:
    ~JXPVisitNodeImpl() = default;
};
