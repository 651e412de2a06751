/*
 * Builds the box edges from numbered corners and hands them to the overlay line base.
 */
#include "CBoundingBoxSymbol.h"

#include <VertexData.h>

CBoundingBoxSymbol::CBoundingBoxSymbol()
    : OverlayLineNode(vmk::ePrimitiveLines)
{}

void CBoundingBoxSymbol::setBox(const vmk::CVec3f &min, const vmk::CVec3f &max, bool dashed,
                                const vmk::CColor &color)
{
    // Bits 0, 1 and 2 of the number choose max for x, y and z: corner 5 is max.x, min.y, max.z.
    const auto corner = [&](int i) {
        return vmk::CVec3f(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    };
    static const int edges[24] = {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7,
                                  7, 6, 6, 4, 0, 4, 1, 5, 3, 7, 2, 6};
    std::vector<vmk::CVec3f> vertices;
    for (const int i : edges)
        vertices.push_back(corner(i));
    setLines(std::move(vertices), dashed, color);
}
