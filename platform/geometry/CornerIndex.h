#pragma once

#include "CBox3.h"
#include "CVec3.h"

#include <vector>

namespace vmk {

// Corners filed in a dense uniform grid of about one cell per corner, for finding those that
// lie on an edge. A query walks the cells along the edge rather than every cell of its box,
// so that a long diagonal edge reads few cells.
class CornerIndex
{
public:
    explicit CornerIndex(const std::vector<CVec3> &corners);

    // Appends the corners strictly inside segment a-b (within epsilon of it), ordered from a
    // to b.
    void OnSegment(int a, int b, double epsilon, std::vector<int> &out) const;

private:
    // The cell index along one axis, clamped to the grid.
    int cellOf(double value, int axis) const;
    void testCell(int x, int y, int z, int a, int b, std::vector<std::pair<double, int>> &hits,
                  double epsilon) const;
    void testCorner(int i, int a, int b, std::vector<std::pair<double, int>> &hits,
                    double epsilon) const;

    const std::vector<CVec3> &m_corners;
    CBox3 m_box;
    CVec3 m_cell{1, 1, 1};
    int m_perAxis = 1;
    // Corners by cell: the corners of cell c are m_sorted[m_start[c] .. m_start[c + 1]).
    std::vector<int> m_start;
    std::vector<int> m_sorted;
    // Scratch for the queries, kept to spare an allocation per edge.
    mutable std::vector<std::pair<double, int>> m_hits;
};

} // namespace vmk
