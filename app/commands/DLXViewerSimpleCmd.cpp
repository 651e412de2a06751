/*
 * Switches the walk cursor and button of the view, doing nothing while no view is set.
 */
#include "DLXViewerSimpleCmd.h"

#include "DLXModelViewerUI.h"

void DLXViewerSimpleCmd::showWalkCursor()
{
    if (view)
        view->setCursorShape(kWalkCursor);
}

void DLXViewerSimpleCmd::leaveWalk()
{
    if (!view)
        return;
    view->setCursorShape(kArrowCursor);
    view->notifyCommandState(kWalkButton, false);
}
