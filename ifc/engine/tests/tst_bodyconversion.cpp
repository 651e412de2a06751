// Conversion of the interpreter's objects into Geometry bodies: breps, extrusions, revolutions,
// booleans, groups and placed objects.
#include "bodies/BodyConversion.h"
#include "GeometrySupport.h"
#include "interp/QvGeometryContext.h"

#include <cmath>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

constexpr double kPi = 3.14159265358979323846;

std::unique_ptr<QvPlacement> placementAt(const Vector3 &origin)
{
    auto placement = std::make_unique<QvPlacement>();
    placement->origin = origin;
    return placement;
}

// The vector carries the direction and the height together, so it must not be a unit vector: {0,
// 0, 3000} over a 1000 x 200 rectangle gives the volume 6e8 expected below. The origin only shifts
// the profile's plane; the profile's own coordinates stay as given.
std::unique_ptr<QvExtrusion3d> extrusion(std::unique_ptr<QvProfile2d> profile,
                                         const Vector3 &vector, const Vector3 &origin = {0, 0, 0})
{
    return std::make_unique<QvExtrusion3d>(
        std::make_unique<QvProfile3d>(placementAt(origin), std::move(profile)), vector);
}

// Row by row layout with the offsets in the last column, at indices 3, 7 and 11. Written to 12, 13
// and 14 instead, they would land in the bottom row and no longer move a point.
Matrix4 translation(double x, double y, double z)
{
    Matrix4 m = identityMatrix();
    m[3] = x, m[7] = y, m[11] = z;
    return m;
}

// The tolerance is absolute, 1e-6 on each of the six sides, whatever the size of the body.
void expectBox(const vmk::CBox3 &box, const vmk::CVec3 &lo, const vmk::CVec3 &hi)
{
    EXPECT_NEAR(box.min.x, lo.x, 1e-6);
    EXPECT_NEAR(box.min.y, lo.y, 1e-6);
    EXPECT_NEAR(box.min.z, lo.z, 1e-6);
    EXPECT_NEAR(box.max.x, hi.x, 1e-6);
    EXPECT_NEAR(box.max.y, hi.y, 1e-6);
    EXPECT_NEAR(box.max.z, hi.z, 1e-6);
}

// The start points of the edges of a body's first loop.
std::vector<vmk::CVec3> firstLoop(const vmk::CBody &body)
{
    // The cast is unchecked, so pass only a polyhedron body that has at least one face; other
    // loops and faces are not looked at.
    const auto &polyhedron = static_cast<const vmk::CPolyhedronBody &>(body);
    std::vector<vmk::CVec3> points;
    const vmk::CPolyhedralLoop *loop = polyhedron.GetFace(0)->GetLoop(0);
    for (int e = 0; e < loop->EdgeCount(); ++e)
        points.push_back(polyhedron.GetVertex(loop->GetEdge(e)->From()));
    return points;
}

} // namespace

TEST(BodyConversionTest, BrepLoopStartsWithItsClosingEdge)
{
    // With corners a, b, c the expected edge starts are c, a, b: the edge c to a that closes the
    // loop comes first, then a to b and b to c. The second row turns the corners to c, a, b and
    // expects b, c, a, so the first edge follows the order of the input and not a particular
    // point.
    const Vector3 a{0, 0, 0}, b{10, 0, 0}, c{0, 10, 0};
    struct Case
    {
        std::vector<Vector3> corners;
        std::vector<vmk::CVec3> starts;
    };
    const Case cases[] = {
        {{a, b, c}, {{0, 10, 0}, {0, 0, 0}, {10, 0, 0}}},
        {{c, a, b}, {{10, 0, 0}, {0, 10, 0}, {0, 0, 0}}},
    };
    for (const Case &test : cases) {
        const QvPolyBrep3d brep(test.corners, {3}, {1});
        BodyList bodies;
        convertToBodies(brep, nullptr, bodies);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]->Type(), vmk::kPolyhedronBodyType);
        // Points are compared exactly: without a matrix the corners must arrive unchanged, not
        // merely close.
        EXPECT_EQ(firstLoop(*bodies[0]), test.starts);
    }
}

