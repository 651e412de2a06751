// "EditPlane": the user grabs a clip plane's quad and drags the plane along its normal.
#pragma once

#include "DLXClipPlaneCommand.h"
#include "DLXClipPlaneSceneObject.h"

class DLXEditPlaneCommand : public DLXClipPlaneCommand
{
public:
    DLXEditPlaneCommand();

    void OnActivate(bool first) override;

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onLeftRelease(const vmk::CMouseEventArgs &args) override;

private:
    void promptForPlane();

    int m_pickedSlot = -1;
    DLXClipPlaneRecord m_grabbedPlane;
    vmk::CVec3f m_grabPoint{0, 0, 0};
};
