// Where the pick ray of a screen point meets a horizontal plane. A ray parallel to the plane,
// or one that meets it only behind the eye (a point above the horizon of a plane below the
// eye), meets nothing.
#pragma once

#include <values/CVec3.h>

#include <optional>

namespace vmk {
class CViewport;
}

std::optional<vmk::CVec3> horizontalPlanePoint(const vmk::CViewport &viewport, int x, int y,
                                               double planeZ);
