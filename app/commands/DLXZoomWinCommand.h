// "ZoomWin": the user drags a rectangle and the view zooms so that the rectangle fills it.
// The command stays for further rectangles until a right press or Escape.
#pragma once

#include "DLXRubberRectangle.h"
#include "DLXUICommand.h"

class DLXZoomWinCommand : public DLXUICommand
{
public:
    void OnActivate(bool first) override;

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &) override
    {
        return vmk::eCmdFinish;
    }
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onLeftRelease(const vmk::CMouseEventArgs &args) override;

private:
    void zoomToRectangle();

    int m_pressX = 0;
    int m_pressY = 0;
    int m_currentX = 0;
    int m_currentY = 0;
    DLXRubberRectangle m_rubberRect;
};
