// "SliceLabel": a click asks for a remark ("New Remark") and places its text on the drawing
// plane at the click, filed with the edit window as a mark of the current view.
#pragma once

#include "DLX3DSliceRedlineBaseCmd.h"

class DLX3DSliceRedLabelCmd : public DLX3DSliceRedlineBaseCmd
{
public:
    DLX3DSliceRedLabelCmd();

    void OnActivate(bool starting) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;

protected:
    vmk::EnCommandResult onLeftButtonDown(const vmk::CMouseEventArgs &args) override;
};
