#pragma once

#include "CVec3.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vmk {

// Finds an earlier point within a tolerance of a new one: points are filed in cubic cells much
// larger than the tolerance, so a look-up reads the point's own cell and only those next to it
// that lie within the tolerance (usually none). This answers the same as a k-d tree for vertex
// merging, in constant time per point.
class VertexWelder
{
public:
    explicit VertexWelder(double tolerance);

    // The index of a filed point within tolerance of p, or -1.
    int Find(const CVec3 &p, const std::vector<CVec3> &points) const;
    void Insert(const CVec3 &p, int index);
    // A welder over existing points: each files under its own index unless it repeats an
    // earlier one.
    static std::unique_ptr<VertexWelder> Over(const std::vector<CVec3> &points, double tolerance);
    double Tolerance() const { return m_tolerance; }

private:
    std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z) const;
    std::int64_t cell(double value) const;
    // The neighbouring cells along one axis that a point at value must also read: -1, +1 or 0.
    int neighbour(double value) const;

    double m_tolerance;
    double m_cell;
    std::unordered_multimap<std::uint64_t, int> m_cells;
};

} // namespace vmk
