#pragma once

#include <values/CBox3.h>

namespace vmk {

class CCamera;

// Camera placements that do not depend on a viewport.
class CCameraHelper
{
public:
    // Keeps the view direction and moves the camera so that the box fills a width x height
    // picture; an empty box leaves the camera as it is.
    static void ZoomToBox(CCamera &camera, const CBox3 &box, int width, int height);
};

} // namespace vmk
