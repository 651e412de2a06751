// A node of a parsed expression: kind 1 a field reference, 2 a variable.
#pragma once

#include "TVQValue.h"

class JXPNode : public TVQValue<IJXPNode>
{
public:
    using TVQValue::TVQValue;
    int nodeKind() const { return m_intf->nodeKind(); }
};
