// Grouping edges by vertex as faces are split: groups in first-come order of their vertices,
// edges in the order they came, placeholders holding a vertex's place, and nothing of an
// earlier grouping showing through.
#include "kernel/EdgesByVertex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace Stepweave;

namespace {

struct Added
{
    size_t vertex;
    bool placeholder;
};

// The groups as an ordered map per vertex would give them, in first-come order of the vertices.
std::vector<std::vector<PolyhedronEdge *>>
expectedGroups(const std::vector<Added> &added, const std::vector<PolyhedronEdge *> &edges)
{
    std::vector<size_t> order;
    std::map<size_t, std::vector<PolyhedronEdge *>> byVertex;
    for (size_t i = 0; i < added.size(); ++i) {
        if (!byVertex.count(added[i].vertex)) {
            order.push_back(added[i].vertex);
            byVertex[added[i].vertex];
        }
        if (!added[i].placeholder)
            byVertex[added[i].vertex].push_back(edges[i]);
    }
    std::vector<std::vector<PolyhedronEdge *>> groups;
    for (size_t v : order)
        groups.push_back(byVertex[v]);
    return groups;
}

} // namespace

TEST(EdgesByVertexTest, GroupsAsAMapByVertexWouldInFirstComeOrder)
{
    Polyhedron polyhedron;
    std::vector<PolyhedronVertex *> vertices;
    for (int i = 0; i < 40; ++i)
        vertices.push_back(polyhedron.findOrAddVertex({double(i), 0.0, 0.0}));
    std::vector<PolyhedronEdge> storage(200);
    std::mt19937 generator(7);
    EdgesByVertex grouping;
    // Several groupings in a row, each over fewer vertices than the one before: vertices of an
    // earlier grouping must not answer for it any more.
    for (const size_t vertexCount : {40u, 25u, 3u, 1u, 12u}) {
        std::uniform_int_distribution<size_t> pick(0, vertexCount - 1);
        std::vector<Added> added;
        std::vector<PolyhedronEdge *> edges;
        grouping.clear();
        for (size_t i = 0; i < storage.size(); ++i) {
            const Added a{pick(generator), generator() % 5 == 0};
            added.push_back(a);
            edges.push_back(&storage[i]);
            grouping.add(vertices[a.vertex], a.placeholder ? nullptr : &storage[i]);
        }
        grouping.group();

        const auto expected = expectedGroups(added, edges);
        std::vector<PolyhedronEdge *> flat;
        for (const auto &group : expected)
            flat.insert(flat.end(), group.begin(), group.end());
        EXPECT_EQ(grouping.grouped(), flat) << vertexCount;
        for (size_t v = 0; v < vertices.size(); ++v) {
            const EdgeRange range = grouping.edgesAt(vertices[v]);
            std::vector<PolyhedronEdge *> got(range.begin(), range.end());
            std::vector<PolyhedronEdge *> want;
            for (size_t i = 0; i < added.size(); ++i) {
                if (added[i].vertex == v && !added[i].placeholder)
                    want.push_back(edges[i]);
            }
            EXPECT_EQ(got, want) << vertexCount << " vertex " << v;
        }
    }
}

TEST(EdgesByVertexTest, AVertexBeyondWhatWasAddedHasNoEdges)
{
    Polyhedron polyhedron;
    PolyhedronVertex *a = polyhedron.findOrAddVertex({0, 0, 0});
    PolyhedronVertex *b = polyhedron.findOrAddVertex({1, 0, 0});
    PolyhedronEdge edge;
    EdgesByVertex grouping;
    EXPECT_TRUE(grouping.edgesAt(a).empty()); // nothing grouped yet
    grouping.add(a, &edge);
    EXPECT_TRUE(grouping.edgesAt(a).empty()); // added, not yet grouped
    grouping.group();
    ASSERT_EQ(grouping.edgesAt(a).size(), 1u);
    EXPECT_EQ(grouping.edgesAt(a).front(), &edge);
    EXPECT_TRUE(grouping.edgesAt(b).empty());
    grouping.clear();
    EXPECT_TRUE(grouping.edgesAt(a).empty());
}
