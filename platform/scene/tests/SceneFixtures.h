#pragma once

#include "CPrimitiveRenderable.h"
#include "CVisualNode.h"

#include <CRefPtr.h>

// Small scenes built in code for the tests.
namespace fixtures {

// The 12 triangles of an axis-aligned box.
inline vmk::CRefPtr<vmk::CPrimitiveRenderable> boxMesh(const vmk::CVec3f &lo, const vmk::CVec3f &hi)
{
    std::vector<vmk::CVec3f> v;
    for (int i = 0; i < 8; ++i)
        v.emplace_back((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const std::vector<std::uint32_t> faces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                              2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    vmk::CRefPtr<vmk::CPrimitiveRenderable> mesh(new vmk::CPrimitiveRenderable);
    mesh->SetVertexArray(v);
    mesh->SetIndexArray(faces);
    mesh->SetPrimitiveType(vmk::ePrimitiveTriangles);
    return mesh;
}

// A visual node showing a box, tagged with an object id.
inline vmk::CRefPtr<vmk::CVisualNode> boxNode(const vmk::CVec3f &lo, const vmk::CVec3f &hi,
                                              std::uint64_t id)
{
    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(boxMesh(lo, hi).get());
    node->Tag().SetObjID(id);
    return node;
}

} // namespace fixtures
