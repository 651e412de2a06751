// The geometry blob handed out for every object and shared shape: one record per body, either
// the compact polyhedron record (kind 0) or the Geometry library's own stream (kind 5), with no
// header; its length travels beside it.
#pragma once

#include "../bodies/BodyList.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Stepweave {

using BoxArray = std::array<double, 6>;

// Writes the bodies' blob at the start of `buffer`, growing it when too small (never shrinking);
// false, and length 0, when there is nothing to write or the blob would not fit an int length.
bool serializeObjectBodies(const BodyList &bodies, std::vector<uint8_t> &buffer, int &length);
// Minimum x, y, z then maximum x, y, z over the bodies' boxes; inverted infinities when empty.
BoxArray bodiesBoundingBox(const BodyList &bodies);
// Drops bodies without faces and bodies whose box is not finite, which no reader can place.
void keepPlaceableBodies(BodyList &bodies);

} // namespace Stepweave
