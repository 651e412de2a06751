// A straight overlay line of the building gizmo.
#pragma once

#include "OverlayLineNode.h"

class CLine : public OverlayLineNode
{
public:
    CLine();
    // Shows the node.
    void setLine(const vmk::CVec3f &from, const vmk::CVec3f &to, bool dashed,
                 const vmk::CColor &color);

private:
    ~CLine() override = default;
};
