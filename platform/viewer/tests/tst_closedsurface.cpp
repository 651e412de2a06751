/*
 * Feeds small hand-made triangle meshes to vmk::IsClosedSurface and compares each answer with the
 * expected flag. cases() derives its meshes from the cube's corners and index list, changing one
 * property at a time where it can. The single test walks that table and prints the case name on a
 * mismatch.
 */
#include "ClosedSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The eight corners of a unit cube, corner i at ((i & 1), (i & 2) / 2, (i & 4) / 4).
std::vector<vmk::CVec3f> cubeCorners()
{
    std::vector<vmk::CVec3f> v;
    for (int i = 0; i < 8; ++i)
        v.emplace_back(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
    return v;
}

// Twelve outward-wound triangles.
const std::vector<std::uint32_t> kCube = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                          2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

struct Case
{
    std::string name;
    std::vector<vmk::CVec3f> positions;
    std::vector<std::uint32_t> indices;
    bool closed;
};

// Every triangle with its own three vertices, as meshes with per-face normals come.
Case splitVertices()
{
    Case c{"vertices split per triangle still close", {}, {}, true};
    const std::vector<vmk::CVec3f> corners = cubeCorners();
    for (std::uint32_t i : kCube) {
        // Taken before the push, so it names the position added next: 36 positions, indices 0 to
        // 35. No index repeats, so neighbours can be matched by position alone.
        c.indices.push_back(std::uint32_t(c.positions.size()));
        c.positions.push_back(corners[i]);
    }
    return c;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    all.push_back({"cube", cubeCorners(), kCube, true});
    // Drops triangles 1,3,5 and 3,7,5, the whole x = 1 face.
    std::vector<std::uint32_t> open(kCube.begin(), kCube.end() - 6);
    all.push_back({"box without one face", cubeCorners(), open, false});
    std::vector<std::uint32_t> flipped = kCube;
    // Both triangles of the z = 0 face turn, so they disagree only with the neighbouring faces.
    std::swap(flipped[1], flipped[2]);
    std::swap(flipped[4], flipped[5]);
    all.push_back({"one face wound the other way", cubeCorners(), flipped, false});
    std::vector<std::uint32_t> doubled = kCube;
    // Edge 0-1 now has four triangles, two running each way, so balanced directions alone must not
    // pass.
    doubled.insert(doubled.end(), {0, 2, 1, 0, 1, 2});
    all.push_back({"extra sheet on an edge", cubeCorners(), doubled, false});
    all.push_back(
        {"index out of range", cubeCorners(), {0, 2, 9, 1, 2, 3, 4, 5, 6, 5, 7, 6}, false});
    // Each edge is paired in opposite directions, yet no volume is enclosed.
    all.push_back({"two triangles back to back", cubeCorners(), {0, 1, 2, 0, 2, 1}, false});
    all.push_back(splitVertices());
    return all;
}

TEST(ClosedSurfaceTest, OnlyConsistentlyWoundClosedSolidsCount)
{
    for (const Case &c : cases()) {
        EXPECT_EQ(vmk::IsClosedSurface(c.positions.data(), c.positions.size(), c.indices.data(),
                                       c.indices.size()),
                  c.closed)
            << c.name;
    }
}

} // namespace
