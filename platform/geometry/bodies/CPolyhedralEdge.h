#pragma once

namespace vmk {

// A directed edge between two vertices of a polyhedron body, given by their indexes. Once the
// body's twins are set, Twin is the edge running the other way along the same line.
class CPolyhedralEdge
{
public:
    CPolyhedralEdge() = default;
    CPolyhedralEdge(int from, int to)
        : m_from(from)
        , m_to(to)
    {}

    int From() const { return m_from; }
    int To() const { return m_to; }
    void Reverse()
    {
        const int from = m_from;
        m_from = m_to;
        m_to = from;
    }
    const CPolyhedralEdge *Twin() const { return m_twin; }
    void SetTwin(const CPolyhedralEdge *twin) { m_twin = twin; }

private:
    int m_from = -1;
    int m_to = -1;
    const CPolyhedralEdge *m_twin = nullptr;
};

} // namespace vmk
