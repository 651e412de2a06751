/*
 * Finds the corners on an edge with a tree of bounding boxes. The constructor halves the corner
 * order again and again, and OnSegment descends only into boxes the widened segment meets, testing
 * corners in the leaves. Nodes lie in depth-first order: a first child directly follows its
 * parent, and only the second child's index is stored. Queries share scratch members, so two must
 * not run on one index at once.
 */
#include "CornerIndex.h"

#include <algorithm>
#include <cmath>

namespace vmk {
namespace {

// Leaves this small: testing a few corners costs less than opening more boxes.
constexpr int kLeafSize = 8;

// Whether segment p + t d (0 <= t <= 1) meets the box widened by margin (slab test).
bool segmentMeetsBox(const CVec3 &p, const CVec3 &d, const CBox3 &box, double margin)
{
    double low = 0.0, high = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double min = box.min[axis] - margin, max = box.max[axis] + margin;
        // A segment parallel to the slab has no crossing to divide for; it is either within the
        // slab all along or misses the box.
        if (d[axis] == 0.0) {
            if (p[axis] < min || p[axis] > max)
                return false;
            continue;
        }
        // For a slab from 2 to 4, p at 0 and d of 8, t runs from 0.25 to 0.5; the box is met if
        // the three ranges overlap within 0 to 1.
        double t0 = (min - p[axis]) / d[axis], t1 = (max - p[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
        if (low > high)
            return false;
    }
    return true;
}

} // namespace

CornerIndex::CornerIndex(const std::vector<CVec3> &corners)
    : m_corners(corners)
    , m_order(corners.size())
{
    for (std::size_t i = 0; i < corners.size(); ++i)
        m_order[i] = int(i);
    m_nodes.reserve(2 * corners.size() / kLeafSize + 2);
    if (!corners.empty())
        build(0, int(corners.size()));
}

int CornerIndex::build(int begin, int end)
{
    const int index = int(m_nodes.size());
    m_nodes.push_back({});
    CBox3 box;
    for (int k = begin; k < end; ++k)
        box.Extend(m_corners[m_order[k]]);
    m_nodes[index].box = box;
    m_nodes[index].begin = begin;
    m_nodes[index].end = end;
    if (end - begin <= kLeafSize)
        return index;
    const CVec3 size = box.Size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const int middle = begin + (end - begin) / 2;
    // Splitting by count, not by position, leaves both halves filled even when corners coincide,
    // so the recursion ends: 9 corners give 4 and 5.
    std::nth_element(m_order.begin() + begin, m_order.begin() + middle, m_order.begin() + end,
                     [&](int p, int q) { return m_corners[p][axis] < m_corners[q][axis]; });
    build(begin, middle);
    const int second = build(middle, end);
    // Building the children may move m_nodes, so the node is reached by index again, not through a
    // kept reference.
    m_nodes[index].second = second;
    return index;
}

void CornerIndex::testCorner(int i, int a, int b, double epsilon) const
{
    if (i == a || i == b)
        return;
    const CVec3 &pa = m_corners[a];
    const CVec3 d = m_corners[b] - pa;
    const CVec3 &p = m_corners[i];
    // If a and b coincide, t is NaN and fails both comparisons, so nothing is found.
    const double t = (p - pa).Dot(d) / d.LengthSq();
    if (t > 0 && t < 1 && (pa + d * t).IsEqual(p, epsilon))
        m_hits.emplace_back(t, i);
}

void CornerIndex::OnSegment(int a, int b, double epsilon, std::vector<int> &out) const
{
    if (m_nodes.empty())
        return;
    const CVec3 &pa = m_corners[a];
    const CVec3 d = m_corners[b] - pa;
    m_hits.clear();
    m_stack.assign(1, 0);
    while (!m_stack.empty()) {
        const Node &node = m_nodes[m_stack.back()];
        const int index = m_stack.back();
        m_stack.pop_back();
        if (!segmentMeetsBox(pa, d, node.box, epsilon))
            continue;
        if (node.second < 0) {
            for (int k = node.begin; k < node.end; ++k)
                testCorner(m_order[k], a, b, epsilon);
            continue;
        }
        m_stack.push_back(node.second);
        m_stack.push_back(index + 1);
    }
    // The tree yields hits in no useful order; sorting by t restores a to b. They are added behind
    // whatever out already holds.
    std::sort(m_hits.begin(), m_hits.end());
    for (const auto &hit : m_hits)
        out.push_back(hit.second);
}

} // namespace vmk
