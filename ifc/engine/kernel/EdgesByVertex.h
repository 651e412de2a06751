// Edges grouped by a vertex of one polyhedron: each group in the order its edges came, the
// groups in the order their vertices first came. Faces are split and their cut edges gathered
// through it, thousands of times per subtraction: the groups are found through marks kept by
// vertex number, renewed by a stamp for every grouping, so that nothing is hashed or allocated
// once the arrays have grown.
#pragma once

#include "Polyhedron.h"

#include <cstdint>
#include <vector>

namespace Stepweave {

// The edges of one group: contiguous, in order.
struct EdgeRange
{
    PolyhedronEdge *const *first = nullptr;
    PolyhedronEdge *const *last = nullptr;

    PolyhedronEdge *const *begin() const { return first; }
    PolyhedronEdge *const *end() const { return last; }
    size_t size() const { return size_t(last - first); }
    bool empty() const { return first == last; }
    PolyhedronEdge *front() const { return *first; }
    PolyhedronEdge *back() const { return *(last - 1); }
};

class EdgesByVertex
{
public:
    // Forgets the edges of the last grouping (the arrays keep their room).
    void clear();
    // Adds an edge to the vertex's group; a null edge only gives the vertex its place among the
    // groups, as if an edge had come and gone.
    void add(const PolyhedronVertex *vertex, PolyhedronEdge *edge);
    // Groups what was added since clear(); edgesAt and grouped then answer from it.
    void group();
    // The vertex's group, empty when nothing was added for the vertex.
    EdgeRange edgesAt(const PolyhedronVertex *vertex) const;
    // Every edge, group after group.
    const std::vector<PolyhedronEdge *> &grouped() const { return m_grouped; }

private:
    // A vertex's group number, valid while stamp is the current grouping's.
    struct Mark
    {
        uint32_t stamp = 0;
        uint32_t group = 0;
    };
    struct Added
    {
        size_t vertexNumber;
        PolyhedronEdge *edge;
    };

    std::vector<Added> m_added;
    std::vector<Mark> m_marks;         // by vertex number
    std::vector<size_t> m_groupStarts; // one more than there are groups
    std::vector<PolyhedronEdge *> m_grouped;
    uint32_t m_stamp = 0;
};

} // namespace Stepweave
