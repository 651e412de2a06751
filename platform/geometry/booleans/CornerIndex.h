#pragma once

#include <values/CBox3.h>
#include <values/CVec3.h>

#include <utility>
#include <vector>

namespace vmk {

// Corners filed in a k-d tree of boxes, for finding those that lie on an edge. A query opens
// only the boxes the edge passes through, so that long edges and corners bunched in small
// places (bolt holes on a long beam) both stay cheap, where a uniform grid would read a
// crowded cell for every edge that crosses it.
class CornerIndex
{
public:
    explicit CornerIndex(const std::vector<CVec3> &corners);

    // Appends the corners strictly inside segment a-b (within epsilon of it), ordered from a
    // to b.
    void OnSegment(int a, int b, double epsilon, std::vector<int> &out) const;

private:
    struct Node
    {
        CBox3 box;
        int begin = 0;
        int end = 0;
        // Children (both or none); the first is the next node.
        int second = -1;
    };

    int build(int begin, int end);

    const std::vector<CVec3> &m_corners;
    std::vector<int> m_order;
    std::vector<Node> m_nodes;
    // Scratch for the queries, kept to spare allocations per edge.
    mutable std::vector<std::pair<double, int>> m_hits;
    mutable std::vector<int> m_stack;
};

} // namespace vmk
