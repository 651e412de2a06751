#pragma once

#include "CCustomCommand.h"

#include <CRefPtr.h>
#include <CRubberRect.h>

namespace vmk {

// "ZoomWin": the user drags a rectangle; the view then zooms so that it fills the window.
// A click without dragging, a right click or Escape ends it without zooming.
class CZoomWinCmd : public CCustomCommand
{
public:
    void OnActivate(bool starting) override;
    EnCommandResult OnDeactivate(bool ending) override;
    EnCommandResult OnMouseEvent(const CMouseEventArgs &args) override;
    EnCommandResult OnKeyEvent(const CKeyEventArgs &args) override;
    std::wstring GetPrompt() const override { return L"Drag a window to zoom into"; }

private:
    void zoomToWindow(int x1, int y1, int x2, int y2);

    CRefPtr<CRubberRect> m_rect;
    int m_startX = 0;
    int m_startY = 0;
};

} // namespace vmk
