// "DeletePlane": each click on a clip plane's quad removes that plane.
#pragma once

#include "DLXClipPlaneCommand.h"

class DLXDeletePlaneCommand : public DLXClipPlaneCommand
{
public:
    DLXDeletePlaneCommand();

    void OnActivate(bool first) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &) override
    {
        return vmk::eCmdHandled;
    }
};