TEST(BodyConversionTest, BrepVerticesTakeTheMatrix)
{
    // The triangle lies flat at z = 0, so after the move by (5, 6, 7) the lowest and highest z of
    // its box are both 7, while x runs from 5 to 15 and y from 6 to 16.
    const QvPolyBrep3d brep({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {3}, {1});
    const Matrix4 m = translation(5, 6, 7);
    BodyList bodies;
    convertToBodies(brep, &m, bodies);
    ASSERT_EQ(bodies.size(), 1u);
    expectBox(bodies[0]->Box(), {5, 6, 7}, {15, 16, 7});
}

TEST(BodyConversionTest, ExtrusionsArePlacedByProfileThenMatrix)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<QvExtrusion3d> object;
        // Left empty, it becomes a null matrix in the call, which must leave the body where its
        // profile placement put it.
        std::optional<Matrix4> matrix;
        double volume;
        vmk::CVec3 lo, hi;
    };
    std::vector<std::unique_ptr<IBoundedCurve2d>> withHole;
    // The outline comes first and the hole after it. Both run counter-clockwise, so the hole must
    // be recognised without relying on an opposite direction. The hole is 200 x 100, which over a
    // height of 10 takes 2e5 from the full 2e6.
    withHole.push_back(makePolyline({{0, 0}, {1000, 0}, {1000, 200}, {0, 200}, {0, 0}}));
    withHole.push_back(makePolyline({{100, 50}, {300, 50}, {300, 150}, {100, 150}, {100, 50}}));
    // In the moved row the placement adds 5000 in x and the matrix 100 in y, so the box starts at
    // (5000, 100, 0); losing either one shows in the box. The clockwise row expects the same
    // positive volume and the same box as the upright one: the direction of the outline must not
    // turn the body inside out.
    Case cases[] = {
        {"upright",
         extrusion(rectangleProfile(0, 0, 1000, 200), {0, 0, 3000}),
         std::nullopt,
         6e8,
         {0, 0, 0},
         {1000, 200, 3000}},
        {"placed then moved",
         extrusion(rectangleProfile(0, 0, 1000, 200), {0, 0, 3000}, {5000, 0, 0}),
         translation(0, 100, 0),
         6e8,
         {5000, 100, 0},
         {6000, 300, 3000}},
        {"clockwise outline",
         extrusion(rectangleProfile(0, 0, 1000, 200, true), {0, 0, 3000}),
         std::nullopt,
         6e8,
         {0, 0, 0},
         {1000, 200, 3000}},
        {"with a hole",
         extrusion(std::make_unique<QvProfile2d>(std::move(withHole)), {0, 0, 10}),
         std::nullopt,
         2e6 - 2e5,
         {0, 0, 0},
         {1000, 200, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BodyList bodies;
        convertToBodies(*c.object, c.matrix ? &*c.matrix : nullptr, bodies);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]->Type(), vmk::kExtrudedBodyType);
        // The tolerance grows with the volume: 0.6 for 6e8, 0.0018 for the body with the hole.
        EXPECT_NEAR(bodies[0]->Volume(), c.volume, c.volume * 1e-9);
        expectBox(bodies[0]->Box(), c.lo, c.hi);
    }
}

TEST(BodyConversionTest, ProfileWithoutClosedOutlineGivesNoBody)
{
    // The first curve ends at (1000, 200) without returning to its start, so there is no outline.
    // The second is closed and could bound a body alone, but it must not be promoted to the
    // outline: the expected result is an empty list.
    std::vector<std::unique_ptr<IBoundedCurve2d>> curves;
    curves.push_back(makePolyline({{0, 0}, {1000, 0}, {1000, 200}}));
    curves.push_back(makePolyline({{100, 50}, {300, 50}, {300, 150}, {100, 150}, {100, 50}}));
    const auto object = extrusion(std::make_unique<QvProfile2d>(std::move(curves)), {0, 0, 10});
    BodyList bodies;
    convertToBodies(*object, nullptr, bodies);
    EXPECT_TRUE(bodies.empty());
}

// Revolved solids become polyhedra of the turned profile (Pappus: area x path of the centroid).
TEST(BodyConversionTest, RevolutionsTurnAboutTheirAxis)
{
    struct Case
    {
        Point2 axisLocation;
        double angle;
        double centroidRadius;
    };
    // The rectangle spans x from 1000 to 2000, so its centroid lies at x = 1500. About an axis
    // through x = 0 it travels on radius 1500, about one through x = 500 on radius 1000. The last
    // row makes half a turn and so expects half the volume of the first.
    for (const Case c :
         {Case{{0, 0}, 2 * kPi, 1500}, Case{{500, 0}, 2 * kPi, 1000}, Case{{0, 0}, kPi, 1500}}) {
        const QvRevolution3d revolution(placementAt({0, 0, 0}),
                                        rectangleProfile(1000, 0, 2000, 500), {0, 1}, 0.0, c.angle,
                                        c.axisLocation);
        BodyList bodies;
        convertToBodies(revolution, nullptr, bodies);
        ASSERT_EQ(bodies.size(), 1u);
        // For the first row this is 500000 x 2 pi x 1500, about 4.71e9. The margin below is one
        // percent because flat faces stand in for the round surfaces and do not reach the exact
        // volume.
        const double expected = 1000.0 * 500.0 * c.angle * c.centroidRadius;
        EXPECT_NEAR(bodies[0]->Volume(), expected, expected * 0.01) << c.axisLocation[0];
        EXPECT_GT(bodies[0]->Volume(), 0.0);
    }
}

