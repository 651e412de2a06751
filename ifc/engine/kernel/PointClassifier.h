#pragma once

#include "Polyhedron.h"

#include <cstdint>

namespace Stepweave {

enum PointClass : int {
    kPointOutside = 0,
    kPointInside = 1,
    kPointOnSurface = 2,
    kPointUndecided = 3 // every ray drawn grazed a boundary
};

// Ray directions for point classification. Each boolean operation has its own generator with
// a fixed seed, so that a result never depends on earlier operations or on other threads.
class KernelRandom
{
public:
    explicit KernelRandom(uint32_t seed = 1)
        : m_state(seed ? seed : 1)
    {}
    // Three draws from 0 to 32767 as the z, y and x components; never the zero vector.
    Vector3 rayDirection();

private:
    uint32_t next15Bits();
    uint32_t m_state;
};

// Whether p lies inside the closed polyhedron: a ray from p in a drawn direction is crossed
// with every face, and the parity of the crossings decides. Rays that graze a loop boundary or
// run within the plane of a face p lies on are thrown away and another direction is drawn, at
// most a bounded number of times. A point is on the surface when the ray meets the plane of a
// face within 1e-4 of the point (ray parameter), inside that face: a point just off a face
// counts as on it only along a steep enough ray. Faces without a normal (no area) take no part.
PointClass classifyPoint(const Polyhedron &polyhedron, const Vector3 &p, KernelRandom &random);

} // namespace Stepweave
