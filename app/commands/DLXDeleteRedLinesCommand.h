// "DeleteRedLines": each click deletes the red-line under the pointer, its node and its records.
// Picking sees red-lines only, so a measure mark or a walk-path line is never taken for one.
#pragma once

#include "DLXRedLinesBaseCommand.h"

class DLXDeleteRedLinesCommand : public DLXRedLinesBaseCommand
{
public:
    void OnActivate(bool first) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;
};
