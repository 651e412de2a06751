/*
 * Deletes a stored red-line under a left press and stays active for more. The viewer's pick is
 * filtered through the viewer manager, which decides by node id what counts as a red-line, and the
 * hit's id goes back to the manager for deletion. The delete cursor is shown from activation until
 * deactivation.
 */
#include "DLXDeleteRedLinesCommand.h"

#include "DLXCommandRegistration.h"
#include "DLXIdNodeFilter.h"
#include "DLXViewerManager.h"

#include <CMouseEventArgs.h>
#include <CViewer.h>

DLX_REGISTER_COMMAND(DLXDeleteRedLinesCommand, L"DeleteRedLines", 3);

namespace {

constexpr int kRedlineDeleteCursor = 35, kRedlineEndCursor = 29;

} // namespace

void DLXDeleteRedLinesCommand::OnActivate(bool first)
{
    setCursorShape(kRedlineDeleteCursor);
    DLXRedLinesBaseCommand::OnActivate(first);
}

vmk::EnCommandResult DLXDeleteRedLinesCommand::OnDeactivate(bool ending)
{
    setCursorShape(kRedlineEndCursor);
    notifyCommandState(52, false);
    return DLXRedLinesBaseCommand::OnDeactivate(ending);
}

vmk::EnCommandResult DLXDeleteRedLinesCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args))
        return vmk::eCmdContinue;
    DLXViewerManager *manager = viewerManager();
    // The filter holds only a pointer to the manager and lives no longer than this press.
    const DLXIdNodeFilter redlinesOnly([manager](quint64 id) { return manager->isRedline(id); });
    vmk::CViewer *viewer = Viewer();
    // Marks, drawn in screen pixels, are found near their shape too.
    const std::vector<vmk::RaySceneQueryResult> hits =
        viewer->PickObjectEX(args.X(), args.Y(), true, 0, &redlinesOnly, 1);
    if (hits.empty())
        return vmk::eCmdContinue;
    viewer->LockAll();
    // Only the first hit is deleted, so overlapping red-lines take one press each.
    manager->deleteRedline(hits.front().nodeId);
    viewer->SetDirty();
    viewer->UnlockAll();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXDeleteRedLinesCommand::onMouseMove(const vmk::CMouseEventArgs &args)
{
    // The cursor is set again on each move inside the viewport, in case something else changed it.
    if (insideViewport(args))
        setCursorShape(kRedlineDeleteCursor);
    return vmk::eCmdContinue;
}
