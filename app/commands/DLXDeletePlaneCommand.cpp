/*
 * Removes the clip plane whose quad a left press hits, and stays active for further presses.
 */
#include "DLXDeletePlaneCommand.h"

#include "DLXClipPlaneManager.h"
#include "DLXClipPlaneSceneObject.h"
#include "DLXCommandRegistration.h"

#include <QCoreApplication>

DLX_REGISTER_COMMAND(DLXDeletePlaneCommand, L"DeletePlane", 3);

DLXDeletePlaneCommand::DLXDeletePlaneCommand()
    : DLXClipPlaneCommand(99)
{}

void DLXDeletePlaneCommand::OnActivate(bool first)
{
    DLXUICommand::OnActivate(first);
    showSectorMessage(2, QCoreApplication::translate(
                             "DLXDeletePlaneCommand", "Click left button on a clip plane to delete it."));
    setCursorShape(35);
}

vmk::EnCommandResult DLXDeletePlaneCommand::OnDeactivate(bool ending)
{
    notifyCommandState(commandType(), false);
    // The cursor set on activation is replaced whether or not the command is ending.
    setCursorShape(29);
    return DLXUICommand::OnDeactivate(ending);
}

vmk::EnCommandResult DLXDeletePlaneCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    vmk::CVec3f hit;
    // A press beside the quads yields null and changes nothing. The slot is read before the
    // removal, and the quad is not used after it.
    if (const DLXClipPlaneSceneObject *quad = clipPlanes()->pickPlane(args.X(), args.Y(), hit))
        clipPlanes()->removePlane(quad->slotIndex());
    return vmk::eCmdContinue;
}
