#pragma once

#include <CColor.h>
#include <values/CVec2.h>
#include <values/CVec3.h>

#include <cstddef>
#include <cstdint>

namespace vmk {

// How a renderable's vertices are joined.
enum EnPrimitiveType {
    ePrimitivePoints = 1,
    ePrimitiveLines = 2,     // separate segments, two vertices each
    ePrimitiveLineStrip = 3, // open polyline
    ePrimitiveLineLoop = 4,  // closed outline
    ePrimitiveTriangles = 5, // triangle list
    ePrimitiveQuad = 6       // the four corners of a quad, as a strip (kQuadTriangles)
};

// A quad's corners come as a strip: 0 and 1 along one side, 2 and 3 along the opposite side
// in the same direction (a clip plane's quad is centre + V - W, centre - V - W, centre + V + W,
// centre - V + W). Its two triangles, wound alike, and its outline in order around it:
constexpr std::uint32_t kQuadTriangles[6] = {0, 1, 2, 2, 1, 3};
constexpr std::uint32_t kQuadOutline[4] = {0, 1, 3, 2};

inline bool IsLinePrimitive(int type)
{
    return type == ePrimitiveLines || type == ePrimitiveLineStrip || type == ePrimitiveLineLoop;
}

// A view of a renderable's arrays; the pointers stay valid while the renderable is unchanged.
// Absent arrays are null; without indices the vertices are used in order.
struct VertexData
{
    int primitiveType = ePrimitiveTriangles;
    const CVec3f *positions = nullptr;
    std::size_t vertexCount = 0;
    const CVec3f *normals = nullptr;
    const CVec2f *texCoords = nullptr;
    const CColor *colors = nullptr;
    const std::uint32_t *indices = nullptr;
    std::size_t indexCount = 0;

    std::size_t ElementCount() const { return indices ? indexCount : vertexCount; }
    std::uint32_t Element(std::size_t i) const
    {
        return indices ? indices[i] : static_cast<std::uint32_t>(i);
    }
};

} // namespace vmk
