// The geometry blob: the record form in which the IFC engine hands bodies to the package
// library and the package stores them. Both sides take the kinds and field sizes from here.
//
// A blob is a run of records, each an int32 kind and its fields; little-endian, coordinates as
// doubles, points (x, y, z) unless said otherwise:
// - kPolyhedron: int32 vertex count and the vertices, then three lists of uint16, each after its
//   int32 count: vertex indexes (none: the vertices in order), loop sizes, loops per face.
// - kFaceExtrusion: int32 point count and the face's points, then the extrusion vector.
// - kProfileExtrusion: int32 count and 2D profile points; start x, y, end x, y, start z, end z,
//   start and end offsets along the axis.
// - kSweep: origin, x direction and an in-plane direction (each stored z, y, x), int32 count and
//   2D profile points, int32 path kind (0: line, start and end; 1: arc, three points and an
//   int32), path points stored z, y, x.
// - kNativeStream: int32 byte count, then the body in the geometry library's stream form.
#pragma once

#include <cstdint>

namespace vmk {
namespace blob {

enum Kind : int32_t {
    kPolyhedron = 0,
    kFaceExtrusion = 1,
    kProfileExtrusion = 2,
    kSweep = 3,
    kNativeStream = 5,
};

constexpr bool isKnownKind(int32_t kind)
{
    return kind == kPolyhedron || kind == kFaceExtrusion || kind == kProfileExtrusion ||
           kind == kSweep || kind == kNativeStream;
}

// Bytes of the fields.
constexpr int kKindBytes = 4;
constexpr int kCountBytes = 4;
constexpr int kPointBytes = 24;
constexpr int kPoint2dBytes = 16;
constexpr int kIndexBytes = 2;

} // namespace blob
} // namespace vmk
