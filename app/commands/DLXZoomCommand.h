// "Zoom": a left drag scales the view, toward the lower right in, toward the upper left out.
#pragma once

#include "DLXUICommand.h"

class DLXZoomCommand : public DLXUICommand
{
public:
    void OnActivate(bool first) override;

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;

private:
    int m_lastX = 0;
    int m_lastY = 0;
};
