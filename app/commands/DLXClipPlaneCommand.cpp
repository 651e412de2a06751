/*
 * Reports the tool button as off on each deactivation, ending or not, and finds the clip-plane
 * manager through the view, giving null without one.
 */
#include "DLXClipPlaneCommand.h"

#include "DLXModelViewerUI.h"

vmk::EnCommandResult DLXClipPlaneCommand::OnDeactivate(bool ending)
{
    notifyCommandState(m_commandType, false);
    return DLXUICommand::OnDeactivate(ending);
}

DLXClipPlaneManager *DLXClipPlaneCommand::clipPlanes() const
{
    return view() ? view()->clipPlaneManager() : nullptr;
}
