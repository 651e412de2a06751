// A copy of one geometry blob of the engine; the importer passes it on unread.
#pragma once

#include <cstdint>
#include <vector>

struct GIfcBlob
{
    std::vector<uint8_t> data;
    int32_t size() const { return static_cast<int32_t>(data.size()); }
};
