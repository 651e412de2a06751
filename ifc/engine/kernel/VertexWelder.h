#pragma once

#include "../interp/MatrixHelpers.h"
#include "KernelTolerance.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Stepweave {

// Finds, among the points added so far, the earliest one whose every coordinate lies within
// the tolerance of a given point. The points sit in a grid of cells a hundred tolerances wide,
// so a match can only be in the point's own cell or, along an axis where the point lies within
// (twice) the tolerance of the cell's border, in the neighbour there (usually one cell is read).
// Unlike an ordered map with a tolerant comparator (which is not a strict weak order), the answer
// does not depend on the order of earlier insertions.
class VertexWelder
{
public:
    static constexpr double kTolerance = kKernelTolerance;
    static constexpr double kCellSize = 100 * kTolerance;
    // Cell borders sit half a cell off round coordinates, where modelled points gather: a
    // point on a border would have its neighbour cells read too.
    static constexpr double kGridOffset = kCellSize / 2;

    VertexWelder() = default;
    VertexWelder(const VertexWelder &) = delete;
    VertexWelder &operator=(const VertexWelder &) = delete;
    // Leaves its arrays to the thread's next welders.
    ~VertexWelder();

    // The number of the earliest added point within the tolerance of p, or -1.
    int64_t find(const Vector3 &p) const;
    // Records p under the next number (0, 1, 2, ...) and returns it.
    int64_t add(const Vector3 &p);
    // Makes room for this many points in all.
    void reserve(size_t count);

private:
    struct Cell
    {
        int64_t x, y, z;
        bool operator==(const Cell &o) const { return x == o.x && y == o.y && z == o.z; }
    };
    // One cell of the open-addressing table: the cell's newest point, -1 when the slot is free.
    struct Slot
    {
        Cell cell;
        int64_t newest;
    };
    // Points are stored by number; each links to the previous point of its cell, so that a
    // cell costs no allocation of its own.
    struct Entry
    {
        Vector3 point;
        int64_t previousInCell;
    };
    struct SpareArrays;
    static SpareArrays &spareArrays();
    static Cell cellOf(const Vector3 &p);
    static size_t hashOf(const Cell &c);
    // The slot holding the cell, or the free slot where it belongs.
    size_t slotOf(const Cell &c) const;
    void rehash(size_t slotCount);

    std::vector<Slot> m_slots; // a power of two in size, at most half full
    size_t m_usedSlots = 0;
    std::vector<Entry> m_entries;
};

} // namespace Stepweave
