// Ear clipping of faces with holes and the triangulation of whole polyhedra.
#include "KernelSupport.h"
#include "interp/VectorMath.h"
#include "kernel/BooleanContext.h"
#include "kernel/PolygonFace.h"
#include "kernel/PolygonTriangulator.h"

#include <gtest/gtest.h>

using namespace Stepweave;

namespace {

// The normal is left unnormalised: its length is twice the triangle's area and its direction
// follows the winding. `i` must be the index of a triangle's first corner in the flat list, with
// `i + 2` still inside it.
Vector3 triangleNormal(const std::vector<Vector3> &t, size_t i)
{
    return cross(subtract(t[i + 1], t[i]), subtract(t[i + 2], t[i]));
}

// Areas are summed without sign, so flipped or overlapping triangles add up instead of cancelling.
// A right total therefore says nothing about orientation, which needs its own check.
double totalArea(const std::vector<Vector3> &t)
{
    double sum = 0.0;
    // Writing the bound as `i + 2 < size` keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        sum += length(triangleNormal(t, i)) / 2.0;
    return sum;
}

} // namespace

TEST(PolygonTriangulatorTest, TrianglesKeepTheLoopsOrientationAndCoverIt)
{
    const struct
    {
        const char *name;
        std::vector<Vector3> corners;
        // Corner counts of the consecutive loops in `corners`, the outer loop first and then its
        // holes: {4, 4} makes corners 0 to 3 the outline and 4 to 7 the hole.
        std::vector<int> sizes;
        Vector3 normal; // of every triangle, up to length
        // With n corners in the loops used and h holes this is n + 2h - 2: the square with a hole
        // gives 8 + 2 - 2 = 8, the L-shape 6 - 2 = 4.
        size_t triangles;
        // Outline minus holes, for example 16 - 4 = 12. The thin face is 1, 2, 2 and 1 nanounits
        // high at its four x positions, so 250000 * (1.5 + 2 + 1.5) * 1e-9 = 1.25e-3.
        double area;
    } cases[] = {
        {"square, counter-clockwise",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {4},
         {0, 0, 1},
         2,
         1},
        {"square, clockwise", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {4}, {0, 0, -1}, 2, 1},
        {"square with a square hole",
         {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {1, 3, 0}, {3, 3, 0}, {3, 1, 0}},
         {4, 4},
         {0, 0, 1},
         8,
         12},
        {"facing -x", {{2, 0, 0}, {2, 0, 1}, {2, 1, 1}, {2, 1, 0}}, {4}, {-1, 0, 0}, 2, 1},
        {"L-shape",
         {{0, 0, 5}, {3, 0, 5}, {3, 1, 5}, {1, 1, 5}, {1, 3, 5}, {0, 3, 5}},
         {6},
         {0, 0, 1},
         4,
         5},
        // Its sides' ratio (7.5e14) sizes the search grids far beyond the largest cell count.
        {"a long thin face",
         {{0, 0, 0},
          {250000, -1e-9, 0},
          {500000, 0, 0},
          {750000, 0, 0},
          {750000, 1e-9, 0},
          {500000, 2e-9, 0},
          {250000, 1e-9, 0},
          {0, 1e-9, 0}},
         {8},
         {0, 0, 1},
         6,
         1.25e-3},
        {"a loop of two corners is left out",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 0}, {0.6, 0.5, 0}},
         {4, 2},
         {0, 0, 1},
         2,
         1},
    };
    for (const auto &c : cases) {
        const std::vector<Vector3> t = PolygonTriangulator::triangulate(c.corners, c.sizes);
        ASSERT_EQ(t.size(), 3 * c.triangles) << c.name;
        EXPECT_NEAR(totalArea(t), c.area, 1e-12) << c.name;
        for (size_t i = 0; i < t.size(); i += 3) {
            // Strictly greater than zero, so a triangle without area fails as well as a flipped
            // one.
            EXPECT_GT(dot(triangleNormal(t, i), c.normal), 0.0) << c.name << ", triangle " << i / 3;
        }
    }
}

TEST(PolyhedronTriangulationTest, TrianglesStayQuadsAreReplacedAtTheEnd)
{
    Polyhedron polyhedron;
    addPolygonFace(polyhedron, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
    addPolygonFace(polyhedron, {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}});
    // The address is taken before triangulating, so comparing it afterwards shows that the same
    // face object survived, not an equal copy.
    PolyhedronFace *triangle = polyhedron.faces().front().get();
    polyhedron.triangulate();
    // One untouched triangle plus two from the quad.
    ASSERT_EQ(polyhedron.faces().size(), 3u);
    EXPECT_EQ(polyhedron.faces().front().get(), triangle);
    for (const auto &face : polyhedron.faces())
        EXPECT_EQ(face->loops.front()->edges.size(), 3u);
}

// A cut wall triangulated stays closed with the same volume.
TEST(PolyhedronTriangulationTest, ClosedBodiesStayClosed)
{
    const auto wall = boxPolyhedron({0, 0, 0}, {10, 2, 5});
    const auto opening = boxPolyhedron({2, -1, 1}, {4, 3, 3});
    BooleanContext context;
    auto cut = context.subtract(*wall, *opening);
    ASSERT_NE(cut, nullptr);
    // Read first, because `triangulate()` changes the body in place.
    const double volume = cut->signedVolume();
    cut->triangulate();
    EXPECT_TRUE(cut->isClosed());
    EXPECT_NEAR(cut->signedVolume(), volume, 1e-9);
    for (const auto &face : cut->faces())
        EXPECT_EQ(face->loops.size(), 1u);
}

// A hole running the same way as its outer loop cannot be clipped into the ring; the face is
// kept whole rather than left with a gap.
TEST(PolyhedronTriangulationTest, FacesTheTrianglesWouldNotCoverAreKept)
{
    const std::vector<Vector3> outer = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    // Counter-clockwise like `outer`, whereas the hole in the table above runs clockwise against
    // its outline.
    const std::vector<Vector3> hole = {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}};
    std::vector<Vector3> corners = outer;
    corners.insert(corners.end(), hole.begin(), hole.end());
    EXPECT_GT(std::fabs(totalArea(PolygonTriangulator::triangulate(corners, {4, 4})) - 12), 1)
        << "the ear clipper's own triangles miss part of the ring of area 12";

    Polyhedron polyhedron;
    addPolygonFace(polyhedron, {outer, hole});
    polyhedron.triangulate();
    // One face that still has both loops means the triangles were discarded and the original was
    // left in place.
    ASSERT_EQ(polyhedron.faces().size(), 1u);
    EXPECT_EQ(polyhedron.faces().front()->loops.size(), 2u);
}
