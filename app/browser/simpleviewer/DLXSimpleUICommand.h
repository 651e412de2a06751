// Base of the simple viewer's own commands: mouse and key events are handed to one hook each
// (by event type and button); Esc cancels, a right press at the first step ends the command
// and at a later step goes back one step. The viewer's command observer gives the command its
// view before it is activated; a tool action, when set, is checked while the command runs.
#pragma once

#include <CCustomCommand.h>

class DLXSimpleViewer;
class QAction;

class DLXSimpleUICommand : public vmk::CCustomCommand
{
public:
    DLXSimpleViewer *view() const { return m_view; }
    void setView(DLXSimpleViewer *view) { m_view = view; }
    QAction *action() const { return m_action; }
    void setAction(QAction *action) { m_action = action; }

    void OnActivate(bool first) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult OnKeyEvent(const vmk::CKeyEventArgs &args) override;
    // The simple viewer shows no step prompts.
    void OnStepChanged(int, int) override {}

protected:
    using Mouse = vmk::CMouseEventArgs;
    using Key = vmk::CKeyEventArgs;

    virtual vmk::EnCommandResult onLeftButtonDown(const Mouse &) { return vmk::eCmdContinue; }
    virtual vmk::EnCommandResult onRightButtonDown(const Mouse &args);
    virtual vmk::EnCommandResult onMiddleButtonDown(const Mouse &) { return vmk::eCmdContinue; }
    virtual vmk::EnCommandResult onLeftButtonUp(const Mouse &) { return vmk::eCmdContinue; }
    virtual vmk::EnCommandResult onRightButtonUp(const Mouse &) { return vmk::eCmdContinue; }
    virtual vmk::EnCommandResult onMiddleButtonUp(const Mouse &) { return vmk::eCmdContinue; }
    virtual vmk::EnCommandResult onMouseMove(const Mouse &) { return vmk::eCmdContinue; }
    virtual vmk::EnCommandResult onMouseWheel(const Mouse &) { return vmk::eCmdContinue; }
    virtual vmk::EnCommandResult onCancel();
    virtual vmk::EnCommandResult onKeyDown(const Key &) { return vmk::eCmdContinue; }
    virtual vmk::EnCommandResult onKeyUp(const Key &) { return vmk::eCmdContinue; }

private:
    DLXSimpleViewer *m_view = nullptr;
    QAction *m_action = nullptr;
};
