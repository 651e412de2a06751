#include "DLXHorizontalPlanePick.h"

#include <CCamera.h>
#include <CViewport.h>

#include <cmath>

std::optional<vmk::CVec3> horizontalPlanePoint(const vmk::CViewport &viewport, int x, int y,
                                               double planeZ)
{
    vmk::CVec3 nearPoint, farPoint;
    viewport.PixelToRay(x, y, nearPoint, farPoint);
    const double d = farPoint.z - nearPoint.z;
    if (std::fabs(d) < 1e-6)
        return std::nullopt;
    const double t = -(nearPoint.z - planeZ) / d;
    vmk::CVec3 point = nearPoint + (farPoint - nearPoint) * t;
    point.z = planeZ;
    // Behind the camera (a point above the horizon of a plane below the eye) is nowhere.
    if ((point - viewport.MainCamera()->Position()).Dot(farPoint - nearPoint) < 0.0)
        return std::nullopt;
    return point;
}
