// The slice viewer's navigation: "SliceNavigate" (the base's middle-button pan and wheel zoom,
// started whenever no other command runs), "SlicePan" (the left button pans too) and
// "SliceRotate" (the viewer's orbit, ended by a right click).
#pragma once

#include "DLX3DSliceRedlineBaseCmd.h"

#include <CNavigateCmd.h>

class DLX3DSliceBaseNaviCmd : public DLX3DSliceRedlineBaseCmd
{
public:
    void OnActivate(bool starting) override;
};

class DLX3DSlicePanCmd : public DLX3DSliceRedlineBaseCmd
{
public:
    DLX3DSlicePanCmd();

    void OnActivate(bool starting) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;
};

class DLX3DSliceRotateCmd : public vmk::CRotateCmd
{
public:
    // The data is the edit window.
    bool Initial(int type, void *data) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;

private:
    DLX3DSliceEditWnd *m_editWindow = nullptr;
};
