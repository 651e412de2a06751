/*
 * Finds points that repeat an earlier one, using a hash grid whose cells are as wide as the
 * tolerance. Only indexes are kept, so Find must be given the same list that the inserted indexes
 * refer to.
 */
#include "VertexWelder.h"

#include <algorithm>
#include <cmath>

namespace vmk {

VertexWelder::VertexWelder(double tolerance)
    : m_tolerance(std::max(tolerance, 0.0))
    , m_cell(std::max(tolerance, 1e-12))
{}

std::int64_t VertexWelder::cell(double value) const
{
    return static_cast<std::int64_t>(std::floor(value / m_cell));
}

std::uint64_t VertexWelder::key(std::int64_t x, std::int64_t y, std::int64_t z) const
{
    return std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
           std::uint64_t(z) * 0x165667B19E3779F9ull;
}

int VertexWelder::Find(const CVec3 &p, const std::vector<CVec3> &points) const
{
    const std::int64_t cx = cell(p.x), cy = cell(p.y), cz = cell(p.z);
    // A match can lie just over a cell border: with tolerance 0.1, 0.25 is in cell 2 and 0.31 in
    // cell 3. Hence the 27 cells. Cells that share a key do no harm, as IsEqual checks the actual
    // points.
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                auto range = m_cells.equal_range(key(cx + dx, cy + dy, cz + dz));
                for (auto it = range.first; it != range.second; ++it)
                    if (points[it->second].IsEqual(p, m_tolerance))
                        return it->second;
            }
    return -1;
}

void VertexWelder::Insert(const CVec3 &p, int index)
{
    m_cells.emplace(key(cell(p.x), cell(p.y), cell(p.z)), index);
}

std::unique_ptr<VertexWelder> VertexWelder::Over(const std::vector<CVec3> &points, double tolerance)
{
    auto welder = std::make_unique<VertexWelder>(tolerance);
    // Finding before inserting leaves the first of several repeated points as the one on file.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (welder->Find(points[i], points) < 0)
            welder->Insert(points[i], static_cast<int>(i));
    return welder;
}

} // namespace vmk
