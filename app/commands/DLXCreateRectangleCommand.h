// "CreateRectangle": a red rectangle aligned with the screen, from the first press to the
// second; a right press drops the rectangle in progress.
#pragma once

#include "DLXCreatePolylineCommand.h"

class DLXCreateRectangleCommand : public DLXCreatePolylineCommand
{
protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;
    int toolButton() const override { return 50; }

private:
    // The four corners from the press to (x, y) and the first again.
    void stretchTo(int x, int y);

    int m_pressX = 0;
    int m_pressY = 0;
};
