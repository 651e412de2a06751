// Base of the commands that draw for the walk-path window: the window that started the command
// (its command data), not owned.
#pragma once

#include "DLXUICommand.h"

class DLXWalkPathDrawing;

class DLXWalkPathBaseCommand : public DLXUICommand
{
public:
    void setCommandData(void *data) override
    {
        walkPathWindow = static_cast<DLXWalkPathDrawing *>(data);
    }

protected:
    DLXWalkPathDrawing *walkPathWindow = nullptr;
};
