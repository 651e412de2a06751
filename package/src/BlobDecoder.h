#pragma once

#include "MemoryDataReader.h"

#include <CCoordSystem.h>
#include <CVec3.h>
#include <PackedPolyhedron.h>

namespace vmk {
class CBody;
}

namespace ikat {

// Body kinds of a geometry blob.
enum BlobKind : int32_t {
    kPolyhedron = 0,
    kFaceExtrusion = 1,
    kProfileExtrusion = 2,
    kSweep = 3,
    kNativeStream = 5,
};

struct DecodedBody
{
    vmk::CBody *body = nullptr; // owned by the caller (Free); null for a degenerate shape
    int32_t consumed = 0;
};

// The body at a reader's position as same-body recognition takes it: a polyhedron as flat
// lists (building a body for it would cost more than comparing it), other kinds as their body.
struct DecodedShape
{
    bool isPolyhedron = false;
    vmk::PackedPolyhedron polyhedron; // its welded vertices and its loops, when isPolyhedron
    vmk::CBody *body = nullptr;       // otherwise, as in DecodedBody
    int32_t consumed = 0;
};

// Decodes the body at the reader's position. Every count and index is checked against the
// bytes that remain and the vertices read; a malformed body throws BlobError.
DecodedBody decodeBlobBody(IDataReader &reader);
// The same, with a polyhedron left as flat lists.
DecodedShape decodeBlobShape(IDataReader &reader);

// Frames of the decoder, exposed for tests.
vmk::CCoordSystem frameFromNormal(const vmk::CVec3 &origin, const vmk::CVec3 &normal);
vmk::CCoordSystem frameFromAxes(const vmk::CVec3 &origin, const vmk::CVec3 &xDirection,
                                const vmk::CVec3 &inPlane);
// Normalises in place and returns the former length; a vector shorter than 2^-52 becomes zero.
double normalizeVector(vmk::CVec3 &vector);

} // namespace ikat
