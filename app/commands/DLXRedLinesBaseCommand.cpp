/*
 * Turns screen positions into model points for red-line sketches and keeps the viewer manager
 * received as untyped command data.
 */
#include "DLXRedLinesBaseCommand.h"

#include <CMouseEventArgs.h>
#include <CViewport.h>

void DLXRedLinesBaseCommand::setCommandData(void *data)
{
    m_viewerManager = static_cast<DLXViewerManager *>(data);
}

vmk::CVec3f DLXRedLinesBaseCommand::sketchPoint(int x, int y) const
{
    vmk::CVec3 nearPoint, farPoint;
    ActiveViewport()->ScreenToRay(x, y, nearPoint, farPoint);
    // With the near point at depth 1 and the far point at 1001, the result lies at depth 2.
    return vmk::CVec3f(nearPoint + (farPoint - nearPoint) * 0.001);
}

bool DLXRedLinesBaseCommand::insideViewport(const vmk::CMouseEventArgs &args) const
{
    return ActiveViewport()->ContainsPt(args.X(), args.Y());
}
