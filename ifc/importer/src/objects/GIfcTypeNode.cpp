/*
 * Both walks follow base pointers until null, so a node is its own kind and a root has depth 0.
 */
#include "objects/GIfcTypeNode.h"

bool GIfcTypeNode::isA(const GIfcTypeNode &node) const
{
    for (const GIfcTypeNode *walk = this; walk; walk = walk->base)
        if (walk == &node)
            return true;
    return false;
}

int GIfcTypeNode::depth() const
{
    int steps = 0;
    for (const GIfcTypeNode *walk = base; walk; walk = walk->base)
        ++steps;
    return steps;
}
