#pragma once

#include <cstdint>

namespace ikat {

// A new, practically unique 64-bit id: entity, model, picture, texture and body ids and the
// names of temporary files and folders.
uint64_t newObjectId();

} // namespace ikat
