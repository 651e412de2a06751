#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace vmk {

// Folds a value into a running hash.
inline std::uint64_t MixHash(std::uint64_t seed, std::uint64_t value)
{
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
    return seed * 0xBF58476D1CE4E5B9ull;
}

// Hashes a face given as loops of vertex indexes, the same whichever vertex each loop starts at
// and whichever order its loops come in. The buffers are kept from face to face: hashing every
// face of every body is the hot path of recognition, and a vector per loop cost more than the
// hashing.
class FaceHasher
{
public:
    void begin()
    {
        m_points.clear();
        m_loops.clear();
    }

    // Adds a loop, read from faceData at at (its size first), through map.
    template<class Map>
    std::size_t addLoop(const std::vector<int> &faceData, std::size_t at, const Map &map)
    {
        const auto size = static_cast<std::size_t>(faceData[at++]);
        const std::size_t start = m_points.size();
        for (std::size_t k = 0; k < size; ++k)
            m_points.push_back(map(faceData[at + k]));
        canonicalize(start);
        return at + size;
    }

    // The face's hash; begin() starts the next face.
    std::uint64_t hash();

private:
    using Span = std::pair<std::size_t, std::size_t>; // first point, point count

    std::vector<int>::const_iterator at(std::size_t i) const { return m_points.cbegin() + i; }

    // Drops repeated corners and the closing repeat, and starts the loop at its lowest index.
    void canonicalize(std::size_t start);

    std::vector<int> m_points;
    std::vector<Span> m_loops;
};

} // namespace vmk
