#pragma once

#include <CReferenced.h>

#include <cstdint>
#include <vector>

namespace vmk {

// Indices shared by every batch renderable built from one geometry object.
class CIndexBufferData : public CReferenced
{
public:
    std::vector<std::uint32_t> indices;
};

} // namespace vmk
