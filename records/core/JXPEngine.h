// An expression engine: of the record engine, of a model, or of a table (whose field names
// its expressions may use).
#pragma once

#include "JXPExpression.h"

class JXPEngine : public TVQValue<IJXPEngine>
{
public:
    using TVQValue::TVQValue;
    JXPExpression createExpression() const { return JXPExpression(m_intf->createExpression()); }
};
