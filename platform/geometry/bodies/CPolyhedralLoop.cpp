/*
 * Lists and reverses a ring of directed edges.
 */
#include "CPolyhedralLoop.h"

#include <algorithm>

namespace vmk {

std::vector<int> CPolyhedralLoop::Vertices() const
{
    std::vector<int> vertices;
    vertices.reserve(m_edges.size());
    for (const CPolyhedralEdge &edge : m_edges)
        vertices.push_back(edge.From());
    return vertices;
}

void CPolyhedralLoop::Reverse()
{
    // Both steps are needed to keep the ring connected: 0-1, 1-2, 2-0 becomes 0-2, 2-1, 1-0.
    std::reverse(m_edges.begin(), m_edges.end());
    for (CPolyhedralEdge &edge : m_edges)
        edge.Reverse();
}

} // namespace vmk
