#pragma once

#include "CCustomCommand.h"

#include <values/CVec3.h>

namespace vmk {

// Mouse navigation: a left drag orbits (or pans, for the pan command), a middle drag pans, the
// wheel zooms about the point under the cursor. Escape ends the command.
class CNavigateCmd : public CCustomCommand
{
public:
    enum EnNavMode { eNavNone = 0, eNavRotate = 1, eNavPan = 2, eNavZoom = 3 };

    explicit CNavigateCmd(int leftButtonMode = eNavRotate)
        : m_leftMode(leftButtonMode)
    {}

    void OnActivate(bool starting) override;
    EnCommandResult OnDeactivate(bool ending) override;
    EnCommandResult OnMouseEvent(const CMouseEventArgs &args) override;
    EnCommandResult OnKeyEvent(const CKeyEventArgs &args) override;
    std::wstring GetPrompt() const override;

    // The drag now under way, eNavNone between drags.
    int GetNavMode() const { return m_mode; }
    virtual void SetCursorByNavMode();

protected:
    void beginDrag(int mode, int x, int y);
    void drag(int x, int y);
    void zoomAt(int x, int y, double notches);
    // The model point under a screen point, or the point at the focus depth when nothing is.
    CVec3 pointUnder(int x, int y);

private:
    int m_leftMode;
    int m_mode = eNavNone;
    int m_lastX = 0;
    int m_lastY = 0;
    CVec3 m_anchor;
};

// Navigation whose left drag pans.
class CPanCmd : public CNavigateCmd
{
public:
    CPanCmd()
        : CNavigateCmd(eNavPan)
    {}
};

// Navigation whose left drag orbits.
class CRotateCmd : public CNavigateCmd
{
public:
    CRotateCmd()
        : CNavigateCmd(eNavRotate)
    {}
};

} // namespace vmk
