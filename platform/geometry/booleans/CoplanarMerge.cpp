#include "CoplanarMerge.h"

#include <mesh/Predicates.h>
#include <values/CCoordSystem.h>
#include <values/CVec2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vmk {
namespace {

using PlaneKey = std::array<double, 4>;

std::uint64_t edgeKey(int from, int to)
{
    return (std::uint64_t(std::uint32_t(from)) << 32) | std::uint32_t(to);
}

// The boundary edges of the rings: each edge not cancelled by one running back.
std::vector<std::pair<int, int>> boundaryEdges(const std::vector<const PlanarRing *> &rings)
{
    std::vector<std::pair<int, int>> all;
    for (const PlanarRing *ring : rings)
        for (std::size_t i = 0; i < ring->corners.size(); ++i)
            all.emplace_back(ring->corners[i], ring->corners[(i + 1) % ring->corners.size()]);
    // Counts by edge in one sorted list of keys rather than a hash map; sorting the edges'
    // positions along gives each edge its own count without a search.
    std::vector<std::pair<std::uint64_t, std::size_t>> sorted(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        sorted[i] = {edgeKey(all[i].first, all[i].second), i};
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint64_t> keys;
    std::vector<int> count;
    std::vector<std::size_t> slotOf(all.size());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        if (keys.empty() || keys.back() != sorted[k].first) {
            keys.push_back(sorted[k].first);
            count.push_back(0);
        }
        ++count.back();
        slotOf[sorted[k].second] = keys.size() - 1;
    }
    std::vector<std::pair<int, int>> edges;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto [a, b] = all[i];
        int &self = count[slotOf[i]];
        const auto back = std::lower_bound(keys.begin(), keys.end(), edgeKey(b, a));
        if (back != keys.end() && *back == edgeKey(b, a) && count[back - keys.begin()] > 0) {
            --count[back - keys.begin()];
            --self;
            continue;
        }
        if (self > 0) {
            --self;
            edges.emplace_back(a, b);
        }
    }
    return edges;
}

// Chains edges into closed loops; false when some edge leads nowhere.
bool chainLoops(const std::vector<std::pair<int, int>> &edges, std::vector<std::vector<int>> &loops)
{
    std::unordered_multimap<int, std::size_t> outgoing;
    for (std::size_t i = 0; i < edges.size(); ++i)
        outgoing.emplace(edges[i].first, i);
    std::vector<bool> used(edges.size(), false);
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (used[start])
            continue;
        std::vector<int> loop;
        std::size_t current = start;
        while (true) {
            used[current] = true;
            loop.push_back(edges[current].first);
            const int next = edges[current].second;
            if (next == edges[start].first)
                break;
            auto range = outgoing.equal_range(next);
            auto it = range.first;
            while (it != range.second && used[it->second])
                ++it;
            if (it == range.second)
                return false;
            current = it->second;
        }
        loops.push_back(std::move(loop));
    }
    return true;
}

struct Loop2d
{
    std::vector<CVec2> points;
    double area = 0.0;
};

// The loops as faces; false when a hole lies in no boundary.
bool sortLoops(const std::vector<CVec3> &corners, const CVec3 &normal,
               const std::vector<std::vector<int>> &loops, std::vector<MergedFace> &faces)
{
    const CCoordSystem frame = CCoordSystem::FromNormal({}, normal);
    std::vector<Loop2d> flat(loops.size());
    for (std::size_t l = 0; l < loops.size(); ++l) {
        for (int c : loops[l])
            flat[l].points.emplace_back(corners[c].Dot(frame.XAxis()),
                                        corners[c].Dot(frame.YAxis()));
        const std::vector<CVec2> &p = flat[l].points;
        for (std::size_t i = 0; i < p.size(); ++i)
            flat[l].area += (p[i] - p[0]).Cross(p[(i + 1) % p.size()] - p[0]) / 2;
    }
    std::vector<int> faceOf(loops.size(), -1);
    const std::size_t first = faces.size();
    for (std::size_t l = 0; l < loops.size(); ++l)
        if (flat[l].area > 0) {
            faceOf[l] = static_cast<int>(faces.size());
            faces.push_back({loops[l]});
        }
    for (std::size_t h = 0; h < loops.size(); ++h) {
        if (flat[h].area > 0)
            continue;
        int best = -1;
        // A point inside the hole's ring but off its corners: the middle of an edge.
        const CVec2 probe = (flat[h].points[0] + flat[h].points[1]) / 2.0;
        for (std::size_t o = 0; o < loops.size(); ++o)
            if (flat[o].area > 0 && InsideRing(flat[o].points, probe) &&
                (best < 0 || flat[o].area < flat[best].area))
                best = static_cast<int>(o);
        if (best < 0) {
            faces.resize(first);
            return false;
        }
        faces[faceOf[best]].push_back(loops[h]);
    }
    return true;
}

} // namespace

std::vector<MergedFace> MergeCoplanar(const std::vector<CVec3> &corners,
                                      const std::vector<PlanarRing> &rings)
{
    // Rings grouped by plane in one stably sorted list: the groups come in key order and keep
    // their rings in input order, as a map of lists would give them, without a node per plane.
    std::vector<std::pair<PlaneKey, const PlanarRing *>> byPlane;
    byPlane.reserve(rings.size());
    for (const PlanarRing &ring : rings)
        byPlane.push_back({{ring.normal.x, ring.normal.y, ring.normal.z, ring.w}, &ring});
    std::stable_sort(byPlane.begin(), byPlane.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<MergedFace> faces;
    std::vector<const PlanarRing *> group;
    for (std::size_t begin = 0, end = 0; begin < byPlane.size(); begin = end) {
        group.clear();
        for (end = begin; end < byPlane.size() && !(byPlane[begin].first < byPlane[end].first);
             ++end)
            group.push_back(byPlane[end].second);
        std::vector<std::vector<int>> loops;
        if (group.size() > 1 && chainLoops(boundaryEdges(group), loops) &&
            sortLoops(corners, group.front()->normal, loops, faces))
            continue;
        for (const PlanarRing *ring : group)
            faces.push_back({ring->corners});
    }
    return faces;
}

} // namespace vmk
