// "Null": a command that only navigates; right presses and Escape do not end it.
#pragma once

#include "DLXUICommand.h"

class DLXNullCommand : public DLXUICommand
{
protected:
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &) override
    {
        return vmk::eCmdContinue;
    }
    vmk::EnCommandResult onEscape() override { return vmk::eCmdContinue; }
};
