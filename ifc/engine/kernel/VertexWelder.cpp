#include "VertexWelder.h"

#include "../interp/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace Stepweave {

namespace {

// At most this much of a welder's array is kept for the next welder.
constexpr size_t kKeptBytes = size_t(1) << 21;

// An empty array with room for at least n, the spare one when it is large enough.
template<typename T>
std::vector<T> takeArray(std::vector<T> &spare, size_t n)
{
    std::vector<T> array;
    if (spare.capacity() >= n)
        array.swap(spare);
    array.clear();
    array.reserve(n);
    return array;
}

// Keeps the array's room as the spare one when it is larger and not too large.
template<typename T>
void giveArray(std::vector<T> &spare, std::vector<T> &array)
{
    if (array.capacity() > spare.capacity() && array.capacity() * sizeof(T) <= kKeptBytes)
        spare.swap(array);
}

} // namespace

// The arrays of welders gone on this thread, kept for the next ones: a body of a few thousand
// vertices needs arrays of a hundred kilobytes and more, which the allocator would give back to
// the system and take again, with fresh cleared pages, for every copy of a body.
struct VertexWelder::SpareArrays
{
    std::vector<Slot> slots;
    std::vector<Entry> entries;
};

VertexWelder::SpareArrays &VertexWelder::spareArrays()
{
    static thread_local SpareArrays spares;
    return spares;
}

VertexWelder::~VertexWelder()
{
    SpareArrays &spares = spareArrays();
    giveArray(spares.slots, m_slots);
    giveArray(spares.entries, m_entries);
}

size_t VertexWelder::hashOf(const Cell &c)
{
    uint64_t h = uint64_t(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= uint64_t(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    // Cells of round coordinates share their low bits: mix the high bits down.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return size_t(h);
}

VertexWelder::Cell VertexWelder::cellOf(const Vector3 &p)
{
    return {int64_t(std::floor((p[0] - kGridOffset) / kCellSize)),
            int64_t(std::floor((p[1] - kGridOffset) / kCellSize)),
            int64_t(std::floor((p[2] - kGridOffset) / kCellSize))};
}

size_t VertexWelder::slotOf(const Cell &c) const
{
    const size_t mask = m_slots.size() - 1;
    size_t i = hashOf(c) & mask;
    while (m_slots[i].newest >= 0 && !(m_slots[i].cell == c))
        i = (i + 1) & mask;
    return i;
}

void VertexWelder::rehash(size_t slotCount)
{
    std::vector<Slot> old = takeArray(spareArrays().slots, slotCount);
    old.assign(slotCount, Slot{{0, 0, 0}, -1});
    old.swap(m_slots);
    for (const Slot &slot : old) {
        if (slot.newest >= 0)
            m_slots[slotOf(slot.cell)] = slot;
    }
    giveArray(spareArrays().slots, old);
}

int64_t VertexWelder::find(const Vector3 &p) const
{
    if (m_entries.empty())
        return -1;
    // Per axis the own cell and, when p lies within the tolerance of a border, the one beyond.
    const Cell own = cellOf(p);
    const int64_t cells[3] = {own.x, own.y, own.z};
    int64_t steps[3];
    // The distance to a border is rounded apart from the distance between two points: a point
    // just within the tolerance across the border can lie just beyond it from the border. The
    // neighbour is read within twice the tolerance; its points are still judged one by one.
    constexpr double reach = 2 * kTolerance;
    for (int axis = 0; axis < 3; ++axis) {
        const double low = double(cells[axis]) * kCellSize + kGridOffset;
        steps[axis] = p[axis] - low <= reach ? -1 : (low + kCellSize - p[axis] <= reach ? 1 : 0);
    }
    int64_t earliest = -1;
    for (int dx = 0; dx <= (steps[0] ? 1 : 0); ++dx) {
        for (int dy = 0; dy <= (steps[1] ? 1 : 0); ++dy) {
            for (int dz = 0; dz <= (steps[2] ? 1 : 0); ++dz) {
                const Slot &slot =
                    m_slots[slotOf({cells[0] + dx * steps[0], cells[1] + dy * steps[1],
                                    cells[2] + dz * steps[2]})];
                for (int64_t n = slot.newest; n >= 0; n = m_entries[size_t(n)].previousInCell) {
                    if ((earliest < 0 || n < earliest) &&
                        pointsCoincide(m_entries[size_t(n)].point, p, kTolerance))
                        earliest = n;
                }
            }
        }
    }
    return earliest;
}

void VertexWelder::reserve(size_t count)
{
    if (m_entries.empty() && m_entries.capacity() < count)
        m_entries = takeArray(spareArrays().entries, count);
    m_entries.reserve(count);
    size_t slotCount = std::max<size_t>(64, m_slots.size());
    while (slotCount < 2 * count)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        rehash(slotCount);
}

int64_t VertexWelder::add(const Vector3 &p)
{
    if (2 * (m_usedSlots + 1) > m_slots.size())
        rehash(std::max<size_t>(64, 2 * m_slots.size()));
    const int64_t number = int64_t(m_entries.size());
    Slot &slot = m_slots[slotOf(cellOf(p))];
    if (slot.newest < 0) {
        slot.cell = cellOf(p);
        ++m_usedSlots;
    }
    m_entries.push_back({p, slot.newest});
    slot.newest = number;
    return number;
}

} // namespace Stepweave
