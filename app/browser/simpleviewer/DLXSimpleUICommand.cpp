/*
 * Sorts raw input into the virtual hooks and returns a hook's result unchanged, so a derived
 * command can end itself by answering eCmdFinish from a hook. Activation and deactivation keep the
 * tool action's check mark in step with the command, and do without a view or action when none is
 * set.
 */
#include "DLXSimpleUICommand.h"

#include "DLXSimpleViewer.h"

#include <VirtualKeys.h>

#include <QAction>

namespace {

// The program's arrow cursor.
constexpr int kSimpleArrowCursor = 29;

} // namespace

void DLXSimpleUICommand::OnActivate(bool first)
{
    if (first)
        GotoFirstStep();
    if (m_view)
        DLXSimpleViewer::setCursorShape(m_view, kSimpleArrowCursor);
    if (m_action)
        m_action->setChecked(true);
}

vmk::EnCommandResult DLXSimpleUICommand::OnDeactivate(bool ending)
{
    if (m_action)
        m_action->setChecked(false);
    return vmk::CCustomCommand::OnDeactivate(ending);
}

vmk::EnCommandResult DLXSimpleUICommand::OnMouseEvent(const vmk::CMouseEventArgs &args)
{
    const int type = args.EventType();
    if (type == vmk::eMouseMove)
        return onMouseMove(args);
    if (type == vmk::eMouseWheel)
        return onMouseWheel(args);
    if (type != vmk::eMousePress && type != vmk::eMouseRelease)
        return vmk::eCmdContinue;
    const bool press = type == vmk::eMousePress;
    // Exactly one of the three buttons must be reported; other values are passed over with
    // eCmdContinue.
    switch (args.Buttons()) {
    case vmk::eLeftButton:
        return press ? onLeftButtonDown(args) : onLeftButtonUp(args);
    case vmk::eRightButton:
        return press ? onRightButtonDown(args) : onRightButtonUp(args);
    case vmk::eMiddleButton:
        return press ? onMiddleButtonDown(args) : onMiddleButtonUp(args);
    default:
        return vmk::eCmdContinue;
    }
}

vmk::EnCommandResult DLXSimpleUICommand::OnKeyEvent(const vmk::CKeyEventArgs &args)
{
    if (args.EventType() == vmk::eKeyDown)
        return args.Key() == vmk::VK_ESCAPE_KEY ? onCancel() : onKeyDown(args);
    if (args.EventType() == vmk::eKeyUp)
        return onKeyUp(args);
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXSimpleUICommand::onRightButtonDown(const Mouse &)
{
    // From step 2 a right press leads back to step 1 and the command goes on; at step 0 it
    // finishes.
    if (GetStep() <= 0)
        return vmk::eCmdFinish;
    GotoPrevStep();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXSimpleUICommand::onCancel()
{
    // The framework's own cancel handling runs before the command is reported finished.
    OnCancel();
    return vmk::eCmdFinish;
}
