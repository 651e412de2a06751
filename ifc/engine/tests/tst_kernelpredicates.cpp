// The kernel's planar predicates and the classification of points against a polyhedron.
#include "KernelSupport.h"
#include "kernel/PlanarPredicates.h"
#include "kernel/PointClassifier.h"
#include "kernel/PolygonFace.h"

#include <gtest/gtest.h>

#include <set>

using namespace Stepweave;

TEST(PlanarPredicatesTest, PointInPolygon)
{
    const Polygon2d square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const struct
    {
        Point2d p;
        PolygonPosition expected;
    } cases[] = {
        {{0.5, 0.5}, kInsidePolygon},   {{2, 0.5}, kOutsidePolygon},
        {{1, 0.5}, kOnPolygonEdge},     {{1, 1}, kOnPolygonVertex},
        {{0.5, 0}, kOnPolygonEdge},     {{0, 0.00005}, kOnPolygonVertex},
        {{-0.5, 0.5}, kOutsidePolygon}, {{0.5, 1.00005}, kOnPolygonEdge},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pointInPolygon2d(square, c.p), c.expected) << c.p[0] << ", " << c.p[1];
    EXPECT_EQ(pointInPolygon2d({}, {0, 0}), kOutsidePolygon);
}

TEST(PlanarPredicatesTest, BoxRelationForARayTowardsPlusU)
{
    const Box2d box = {0, 0, 1, 1};
    const struct
    {
        Point2d p;
        int expected;
    } cases[] = {
        {{0.5, 0.5}, 2}, {{-1, 0.5}, 1}, {{2, 0.5}, 0}, {{0.5, 2}, 0}, {{1.00005, 0.5}, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(boxRelation2d(box, c.p, 1e-4), c.expected) << c.p[0] << ", " << c.p[1];
}

TEST(PlanarPredicatesTest, ProjectionKeepsTheOrientationSeenFromThePositiveSide)
{
    const struct
    {
        Vector3 normal;
        int axis;
        bool reversed;
    } cases[] = {{{0, 0, 1}, 2, false}, {{0, 0, -1}, 2, true}, {{1, 0, 0}, 0, false},
                 {{0, -1, 0}, 1, true}, {{1, 1, 0}, 0, false}, {{0.5, 0.5, 0.5}, 0, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(projectionAxis(c.normal), c.axis);
        EXPECT_EQ(projectionReversed(c.normal), c.reversed);
    }
    // Every face of a box runs counter-clockwise seen from its normal, so each projects to a
    // polygon of positive area whichever axis it drops and from which side.
    const auto box = boxPolyhedron({0, 0, 0}, {1, 2, 3});
    for (const auto &face : box->faces())
        EXPECT_GT(signedArea2d(face->projectLoops().front()), 0.0);
}

class PointClassifierTest : public ::testing::Test
{
protected:
    std::unique_ptr<Polyhedron> m_cube = boxPolyhedron({0, 0, 0}, {1, 1, 1});
    KernelRandom m_random;
};

TEST_F(PointClassifierTest, InsideOutsideAndOnTheSurface)
{
    const struct
    {
        Vector3 p;
        PointClass expected;
    } cases[] = {
        {{0.5, 0.5, 0.5}, kPointInside},      {{0.999, 0.001, 0.5}, kPointInside},
        {{2, 0.5, 0.5}, kPointOutside},       {{1, 0.5, 0.5}, kPointOnSurface},
        {{1, 1, 0.5}, kPointOnSurface},       {{0, 0, 0}, kPointOnSurface},
        {{1.00005, 1.5, 0.5}, kPointOutside},
    };
    for (const auto &c : cases)
        EXPECT_EQ(classifyPoint(*m_cube, c.p, m_random), c.expected)
            << c.p[0] << ", " << c.p[1] << ", " << c.p[2];
}

// A point just off a face is on it only when the ray meets the face's plane within 1e-4 of
// the point, which takes a steep ray; a shallow one sees it on its true side. A point on the
// face is on it whatever the ray.
TEST_F(PointClassifierTest, JustOffAFaceIsOnItOnlyAlongASteepRay)
{
    const struct
    {
        Vector3 p;
        std::set<PointClass> seen;
    } cases[] = {
        {{0.5, 0.5, -0.00002}, {kPointOutside, kPointOnSurface}},
        {{0.5, 0.5, 0.99998}, {kPointInside, kPointOnSurface}},
        {{0.5, 0.5, 1.0}, {kPointOnSurface}},
    };
    for (const auto &c : cases) {
        std::set<PointClass> seen;
        for (uint32_t seed = 1; seed <= 64; ++seed) {
            KernelRandom random(seed);
            seen.insert(classifyPoint(*m_cube, c.p, random));
        }
        EXPECT_EQ(seen, c.seen) << c.p[0] << ", " << c.p[1] << ", " << c.p[2];
    }
}

// A point inside a hole of a face lying in that face's plane is decided by the other faces.
TEST_F(PointClassifierTest, AHoleInAFacePlaneDoesNotCountAsTheSurface)
{
    Polyhedron frame;
    addPolygonFace(frame, {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
                           {{1, 1, 0}, {1, 3, 0}, {3, 3, 0}, {3, 1, 0}}});
    frame.computeBox();
    EXPECT_EQ(classifyPoint(frame, {2, 2, 0}, m_random), kPointOutside);
    EXPECT_EQ(classifyPoint(frame, {0.5, 2, 0}, m_random), kPointOnSurface);
}

// One generator per operation: the same seed gives the same directions, and a run's result
// does not depend on what was drawn before.
TEST_F(PointClassifierTest, FixedSeedsGiveTheSameRays)
{
    KernelRandom a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        const Vector3 da = a.rayDirection();
        EXPECT_EQ(da, b.rayDirection());
        EXPECT_NEAR(da[0] * da[0] + da[1] * da[1] + da[2] * da[2], 1.0, 1e-12);
    }
}

// A face left without area (it is never built by the kernel's own constructions) takes no
// part, so classification ends instead of drawing rays for ever.
TEST_F(PointClassifierTest, FacesWithoutNormalsAreIgnored)
{
    auto loop = std::make_unique<PolyhedronLoop>();
    PolyhedronVertex *a = m_cube->findOrAddVertex({0.2, 0.2, 0.2});
    PolyhedronVertex *b = m_cube->findOrAddVertex({0.8, 0.8, 0.8});
    loop->appendEdge(a, b);
    loop->appendEdge(b, a);
    auto face = std::make_unique<PolyhedronFace>(std::move(loop));
    face->computePlane();
    m_cube->addFace(std::move(face));
    EXPECT_EQ(classifyPoint(*m_cube, {0.5, 0.5, 0.5}, m_random), kPointInside);
}
