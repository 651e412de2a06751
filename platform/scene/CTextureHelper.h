#pragma once

#include <values/CVec2.h>
#include <values/CVec3.h>

#include <vector>

namespace vmk {

// Texture coordinates for meshes that have none.
class CTextureHelper
{
public:
    // Projects each position onto the coordinate plane its normal faces most (box mapping):
    // the two remaining coordinates, turned by the direction (a 2D vector, (1, 0) for none),
    // divided by the scale (model units per picture) and moved by the offset. Without a
    // normal for a vertex the XY plane is used.
    static void GenTextureCoords(const std::vector<CVec3f> &positions,
                                 const std::vector<CVec3f> &normals, std::vector<CVec2f> &coords,
                                 const CVec2f &scale, const CVec2f &offset,
                                 const CVec2f &direction);
};

} // namespace vmk
