#pragma once

#include <values/CVec3.h>

#include <vector>

namespace vmk {

// A ring of corner indexes on the plane normal . p = w.
struct PlanarRing
{
    std::vector<int> corners;
    CVec3 normal;
    double w = 0.0;
};

// A face as loops of corner indexes: its boundary, then its holes.
using MergedFace = std::vector<std::vector<int>>;

// Joins rings of one plane that share edges into faces: edges met both ways cancel, the rest
// chain into loops, and each hole goes to the smallest boundary around it. Rings of a plane
// whose loops do not sort out that way are kept as they were. Every edge left keeps its
// direction, so a closed surface stays closed.
std::vector<MergedFace> MergeCoplanar(const std::vector<CVec3> &corners,
                                      const std::vector<PlanarRing> &rings);

} // namespace vmk
