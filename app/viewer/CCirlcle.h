// A horizontal overlay circle of the building gizmo (the class keeps its historical spelling).
#pragma once

#include "OverlayLineNode.h"

class CCirlcle : public OverlayLineNode
{
public:
    CCirlcle();
    // Leaves the visibility as it is.
    void setCircle(const vmk::CVec3f &centre, float radius, bool dashed, const vmk::CColor &color);

private:
    ~CCirlcle() override = default;
};
