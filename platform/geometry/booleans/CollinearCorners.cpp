#include "CollinearCorners.h"

#include <algorithm>

namespace vmk {
namespace {

// Whether p lies strictly between a and b, within epsilon of the segment.
bool between(const CVec3 &a, const CVec3 &b, const CVec3 &p, double epsilon)
{
    const CVec3 d = b - a;
    const double lengthSq = d.LengthSq();
    if (lengthSq == 0.0)
        return false;
    const double t = (p - a).Dot(d) / lengthSq;
    return t > 0 && t < 1 && (a + d * t).IsEqual(p, epsilon);
}

// The corners of the loops with the same two neighbours wherever they are met.
class Neighbours
{
public:
    Neighbours(std::size_t count, const std::vector<MergedFace> &faces)
        : m_first(count, -1)
        , m_second(count, -1)
        , m_blocked(count, false)
    {
        for (const MergedFace &face : faces)
            for (const std::vector<int> &loop : face)
                for (std::size_t i = 0; i < loop.size(); ++i)
                    meet(loop[i], loop[(i + loop.size() - 1) % loop.size()],
                         loop[(i + 1) % loop.size()]);
    }

    bool Single(int v) const { return !m_blocked[v] && m_first[v] >= 0; }
    int First(int v) const { return m_first[v]; }
    int Second(int v) const { return m_second[v]; }
    int Other(int v, int from) const { return m_first[v] == from ? m_second[v] : m_first[v]; }
    bool Has(int v, int n) const { return m_first[v] == n || m_second[v] == n; }

private:
    void meet(int v, int previous, int next)
    {
        const int low = std::min(previous, next), high = std::max(previous, next);
        if (low == high || low == v || high == v)
            m_blocked[v] = true;
        else if (m_first[v] < 0)
            m_first[v] = low, m_second[v] = high;
        else if (m_first[v] != low || m_second[v] != high)
            m_blocked[v] = true;
    }

    std::vector<int> m_first, m_second;
    std::vector<bool> m_blocked;
};

// Marks the corners that can go: runs of single corners, each between its two neighbours,
// whose members all lie on the line between the run's two ends.
std::vector<bool> removable(const std::vector<CVec3> &corners, const Neighbours &neighbours,
                            const std::vector<bool> &kept, double epsilon)
{
    const int count = int(corners.size());
    auto single = [&](int v) {
        return !kept[v] && neighbours.Single(v) &&
               between(corners[neighbours.First(v)], corners[neighbours.Second(v)], corners[v],
                       epsilon);
    };
    std::vector<bool> result(count, false), done(count, false);
    std::vector<int> run;
    for (int v = 0; v < count; ++v) {
        if (done[v] || !single(v))
            continue;
        // Walk to both ends of the run through v.
        int ends[2] = {-1, -1};
        run.assign(1, v);
        done[v] = true;
        bool sound = true;
        for (int side = 0; side < 2 && sound; ++side) {
            int from = v;
            int at = side == 0 ? neighbours.First(v) : neighbours.Other(v, neighbours.First(v));
            while (sound && single(at) && at != v) {
                if (!neighbours.Has(at, from))
                    sound = false;
                run.push_back(at);
                done[at] = true;
                const int next = neighbours.Other(at, from);
                from = at;
                at = next;
            }
            ends[side] = at;
            sound = sound && at != v;
        }
        if (!sound || ends[0] == ends[1])
            continue;
        const bool straight = std::all_of(run.begin(), run.end(), [&](int r) {
            return between(corners[ends[0]], corners[ends[1]], corners[r], epsilon);
        });
        if (straight)
            for (int r : run)
                result[r] = true;
    }
    return result;
}

} // namespace

void DropCollinearCorners(const std::vector<CVec3> &corners, std::vector<MergedFace> &faces,
                          double epsilon)
{
    const Neighbours neighbours(corners.size(), faces);
    std::vector<bool> kept(corners.size(), false);
    // A loop left with fewer than three corners keeps all of its own, and then so must every
    // other loop: try again without them.
    while (true) {
        const std::vector<bool> drop = removable(corners, neighbours, kept, epsilon);
        bool again = false;
        for (const MergedFace &face : faces)
            for (const std::vector<int> &loop : face) {
                const auto left =
                    std::count_if(loop.begin(), loop.end(), [&](int c) { return !drop[c]; });
                if (left < 3) {
                    for (int c : loop)
                        kept[c] = true;
                    again = true;
                }
            }
        if (again)
            continue;
        for (MergedFace &face : faces)
            for (std::vector<int> &loop : face)
                loop.erase(std::remove_if(loop.begin(), loop.end(), [&](int c) { return drop[c]; }),
                           loop.end());
        return;
    }
}

} // namespace vmk
