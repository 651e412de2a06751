#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace ikat {

class EDO;

// EDOs by source file id, floor id and trade id (each ascending), in creation order below.
// Drives file_floor_trade and the package geo files.
using EdoGroupIndex =
    std::map<uint64_t, std::map<uint64_t, std::map<int32_t, std::vector<const EDO *>>>>;

} // namespace ikat
