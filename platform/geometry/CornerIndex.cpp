#include "CornerIndex.h"

#include <algorithm>
#include <cmath>

namespace vmk {

CornerIndex::CornerIndex(const std::vector<CVec3> &corners)
    : m_corners(corners)
    , m_box(CBox3::Of(corners))
{
    // As many cells along each axis, so that thin bodies get thin cells.
    m_perAxis = std::max(1, int(std::ceil(std::cbrt(double(corners.size())))));
    const CVec3 size = m_box.Size();
    m_cell = CVec3(std::max(size.x, 1e-12), std::max(size.y, 1e-12), std::max(size.z, 1e-12)) /
             double(m_perAxis);
    const std::size_t cells = std::size_t(m_perAxis) * m_perAxis * m_perAxis;
    std::vector<int> cellOfCorner(corners.size());
    m_start.assign(cells + 1, 0);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const CVec3 &p = corners[i];
        const int c = (cellOf(p.z, 2) * m_perAxis + cellOf(p.y, 1)) * m_perAxis + cellOf(p.x, 0);
        cellOfCorner[i] = c;
        ++m_start[c + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
        m_start[c + 1] += m_start[c];
    m_sorted.resize(corners.size());
    std::vector<int> next(m_start.begin(), m_start.end() - 1);
    for (std::size_t i = 0; i < corners.size(); ++i)
        m_sorted[next[cellOfCorner[i]]++] = int(i);
}

int CornerIndex::cellOf(double value, int axis) const
{
    const double index = std::floor((value - m_box.min[axis]) / m_cell[axis]);
    if (!(index > 0))
        return 0;
    return index >= m_perAxis ? m_perAxis - 1 : int(index);
}

void CornerIndex::testCorner(int i, int a, int b, std::vector<std::pair<double, int>> &hits,
                             double epsilon) const
{
    if (i == a || i == b)
        return;
    const CVec3 &pa = m_corners[a];
    const CVec3 d = m_corners[b] - pa;
    const CVec3 &p = m_corners[i];
    const double t = (p - pa).Dot(d) / d.LengthSq();
    if (t > 0 && t < 1 && (pa + d * t).IsEqual(p, epsilon))
        hits.emplace_back(t, i);
}

void CornerIndex::testCell(int x, int y, int z, int a, int b,
                           std::vector<std::pair<double, int>> &hits, double epsilon) const
{
    const int c = (z * m_perAxis + y) * m_perAxis + x;
    for (int k = m_start[c]; k < m_start[c + 1]; ++k)
        testCorner(m_sorted[k], a, b, hits, epsilon);
}

void CornerIndex::OnSegment(int a, int b, double epsilon, std::vector<int> &out) const
{
    const CVec3 &pa = m_corners[a], &pb = m_corners[b];
    const CVec3 d = pb - pa;
    std::vector<std::pair<double, int>> &hits = m_hits;
    hits.clear();
    // Steps of at most one cell along every axis: each step's box, widened by epsilon, then
    // spans only a few cells.
    double steps = 1;
    for (int axis = 0; axis < 3; ++axis)
        steps = std::max(steps, std::ceil(std::abs(d[axis]) / m_cell[axis]));
    if (steps * 8 > double(m_corners.size())) {
        for (std::size_t i = 0; i < m_corners.size(); ++i)
            testCorner(int(i), a, b, hits, epsilon);
    } else {
        const CVec3 margin(epsilon, epsilon, epsilon);
        const int count = int(steps);
        for (int s = 0; s < count; ++s) {
            CBox3 span;
            span.Extend(pa + d * (double(s) / count));
            span.Extend(s + 1 == count ? pb : pa + d * (double(s + 1) / count));
            const CVec3 low = span.min - margin, high = span.max + margin;
            const int x0 = cellOf(low.x, 0), x1 = cellOf(high.x, 0);
            const int y0 = cellOf(low.y, 1), y1 = cellOf(high.y, 1);
            const int z0 = cellOf(low.z, 2), z1 = cellOf(high.z, 2);
            for (int z = z0; z <= z1; ++z)
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        testCell(x, y, z, a, b, hits, epsilon);
        }
    }
    // Neighbouring steps share the cells at their ends, so a corner may be found twice.
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    for (const auto &hit : hits)
        out.push_back(hit.second);
}

} // namespace vmk
