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
    ePrimitiveQuad = 6       // the four corners of a quad, in order around it
};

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
