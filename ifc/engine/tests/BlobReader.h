// The tests' own reader of geometry blobs: it follows the blob format independently of the
// writer, so a change on either side shows.
#pragma once

#include "bodies/BodyList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace StepweaveTest {

// The little-endian int32 at `offset`.
int32_t int32At(const uint8_t *bytes, size_t offset);
inline int32_t int32At(const std::vector<uint8_t> &bytes, size_t offset)
{
    return int32At(bytes.data(), offset);
}

// The blob's bodies, read record by record until its length is used up exactly: a polyhedron
// record (kind 0) becomes a polyhedron body, a stream record (kind 5) the body it holds. A record
// of another kind or one that overruns the blob fails the test.
void decodeBlob(const void *blob, int length, Stepweave::BodyList &out);

} // namespace StepweaveTest
