// Base of the program's commands of the 3D view. Whatever a command does with the left button,
// it navigates the same way: a middle drag pans (rotates with Ctrl), the wheel zooms toward the
// point under the pointer, and held arrow keys (or W, S, A, D) move the camera on each tick
// while the view has the focus. Escape ends a command, a right press steps back (and ends it
// at the first step). The view hands a started command its tool-bar action and its start data
// (setCommandData); the command observer gives it the view before its first event.
#pragma once

#include <CCustomCommand.h>
#include <CInputState.h>
#include <values/CVec3.h>

#include <QString>

class DLXModelViewerUI;
class QAction;

// True while the arrow key or its letter (W, A, S, D) is held: the keys that move the camera.
inline bool navigationKeyHeld(int arrow, char letter)
{
    return vmk::CInputState::IsKeyDown(arrow) || vmk::CInputState::IsKeyDown(letter);
}

class DLXUICommand : public vmk::CCustomCommand
{
public:
    DLXUICommand() = default;

    DLXModelViewerUI *view() const { return m_view; }
    void setView(DLXModelViewerUI *view) { m_view = view; }
    QAction *toolAction() const { return m_toolAction; }
    void setToolAction(QAction *action) { m_toolAction = action; }
    // The data the command was started with; nothing in the base.
    virtual void setCommandData(void *data) { Q_UNUSED(data) }

    // Checks the tool action; the first activation starts at the first step.
    void OnActivate(bool first) override;
    // Unchecks the tool action, clears the prompt sector and gives the viewer its own
    // middle-button navigation back.
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;
    // A mouse event the program hands over itself (a bus command finishing a measurement): taken
    // whatever widget has the focus.
    vmk::EnCommandResult takeMouseEvent(const vmk::CMouseEventArgs &args);
    vmk::EnCommandResult OnKeyEvent(const vmk::CKeyEventArgs &args) override;
    vmk::EnCommandResult OnTickEvent(const vmk::CTickEventArgs &args) override;
    void OnStepChanged(int oldStep, int newStep) override;

    // Whether the view or the viewer inside it holds the keyboard focus.
    bool viewHasFocus() const;

protected:
    virtual vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &args);
    virtual vmk::EnCommandResult onMiddlePress(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onLeftRelease(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onRightRelease(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onMiddleRelease(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    // Zooms and answers "handled", so that the viewer does not zoom a second time.
    virtual vmk::EnCommandResult onWheel(const vmk::CMouseEventArgs &args);
    virtual vmk::EnCommandResult onEscape();
    virtual vmk::EnCommandResult onKeyPress(const vmk::CKeyEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onKeyRelease(const vmk::CKeyEventArgs &)
    {
        return vmk::eCmdContinue;
    }

    void setCursorShape(int kind);
    void showStatusMessage(const QString &text);
    void showSectorMessage(int sector, const QString &text);
    void clearSectorMessage(int sector);
    void notifyCommandState(int commandType, bool active);
    // Switches the viewer's own middle-button navigation, which takes the middle drags a command
    // lets through, on or off; a command that must not navigate switches it off while active.
    void setViewerMiddleButtonNavigation(bool on);
    int cursorKind() const { return m_cursorKind; }
    // The first hit under a screen point.
    bool pickPoint(int x, int y, vmk::CVec3 &point) const;
    // The screen depth at which a drag over empty space moves the model: three quarters of the
    // way along the view's centre ray.
    double emptySpaceDepth() const;

    // Off, a wheel turn does nothing, the viewer's own zoom included.
    bool wheelZoomEnabled = true;
    bool middleButtonNavigation = true;
    bool keyNavigation = true;
    bool mouseWithoutFocus = false;
    bool keysWithoutFocus = false;
    // 1: a middle drag without Ctrl pans; 2: it rotates.
    int preferredNavigationMode = 2;
    bool panOnly = false;

private:
    enum NavigationMode { PanMode = 1, RotateMode = 2 };

    int navigationModeFor(const vmk::CMouseEventArgs &args) const;
    void updateNavigationCursor();
    void startNavigation(const vmk::CMouseEventArgs &args);
    void continueNavigation(const vmk::CMouseEventArgs &args);
    void endNavigation(const vmk::CMouseEventArgs &args);
    void setRotateCentre(const vmk::CVec3 &centre);
    void computePanDepth(int x, int y);

    int m_navigationMode = 0;
    bool m_navigationDragging = false;
    int m_lastX = 0;
    int m_lastY = 0;
    vmk::CVec3 m_rotateCentre;
    double m_panDepth = 0.5;
    DLXModelViewerUI *m_view = nullptr;
    QAction *m_toolAction = nullptr;
    int m_cursorKind = 29;
};