TEST(BodyConversionTest, GroupOfPlacedObjectTakesOuterMatrixAfterItsOwn)
{
    // The child's own matrix moves its 10 x 10 x 10 block by 100 in x and the matrix given for the
    // group adds 50 in y. Were one to replace the other, the box would start at (100, 0, 0) or (0,
    // 50, 0) instead of (100, 50, 0).
    std::vector<GeomPtr> children;
    children.push_back(std::make_unique<QvTransformedGeomObject3d>(
        translation(100, 0, 0), extrusion(rectangleProfile(0, 0, 10, 10), {0, 0, 10})));
    const QvCompositeGeomObject3d group(std::move(children));
    const Matrix4 m = translation(0, 50, 0);
    BodyList bodies;
    convertToBodies(group, &m, bodies);
    ASSERT_EQ(bodies.size(), 1u);
    expectBox(bodies[0]->Box(), {100, 50, 0}, {110, 60, 10});
}

TEST(BodyConversionTest, BooleansCombineEveryBodyOfBothOperands)
{
    struct Case
    {
        const char *name;
        int operation;
        std::vector<std::vector<double>> a, b;
        // A lower bound on the pieces, except that 0 demands an empty result; the volume is what
        // pins the outcome down.
        size_t bodies;
        double volume;
    };
    // Each box is given as x and y of one corner, x and y of the opposite corner, then two numbers
    // for z.
    const std::vector<double> big{0, 0, 10, 10, 0, 10};
    // In the row with two cutters the first takes 5 x 5 x 10 = 250 and the second 5 x 5 x 5 = 125,
    // which leaves 625. Where one cutter spans x from 1 to 6 over two boxes, a slab 1 wide remains
    // of each, 1 x 2 x 2 = 4, and the intersection is the other half of each, again 4 and 4. The
    // merged boxes overlap between x = 1 and 2, so the union is 3 x 2 x 2 = 12 and not 16.
    const Case cases[] = {
        {"difference without cutter keeps the first", kDifference, {big}, {}, 1, 1000},
        {"intersection with nothing is nothing", kIntersection, {big}, {}, 0, 0},
        {"union of nothing and a body", kUnion, {}, {big}, 1, 1000},
        {"difference takes every cutter",
         kDifference,
         {big},
         {{-1, -1, 5, 5, -1, 12}, {5, 5, 11, 11, 5, 12}},
         1,
         1000 - 250 - 125},
        {"difference of each body",
         kDifference,
         {{0, 0, 2, 2, 0, 2}, {5, 0, 7, 2, 0, 2}},
         {{1, -1, 6, 3, -1, 3}},
         2,
         4 + 4},
        {"intersection with every body",
         kIntersection,
         {{0, 0, 2, 2, 0, 2}, {5, 0, 7, 2, 0, 2}},
         {{1, -1, 6, 3, -1, 3}},
         2,
         4 + 4},
        {"cutter taking everything",
         kDifference,
         {{0, 0, 2, 2, 0, 2}},
         {{-1, -1, 3, 3, -1, 3}},
         0,
         0},
        {"union merges", kUnion, {{0, 0, 2, 2, 0, 2}}, {{1, 0, 3, 2, 0, 2}}, 1, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BodyList a, b, out;
        for (const auto &box : c.a)
            a.append(boxExtrusion(box[0], box[1], box[2], box[3], box[4], box[5]));
        for (const auto &box : c.b)
            b.append(boxExtrusion(box[0], box[1], box[2], box[3], box[4], box[5]));
        applyBoolean(c.operation, a, b, out);
        // A cut body may come back as several convex pieces.
        EXPECT_GE(out.size(), c.bodies);
        // The bound above holds for any list when the row expects 0 bodies, so emptiness needs
        // this check of its own.
        EXPECT_EQ(out.empty(), c.bodies == 0);
        EXPECT_NEAR(totalVolume(out), c.volume, 1e-6);
    }
}
