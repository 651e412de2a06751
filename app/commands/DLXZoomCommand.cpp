/*
 * Turns each mouse move of a left drag into a scale of the active viewport, measured from the
 * previous position, which the press sets.
 */
#include "DLXZoomCommand.h"

#include "DLXCommandRegistration.h"

#include <CViewer.h>
#include <CViewport.h>

#include <cmath>

DLX_REGISTER_COMMAND(DLXZoomCommand, L"Zoom", 2);

void DLXZoomCommand::OnActivate(bool first)
{
    DLXUICommand::OnActivate(first);
    setCursorShape(7);
}

vmk::EnCommandResult DLXZoomCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    m_lastX = args.X();
    m_lastY = args.Y();
    return vmk::eCmdContinue;
}

// Twenty pixels of drag are one step of 3 %.
vmk::EnCommandResult DLXZoomCommand::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (!args.IsLeftButtonDown() || (args.X() == m_lastX && args.Y() == m_lastY))
        return vmk::eCmdContinue;
    const int dx = args.X() - m_lastX, dy = args.Y() - m_lastY;
    // A drag of (30, 40) is 50 pixels, or 2.5 steps: 1.03^2.5, about 1.077. When dx + dy is zero
    // the view shrinks.
    const double factor = dx + dy > 0 ? 1.03 : 0.97;
    ActiveViewport()->Scale(std::pow(factor, std::sqrt(double(dx * dx + dy * dy)) / 20.0));
    Viewer()->SetDirty();
    m_lastX = args.X();
    m_lastY = args.Y();
    return vmk::eCmdContinue;
}
