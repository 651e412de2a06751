// An undoable change of a model.
#pragma once

#include "TVQCommandOps.h"

class TVQCommand : public TVQCommandOps<ITVQCommand>
{
public:
    using TVQCommandOps::TVQCommandOps;
};
