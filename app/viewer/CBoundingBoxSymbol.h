// The twelve edges of a box as overlay lines: the building gizmo's box and the outline of the
// building selected for moving.
#pragma once

#include "OverlayLineNode.h"

class CBoundingBoxSymbol : public OverlayLineNode
{
public:
    CBoundingBoxSymbol();
    // Bottom, top, then the four sides, as vertex pairs; leaves the visibility as it is.
    void setBox(const vmk::CVec3f &min, const vmk::CVec3f &max, bool dashed,
                const vmk::CColor &color);

private:
    ~CBoundingBoxSymbol() override = default;
};
