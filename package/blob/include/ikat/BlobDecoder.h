#pragma once

#include "MemoryDataReader.h"

#include <recognition/PackedPolyhedron.h>
#include <streams/GeometryBlobFormat.h>
#include <values/CCoordSystem.h>
#include <values/CVec3.h>

namespace vmk {
class CBody;
}

namespace ikat {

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

// Decodes the body at the reader's position (records as GeometryBlobFormat.h lays them out).
// Every count and index is checked against the bytes that remain and the vertices read; a
// malformed body throws BlobError. Any reader will do: one that refuses to move past the end,
// such as MemoryDataReader, only makes the refusal come sooner.
DecodedBody decodeBlobBody(IDataReader &reader);
// The same, with a polyhedron left as flat lists.
DecodedShape decodeBlobShape(IDataReader &reader);

// Frames of the decoder, exposed for tests.
vmk::CCoordSystem frameFromNormal(const vmk::CVec3 &origin, const vmk::CVec3 &normal);
// Sets the frame and answers whether its X and Z axes both have a length (the decoder sweeps
// whatever frame results).
bool frameFromAxes(vmk::CCoordSystem &frame, const vmk::CVec3 &origin,
                   const vmk::CVec3 &xDirection, const vmk::CVec3 &inPlane);
// Normalises in place and returns the former length; a vector shorter than 2^-52 becomes zero.
double normalizeVector(vmk::CVec3 &vector);

} // namespace ikat
