// Receives the engine command of a logged edit: a cell edit of a data source, or the edit of a
// record operator.
#pragma once

#include "TVQCommand.h"

class ITVQDataSourceLogCommandEvent
{
public:
    virtual ~ITVQDataSourceLogCommandEvent() = default;
    virtual void logCommand(const TVQCommand &command) = 0;
};
