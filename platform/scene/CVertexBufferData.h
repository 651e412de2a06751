#pragma once

#include <CReferenced.h>
#include <values/CVec2.h>
#include <values/CVec3.h>

#include <vector>

namespace vmk {

// Vertex arrays shared by every batch renderable built from one geometry object.
class CVertexBufferData : public CReferenced
{
public:
    std::vector<CVec3f> positions;
    std::vector<CVec3f> normals;
    std::vector<CVec2f> texCoords;
};

} // namespace vmk
