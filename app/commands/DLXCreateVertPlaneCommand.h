// "CreateVertPlane": a click on the ground sets the plane's vertical axis; an entered angle
// or the pointer's ground point then turns the plane about it. The camera then looks along
// the plane.
#pragma once

#include "DLXClipPlaneCommand.h"

#include <values/CVec3.h>

class DLXCreateVertPlaneCommand : public DLXClipPlaneCommand
{
public:
    DLXCreateVertPlaneCommand();

    void OnActivate(bool first) override;

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;

private:
    // The point under (x, y) on the horizontal plane through the axis point.
    bool pickGroundPoint(int x, int y, vmk::CVec3f &point) const;
    // Turns the plane to hold the ground point under (x, y); false when there is none, or it
    // lies on the axis.
    bool turnPlaneToPointer(int x, int y, vmk::CVec3f &normal);
    void showPlaneView(const vmk::CVec3f &normal);
    void promptForAxis();

    int m_slot = -1;
    vmk::CVec3f m_axisPoint{0, 0, 0};
};
