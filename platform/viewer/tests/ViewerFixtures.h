#pragma once

#include <CPrimitiveRenderable.h>
#include <CScene.h>
#include <CVisualNode.h>

#include <CRefPtr.h>

// Scenes for the viewer tests, built in code.
namespace fixtures {

inline vmk::CRefPtr<vmk::CPrimitiveRenderable> cube(float half)
{
    std::vector<vmk::CVec3f> v;
    for (int i = 0; i < 8; ++i)
        v.emplace_back((i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half);
    vmk::CRefPtr<vmk::CPrimitiveRenderable> mesh(new vmk::CPrimitiveRenderable);
    mesh->SetVertexArray(v);
    mesh->SetIndexArray({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                         2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    mesh->SetPrimitiveType(vmk::ePrimitiveTriangles);
    return mesh;
}

// An unlit, flat-coloured node showing a mesh, tagged with an id.
inline vmk::CRefPtr<vmk::CVisualNode> flatNode(vmk::CRenderable *mesh, const vmk::CColor &color,
                                               std::uint64_t id)
{
    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(mesh);
    vmk::CStateSet *state = node->GetOrCreateNodeStateSet();
    state->SetLightingEnabled(false);
    state->SetMaterial(color);
    node->Tag().SetObjID(id);
    return node;
}

// A horizontal line from x0 to x1 at height z, y in front of or behind the cube.
inline vmk::CRefPtr<vmk::CVisualNode> lineNode(float x0, float x1, float y, float z,
                                               const vmk::CColor &color)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> line(new vmk::CPrimitiveRenderable);
    line->SetVertexArray({{x0, y, z}, {x1, y, z}});
    line->SetPrimitiveType(vmk::ePrimitiveLines);
    vmk::CRefPtr<vmk::CVisualNode> node = flatNode(line.get(), color, 99);
    node->GetNodeStateSet()->SetLineWidth(5.0f);
    return node;
}

} // namespace fixtures
