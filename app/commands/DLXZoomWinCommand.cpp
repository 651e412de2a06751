/*
 * Stretches a rubber rectangle while the left button drags and zooms to it on release. Step 1
 * means that a rectangle is being drawn and step 0 that none is; a move enters step 1 and the
 * release returns to 0, ready for the next one.
 */
#include "DLXZoomWinCommand.h"

#include "DLXCommandRegistration.h"

#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>

#include <cstdlib>

DLX_REGISTER_COMMAND(DLXZoomWinCommand, L"ZoomWin", 2);

void DLXZoomWinCommand::OnActivate(bool first)
{
    DLXUICommand::OnActivate(first);
    setCursorShape(17);
    if (first)
        m_rubberRect.create(Viewer());
}

vmk::EnCommandResult DLXZoomWinCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    m_pressX = args.X();
    m_pressY = args.Y();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXZoomWinCommand::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (!args.IsLeftButtonDown() || (args.X() == m_pressX && args.Y() == m_pressY))
        return vmk::eCmdContinue;
    m_currentX = args.X();
    m_currentY = args.Y();
    GotoStep(1);
    vmk::CViewer *viewer = Viewer();
    viewer->LockAll();
    m_rubberRect.stretch(m_pressX, m_pressY, m_currentX, m_currentY);
    m_rubberRect.setVisible(true);
    viewer->Scene()->SetTempDirty();
    viewer->UnlockAll();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXZoomWinCommand::onLeftRelease(const vmk::CMouseEventArgs &args)
{
    // A click without a drag never reached step 1 and leaves the view alone.
    if (GetStep() != 1)
        return vmk::eCmdContinue;
    // The release position is the rectangle's corner.
    m_currentX = args.X();
    m_currentY = args.Y();
    // A rectangle without width or height would make zoomToRectangle divide by zero.
    if (m_currentX != m_pressX && m_currentY != m_pressY)
        zoomToRectangle();
    m_rubberRect.setVisible(false);
    Viewer()->Scene()->SetTempDirty();
    GotoStep(0);
    return vmk::eCmdContinue;
}

// The model point under the rectangle's centre comes to the view's centre; over empty space,
// the point of the centre's ray at the depth a pan over empty space uses.
void DLXZoomWinCommand::zoomToRectangle()
{
    vmk::CViewer *viewer = Viewer();
    vmk::CViewport *viewport = ActiveViewport();
    const int w = std::abs(m_currentX - m_pressX), h = std::abs(m_currentY - m_pressY);
    const int cx = (m_currentX + m_pressX) / 2, cy = (m_currentY + m_pressY) / 2;
    vmk::CVec3 target;
    if (!pickPoint(cx, cy, target))
        target = viewport->ScreenToWorld(cx, cy, emptySpaceDepth());
    double vx = 0, vy = 0;
    // Turns the viewport's own middle into viewer coordinates, the place the target is dragged to
    // before scaling.
    viewport->LocalToScreen(viewport->Width() / 2, viewport->Height() / 2, vx, vy);
    viewer->AdjustCameraFromDragging(target, int(vx), int(vy));
    const double width = viewer->Width(), height = viewer->Height();
    // Takes the smaller ratio so that the whole rectangle fits. For 200 by 100 in a view of 1000
    // by 800, 0.5 is below 0.8, so the scale is 1000 / 200 = 5, not 8.
    const double scale = double(h) / w > height / width ? height / h : width / w;
    viewport->Scale(scale);
    viewer->SetDirty();
}
