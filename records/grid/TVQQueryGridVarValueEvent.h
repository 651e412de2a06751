// How a grid data source answers the value questions of the grid-setting parsers.
#pragma once

#include "JXPVarNode.h"

class TVQQueryGridVarValueEvent
{
public:
    // Fills the node's value for the row (a row node or a record), column and reserved number.
    virtual void queryVarValue(void *row, int colNo, int reservedNo, const JXPVarNode &node) = 0;

protected:
    ~TVQQueryGridVarValueEvent() = default;
};
