// Numbers points by exact coordinates: -0.0 and 0.0 are one point, points 1e-12 apart are two.
// An open table at most half full holds the numbers, so indexing a body's corners costs one
// allocation in place of a hash or tree node per vertex.
#pragma once

#include "MatrixHelpers.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Stepweave {

class ExactPointIndex
{
public:
    explicit ExactPointIndex(size_t expected)
    {
        size_t size = 16;
        while (size < 2 * expected)
            size *= 2;
        m_slots.assign(size, -1);
    }

    // The number of p among the points seen so far; a new point takes the next number and is
    // appended to distinct, which must hold only points numbered here. At most `expected` points.
    int findOrAdd(const Vector3 &p, std::vector<Vector3> &distinct)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = hash(p) & mask;
        while (m_slots[i] >= 0 && distinct[static_cast<size_t>(m_slots[i])] != p)
            i = (i + 1) & mask;
        if (m_slots[i] < 0) {
            m_slots[i] = static_cast<int>(distinct.size());
            distinct.push_back(p);
        }
        return m_slots[i];
    }

private:
    // Adding 0.0 turns -0.0 into 0.0, so that points that compare equal hash alike.
    static uint64_t hash(const Vector3 &p)
    {
        uint64_t h = 1469598103934665603ull;
        for (const double c : p) {
            const double v = c + 0.0;
            uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
            h ^= h >> 29;
        }
        return h;
    }

    std::vector<int> m_slots;
};

} // namespace Stepweave
