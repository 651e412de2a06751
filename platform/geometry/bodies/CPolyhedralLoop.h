#pragma once

#include <bodies/CPolyhedralEdge.h>

#include <vector>

namespace vmk {

// A closed ring of directed edges on a face: anticlockwise seen from outside the body for a
// face's boundary, clockwise for its holes.
class CPolyhedralLoop
{
public:
    void AddEdge(const CPolyhedralEdge &edge) { m_edges.push_back(edge); }
    int EdgeCount() const { return static_cast<int>(m_edges.size()); }
    // Inline: every walk over a body's edges calls these.
    CPolyhedralEdge *GetEdge(int index)
    {
        return index >= 0 && index < EdgeCount() ? &m_edges[index] : nullptr;
    }
    const CPolyhedralEdge *GetEdge(int index) const
    {
        return index >= 0 && index < EdgeCount() ? &m_edges[index] : nullptr;
    }
    // The vertex indexes in order: each edge's start.
    std::vector<int> Vertices() const;
    void Reverse();
    void Reserve(int edgeCount) { m_edges.reserve(edgeCount); }

private:
    std::vector<CPolyhedralEdge> m_edges;
};

} // namespace vmk
