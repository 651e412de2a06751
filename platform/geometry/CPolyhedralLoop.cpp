/*
 * Gives access to the edges of a loop, null for an index out of range, lists its corners as the
 * start of each edge, and turns its direction round.
 */
#include "CPolyhedralLoop.h"

#include <algorithm>

namespace vmk {

CPolyhedralEdge *CPolyhedralLoop::GetEdge(int index)
{
    return index >= 0 && index < EdgeCount() ? &m_edges[index] : nullptr;
}

const CPolyhedralEdge *CPolyhedralLoop::GetEdge(int index) const
{
    return index >= 0 && index < EdgeCount() ? &m_edges[index] : nullptr;
}

std::vector<int> CPolyhedralLoop::Vertices() const
{
    std::vector<int> vertices;
    vertices.reserve(m_edges.size());
    for (const CPolyhedralEdge &edge : m_edges)
        vertices.push_back(edge.From());
    return vertices;
}

// Both steps are needed: edges AB, BC, CA become AC, CB, BA, still joined end to start.
void CPolyhedralLoop::Reverse()
{
    std::reverse(m_edges.begin(), m_edges.end());
    for (CPolyhedralEdge &edge : m_edges)
        edge.Reverse();
}

} // namespace vmk
