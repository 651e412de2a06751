/*
 * Reaches the camera, viewport and scene through the command's viewer, answering null when it has
 * none.
 */
#include "CCustomCommand.h"

#include "CViewer.h"

namespace vmk {

CViewer *CCustomCommand::Viewer() const
{
    // The cast checks nothing at run time: the context must be a CViewer or null.
    return static_cast<CViewer *>(Context());
}

CCamera *CCustomCommand::ActiveCamera() const
{
    return Viewer() ? Viewer()->ActiveCamera() : nullptr;
}

CViewport *CCustomCommand::ActiveViewport() const
{
    return Viewer() ? Viewer()->ActiveViewport() : nullptr;
}

CScene *CCustomCommand::Scene() const
{
    return Viewer() ? Viewer()->Scene() : nullptr;
}

} // namespace vmk
