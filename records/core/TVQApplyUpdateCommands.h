// The changes a model is about to take over, as the apply-update events hand them to their sinks.
#pragma once

#include "TVQValue.h"

class TVQApplyUpdateCommands : public TVQValue<ITVQApplyUpdateCommands>
{
public:
    using TVQValue::TVQValue;
};
