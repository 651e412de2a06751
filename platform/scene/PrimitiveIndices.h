#pragma once

#include "VertexData.h"

#include <cstdint>
#include <vector>

namespace vmk {

// What a renderable's primitives become once spelt out as indices.
enum class EnPrimitiveKind { ePoints, eLines, eTriangles };

// Appends single indices for points, index pairs for lines and triples for triangles, from
// any primitive type; indices outside the vertex array drop the primitive that uses them.
EnPrimitiveKind ExpandPrimitives(const VertexData &data, std::vector<std::uint32_t> &out);

} // namespace vmk
