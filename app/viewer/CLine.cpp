/*
 * Hands two end points to the overlay base as a single vertex pair, then shows it.
 */
#include "CLine.h"

#include <VertexData.h>

CLine::CLine()
    : OverlayLineNode(vmk::ePrimitiveLines)
{}

void CLine::setLine(const vmk::CVec3f &from, const vmk::CVec3f &to, bool dashed,
                    const vmk::CColor &color)
{
    setLines({from, to}, dashed, color);
    SetVisible(true);
}
