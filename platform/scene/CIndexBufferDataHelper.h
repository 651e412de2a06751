#pragma once

#include "CIndexBufferData.h"

#include <cstddef>
#include <vector>

namespace vmk {

// Fills the shared index array of a mesh.
class CIndexBufferDataHelper
{
public:
    // Answers false, and leaves the data as it was, when an index does not name one of the
    // vertexCount vertices.
    static bool Fill(CIndexBufferData &data, std::vector<std::uint32_t> indices,
                     std::size_t vertexCount);
};

} // namespace vmk
