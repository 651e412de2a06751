#include <booleans/CornerIndex.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using vmk::CornerIndex;
using vmk::CVec3;

namespace {

// Every corner strictly inside a-b within epsilon, ordered from a: the plain scan the index
// must agree with.
std::vector<int> scan(const std::vector<CVec3> &corners, int a, int b, double epsilon)
{
    std::vector<std::pair<double, int>> hits;
    const CVec3 d = corners[b] - corners[a];
    for (int i = 0; i < int(corners.size()); ++i) {
        const double t = (corners[i] - corners[a]).Dot(d) / d.LengthSq();
        if (i != a && i != b && t > 0 && t < 1 && (corners[a] + d * t).IsEqual(corners[i], epsilon))
            hits.emplace_back(t, i);
    }
    std::sort(hits.begin(), hits.end());
    std::vector<int> result;
    for (const auto &hit : hits)
        result.push_back(hit.second);
    return result;
}

} // namespace

TEST(CornerIndex, FindsTheSameCornersAsAScanOnBunchedAndSpreadCorners)
{
    // Corners bunched in two small places at the ends of a long thin body (bolt holes on a
    // beam), a few spread along it, and corners placed on long edges between them.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<CVec3> corners;
    for (double end : {0.0, 12000.0})
        for (int i = 0; i < 300; ++i)
            corners.emplace_back(end + 100 * unit(random), 300 * unit(random), 300 * unit(random));
    for (int i = 0; i < 50; ++i)
        corners.emplace_back(12000 * unit(random), 300 * unit(random), 0);
    const int placed = int(corners.size());
    std::vector<std::pair<int, int>> segments;
    for (int i = 0; i < 300; ++i) {
        const int a = int(random() % placed), b = int(random() % placed);
        segments.emplace_back(a, b);
        // On the segment, or off it by a little less or a little more than epsilon.
        const double off = i % 3 == 0 ? 0.0 : (i % 3 == 1 ? 0.9e-3 : 1.1e-3);
        corners.push_back(corners[a] + (corners[b] - corners[a]) * unit(random) + CVec3(0, 0, off));
    }
    for (int i = 0; i < 1000; ++i)
        segments.emplace_back(int(random() % corners.size()), int(random() % corners.size()));
    const double epsilon = 1e-3;
    const CornerIndex index(corners);
    std::size_t hits = 0;
    for (const auto &[a, b] : segments) {
        if (corners[a] == corners[b])
            continue;
        std::vector<int> found;
        index.OnSegment(a, b, epsilon, found);
        ASSERT_EQ(found, scan(corners, a, b, epsilon)) << a << " to " << b;
        hits += found.size();
    }
    EXPECT_GT(hits, 100u);
}

TEST(CornerIndex, HandlesFlatAndTinySets)
{
    struct Case
    {
        const char *name;
        std::vector<CVec3> corners;
        std::vector<int> expected;
    };
    // Segment 0-1 in each case.
    const Case cases[] = {
        {"two corners", {{0, 0, 0}, {1, 0, 0}}, {}},
        {"all on one line", {{0, 0, 0}, {4, 0, 0}, {3, 0, 0}, {1, 0, 0}, {5, 0, 0}}, {3, 2}},
        {"all on one point but the ends", {{0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {1, 1, 1}}, {2, 3}},
    };
    for (const Case &c : cases) {
        const CornerIndex index(c.corners);
        std::vector<int> found;
        index.OnSegment(0, 1, 1e-9, found);
        EXPECT_EQ(found, c.expected) << c.name;
    }
}
