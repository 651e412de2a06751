// The far-plane marker of the slice definition: a filled rectangle in the scene that moves along
// its normal as the user drags the far plane.
#pragma once

#include <CPlane3D.h>

class DLXClipPlaneNode : public vmk::CPlane3D
{
public:
    using vmk::CPlane3D::CPlane3D;

    void moveAlongNormal(float distance) { SetCentre(Centre() + Normal() * distance); }

protected:
    ~DLXClipPlaneNode() override = default;
};
