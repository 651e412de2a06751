#pragma once

#include "CNavigateCmd.h"

namespace vmk {

// "Zoom": a left drag upward zooms in about the point where the drag began; a right click or
// Escape ends the command.
class CZoomCmd : public CNavigateCmd
{
public:
    CZoomCmd()
        : CNavigateCmd(eNavZoom)
    {}

    EnCommandResult OnMouseEvent(const CMouseEventArgs &args) override;
    std::wstring GetPrompt() const override { return L"Drag up to zoom in, down to zoom out"; }
};

} // namespace vmk
