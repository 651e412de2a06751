#pragma once

#include "CCustomCommand.h"

#include <CColor.h>
#include <CRefPtr.h>
#include <CVisualNode.h>

namespace vmk {

// "clipPlane": adds and removes the six axis-aligned section planes of the model and moves the
// current one with a left drag. Plane type t cuts across axis t / 2 (X, Y, Z: type 1 is a
// vertical plane, type 5 a horizontal one) and keeps the side towards +axis for even t,
// -axis for odd t; it lives in the scene's clip-plane slot t.
class CClipPlaneCmd : public CCustomCommand
{
public:
    enum EnMode { eModeRemove = 4, eModeAddOrRemove = 8 };

    void SetClipPlaneCmdMode(int mode) { m_mode = mode; }
    int ClipPlaneCmdMode() const { return m_mode; }
    // In add-or-remove mode: removes the plane of this type when present, else adds it through
    // the model's centre. Other types are ignored.
    void SetAddOrRemoveClipPlaneType(int type);
    // In remove mode: removes the plane of this type when present.
    void SetRemoveClipPlaneType(int type);
    void SetPlaneColor(const CColor &color);

    EnCommandResult OnDeactivate(bool ending) override;
    EnCommandResult OnMouseEvent(const CMouseEventArgs &args) override;
    EnCommandResult OnKeyEvent(const CKeyEventArgs &args) override;
    std::wstring GetPrompt() const override { return L"Drag to move the section plane"; }

private:
    void showPlane();
    void removePlane(int type);

    int m_mode = eModeAddOrRemove;
    int m_current = -1;
    int m_lastY = 0;
    bool m_dragging = false;
    CColor m_color{0, 0, 255, 60};
    CRefPtr<CVisualNode> m_planeNode;
};

} // namespace vmk
