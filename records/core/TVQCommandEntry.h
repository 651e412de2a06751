// One record of a records command.
#pragma once

#include "TVQValue.h"

class TVQCommandItem;

class TVQCommandEntry : public TVQValue<ITVQCommandEntry>
{
public:
    using TVQValue::TVQValue;

    TVQCommandItem item() const;
    IStream *recordStream() const;
};
