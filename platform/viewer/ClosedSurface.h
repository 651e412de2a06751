#pragma once

#include <values/CVec3.h>

#include <cstddef>
#include <cstdint>

namespace vmk {

// Whether indexed triangles bound a closed, consistently wound solid: every edge, with vertices
// at the same position taken as one, is used exactly once in each direction. Back faces of such
// a solid never show from outside, so they need not be drawn.
bool IsClosedSurface(const CVec3f *positions, std::size_t vertexCount, const std::uint32_t *indices,
                     std::size_t indexCount);

} // namespace vmk
