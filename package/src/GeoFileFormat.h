#pragma once

#include <cstdint>

// The layout of the package geo file, version 3, all numbers little-endian.
namespace ikat::geo {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the geo file is little-endian");

constexpr char kMagic[4] = {'K', 'A', 'T', 'B'};
constexpr int32_t kVersion = 3;
constexpr int64_t kHeaderSize = 36;
constexpr int64_t kCountsOffset = 8; // EDO count, EDO section size, body count, data size
constexpr int64_t kFloorCountOffset = 32;
constexpr int64_t kFloorEntrySize = 20;      // floor id, offset in the EDO section, EDO count
constexpr int64_t kEdoRecordHeaderSize = 24; // id, parent id, element type, instance count
constexpr int64_t kInstanceSize = 140;       // body offset, body length, 16 doubles
constexpr uint32_t kMaxFloors = 65536;

} // namespace ikat::geo
