#pragma once

#include "CVertexBufferData.h"

#include <vector>

namespace vmk {

// Fills the shared vertex arrays of a mesh.
class CVertexBufferDataHelper
{
public:
    // Normals and texture coordinates are optional (empty), else one per position. Answers
    // false, and leaves the data as it was, when their counts do not match.
    static bool Fill(CVertexBufferData &data, std::vector<CVec3f> positions,
                     std::vector<CVec3f> normals = {}, std::vector<CVec2f> texCoords = {});
};

} // namespace vmk
