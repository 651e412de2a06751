// The kernel's linked boundary structure and the conversions of kernel bodies into it and back.
#include "KernelSupport.h"
#include "blob/BoundaryRepresentation.h"
#include "interp/VectorMath.h"
#include "kernel/PolygonFace.h"
#include "kernel/VertexWelder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Stepweave;

namespace {

std::vector<Vector3> cornersOf(const PolyhedronLoop &loop)
{
    std::vector<Vector3> corners;
    for (const PolyhedronEdge *edge : loop.edges)
        corners.push_back(edge->start->point);
    return corners;
}

const std::vector<Vector3> unitSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

} // namespace

TEST(PolyhedronTest, VerticesWithinTheToleranceAreOneVertexKeepingTheFirstPoint)
{
    Polyhedron polyhedron;
    PolyhedronVertex *origin = polyhedron.findOrAddVertex({0, 0, 0});
    EXPECT_EQ(polyhedron.findOrAddVertex({0.00009, -0.00009, 0.00005}), origin);
    EXPECT_NE(polyhedron.findOrAddVertex({0.00011, 0, 0}), origin);
    EXPECT_EQ(origin->point, (Vector3{0, 0, 0}));
}

// A chain of points 0.6e-4 apart: each is within the tolerance of its neighbours but the ends
// are not. Whatever the order of insertion, a point merges with the earliest vertex it is
// within the tolerance of (an ordered map with a tolerant comparator answers by tree shape).
TEST(PolyhedronTest, MergingPicksTheEarliestVertexWhateverCameBetween)
{
    Polyhedron polyhedron;
    PolyhedronVertex *a = polyhedron.findOrAddVertex({0, 0, 0});
    PolyhedronVertex *c = polyhedron.findOrAddVertex({1.2e-4, 0, 0});
    ASSERT_NE(a, c);
    EXPECT_EQ(polyhedron.findOrAddVertex({0.6e-4, 0, 0}), a);
    EXPECT_EQ(polyhedron.findOrAddVertex({1.0e-4, 1e-5, -1e-5}), a);
    EXPECT_EQ(polyhedron.findOrAddVertex({1.7e-4, 0, 0}), c);
    // Large coordinates and cell borders behave the same.
    PolyhedronVertex *far = polyhedron.findOrAddVertex({123456.78995, -98765.43205, 5e5});
    EXPECT_EQ(polyhedron.findOrAddVertex({123456.79004, -98765.43196, 5e5 + 9e-5}), far);
}

// The welder's cell table against reading every earlier point: points crowded about the cell
// borders (at odd multiples of 0.005 mm) and about round coordinates, thousands of cells so that
// the table grows and cells collide. Each look-up must give the earliest point within the
// tolerance in every coordinate. Welders made one after another take over the arrays of those
// gone before them (reserved or not): each must start empty whatever its predecessor held.
TEST(VertexWelderTest, FindsTheEarliestPointAsAFullScanDoes)
{
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> cell(-3, 3), jitter(-15, 15), border(0, 1);
    for (const size_t reserved : {0u, 0u, 8000u, 100u}) {
        VertexWelder welder;
        welder.reserve(reserved);
        std::vector<Vector3> points;
        const auto scan = [&](const Vector3 &p) {
            for (size_t i = 0; i < points.size(); ++i) {
                if (pointsCoincide(points[i], p, VertexWelder::kTolerance))
                    return int64_t(i);
            }
            return int64_t(-1);
        };
        int merged = 0;
        for (int n = 0; n < 6000; ++n) {
            Vector3 p;
            for (double &x : p)
                x = cell(random) * VertexWelder::kCellSize +
                    border(random) * VertexWelder::kGridOffset + jitter(random) * 1e-5;
            const int64_t expected = scan(p);
            ASSERT_EQ(welder.find(p), expected) << reserved << " " << n;
            if (expected < 0) {
                ASSERT_EQ(welder.add(p), int64_t(points.size()));
                points.push_back(p);
            } else {
                ++merged;
            }
        }
        // the crowding did put points within the tolerance of earlier ones
        EXPECT_GT(merged, 100) << reserved;
    }
}

// Two points a hair under the tolerance apart across a cell border (at -0.015), where the
// second one's distance to the border rounds to a hair over the tolerance: still one point.
TEST(VertexWelderTest, APointJustWithinTheToleranceAcrossACellBorderIsFound)
{
    const Vector3 q{-0.014999999999999999, 0.01491, 0.020070000000000001};
    const Vector3 p{-0.015099999999999999, 0.014959999999999999, 0.020140000000000002};
    ASSERT_TRUE(pointsCoincide(p, q, VertexWelder::kTolerance)); // within, as the scan judges
    VertexWelder welder;
    welder.add(q);
    EXPECT_EQ(welder.find(p), 0);
}

TEST(PolyhedronTest, ReversedCopyRunsTheOtherWayWithTheOppositePlane)
{
    Polyhedron source;
    const PolyhedronFace *square = addPolygonFace(source, {unitSquare});
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->plane.normal, (Vector3{0, 0, 1}));

    Polyhedron copy;
    copy.addFaceCopy(*square, true);
    const PolyhedronFace &reversed = *copy.faces().front();
    EXPECT_EQ(cornersOf(*reversed.loops.front()),
              (std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
    EXPECT_EQ(reversed.plane.normal, (Vector3{0, 0, -1}));
    EXPECT_EQ(reversed.owner, &copy);
}

TEST(PolyhedronTest, CloneCopiesFacesInOrderButNotTheirClassification)
{
    auto box = boxPolyhedron({0, 0, 0}, {2, 3, 4});
    box->faces()[0]->classification = 1;
    box->faces()[0]->coplanarGroup = 7;
    box->findOrAddVertex({9, 9, 9}); // used by no edge
    const auto copy = box->clone();
    ASSERT_EQ(copy->faces().size(), box->faces().size());
    for (size_t i = 0; i < box->faces().size(); ++i) {
        EXPECT_EQ(cornersOf(*copy->faces()[i]->loops.front()),
                  cornersOf(*box->faces()[i]->loops.front()));
        EXPECT_EQ(copy->faces()[i]->classification, -1);
        EXPECT_EQ(copy->faces()[i]->coplanarGroup, 0);
    }
    EXPECT_EQ(copy->box(), box->box());
    EXPECT_EQ(copy->vertexCount(), 8u);
}

TEST(PolyhedronTest, DestroyedLoopsLeaveTheirVerticesButReplacedLoopsKeepTheirEdges)
{
    Polyhedron polyhedron;
    PolyhedronFace *face = addPolygonFace(polyhedron, {unitSquare});
    PolyhedronVertex *origin = polyhedron.findOrAddVertex({0, 0, 0});
    ASSERT_EQ(origin->edges.size(), 1u);

    // Loops handed over keep the old edges alive and registered.
    auto loop = std::make_unique<PolyhedronLoop>();
    loop->edges = face->loops.front()->edges;
    face->replaceLoops({});
    EXPECT_EQ(origin->edges.size(), 1u);
    for (PolyhedronEdge *edge : loop->edges)
        edge->loop = loop.get();
    loop.reset(); // owns its edges: they leave the vertices' lists
    EXPECT_TRUE(origin->edges.empty());
}

TEST(PolyhedronTest, EmptyThingsHaveEmptyBoxes)
{
    Polyhedron polyhedron;
    polyhedron.computeBox();
    EXPECT_EQ(polyhedron.box(), emptyKernelBox());
    EXPECT_EQ(polyhedron.signedVolume(), 0.0);
}

// Degenerate loops never become faces without a normal.
TEST(PolygonFaceTest, DegenerateLoopsAreDroppedNotGivenZeroNormals)
{
    const struct
    {
        const char *name;
        std::vector<std::vector<Vector3>> loops;
        size_t outerCorners; // 0: no face
        size_t holes;
    } cases[] = {
        {"square", {unitSquare}, 4, 0},
        {"closing corner repeated",
         {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 5e-5}}},
         4,
         0},
        {"corner repeated within 1e-4", {{{0, 0, 0}, {1, 0, 0}, {1, 0, 4e-5}, {1, 1, 0}}}, 3, 0},
        {"two points", {{{0, 0, 0}, {1, 0, 0}}}, 0, 0},
        {"collinear", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, 0, 0},
        {"all one point", {{{0, 0, 0}, {0, 0, 1e-5}, {1e-5, 0, 0}}}, 0, 0},
        {"hole kept",
         {unitSquare, {{0.2, 0.2, 0}, {0.2, 0.8, 0}, {0.8, 0.8, 0}, {0.8, 0.2, 0}}},
         4,
         1},
        {"short hole dropped", {unitSquare, {{0.2, 0.2, 0}, {0.2, 0.2, 0}}}, 4, 0},
    };
    for (const auto &c : cases) {
        Polyhedron polyhedron;
        const PolyhedronFace *face = addPolygonFace(polyhedron, c.loops);
        if (c.outerCorners == 0) {
            EXPECT_EQ(face, nullptr) << c.name;
            EXPECT_TRUE(polyhedron.faces().empty()) << c.name;
            continue;
        }
        ASSERT_NE(face, nullptr) << c.name;
        EXPECT_EQ(face->loops.front()->edges.size(), c.outerCorners) << c.name;
        EXPECT_EQ(face->loops.size(), 1 + c.holes) << c.name;
        EXPECT_NEAR(length(face->plane.normal), 1.0, 1e-12) << c.name;
    }
}

TEST(KernelBodyTest, ExtrudedSquareIsEightVerticesSixFacesSidesFirst)
{
    const Extrusion square({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, 3});
    const auto polyhedron = square.toPolyhedron();
    ASSERT_EQ(polyhedron->faces().size(), 6u);
    EXPECT_EQ(polyhedron->vertexCount(), 8u);
    EXPECT_EQ(polyhedron->faces()[4]->plane.normal, (Vector3{0, 0, 1}));  // top
    EXPECT_EQ(polyhedron->faces()[5]->plane.normal, (Vector3{0, 0, -1})); // bottom
    EXPECT_NEAR(polyhedron->signedVolume(), 12.0, 1e-12);
    EXPECT_EQ(polyhedron->box(), (KernelBox{0, 0, 0, 2, 2, 3}));
}

// A profile clockwise seen from the tip gives an inside-out polyhedron (negative volume);
// degenerate extrusions give no faces at all.
TEST(KernelBodyTest, ExtrusionVolumesAndDegenerateExtrusions)
{
    const std::vector<Vector3> square = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const struct
    {
        const char *name;
        std::vector<Vector3> profile;
        Vector3 direction;
        double volume;
        bool empty;
    } cases[] = {
        {"upwards", square, {0, 0, 3}, 12.0, false},
        {"downwards is inside out", square, {0, 0, -3}, -12.0, false},
        {"slanted", square, {1, 1, 3}, 12.0, false},
        {"depth zero", square, {0, 0, 0}, 0.0, true},
        {"within the profile's plane", square, {5, 1, 1e-6}, 0.0, true},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, {0, 0, 1}, 0.0, true},
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 1}, 0.0, true},
        {"closing point repeated",
         {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 1e-6}},
         {0, 0, 3},
         12.0,
         false},
    };
    for (const auto &c : cases) {
        const auto polyhedron = Extrusion(c.profile, c.direction).toPolyhedron();
        EXPECT_EQ(polyhedron->faces().empty(), c.empty) << c.name;
        EXPECT_NEAR(polyhedron->signedVolume(), c.volume, 1e-9) << c.name;
        for (const auto &face : polyhedron->faces())
            EXPECT_GT(face->loops.front()->edges.size(), 2u) << c.name;
    }
}

TEST(KernelBodyTest, BoundaryRepresentationThereAndBack)
{
    // A unit cube as 6 faces of 4 corners, the top face with a square hole.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Vector3> corners;
    std::vector<int16_t> loopSizes(6, 4);
    std::vector<int16_t> faceLoopCounts(6, 1);
    for (const auto &face : faces) {
        for (const int v : face)
            corners.push_back({double(v & 1), double((v >> 1) & 1), double((v >> 2) & 1)});
        if (&face == &faces[1]) {
            for (const Vector3 &p : std::vector<Vector3>{
                     {0.25, 0.25, 1}, {0.25, 0.75, 1}, {0.75, 0.75, 1}, {0.75, 0.25, 1}})
                corners.push_back(p);
            loopSizes.insert(loopSizes.begin() + 2, 4);
            faceLoopCounts[1] = 2;
        }
    }
    const BoundaryRepresentation body(corners, loopSizes, faceLoopCounts);
    const auto polyhedron = body.toPolyhedron();
    ASSERT_EQ(polyhedron->faces().size(), 6u);
    EXPECT_EQ(polyhedron->faces()[1]->loops.size(), 2u);
    EXPECT_EQ(polyhedron->vertexCount(), 12u);
    EXPECT_EQ(polyhedron->faces()[1]->plane.normal, (Vector3{0, 0, 1}));

    const auto back = boundaryRepresentationFromPolyhedron(*polyhedron);
    EXPECT_EQ(back->loopSizes(), body.loopSizes());
    EXPECT_EQ(back->faceLoopCounts(), body.faceLoopCounts());
    EXPECT_EQ(back->vertices(), body.vertices());
    EXPECT_EQ(back->cornerIndices(), body.cornerIndices());
}

// A loop of more corners than a 16-bit count holds is never built from points, and one made
// otherwise (as splitting may) is left out of a boundary representation, not written with a
// wrapped count.
TEST(KernelBodyTest, LoopsBeyondSixteenBitCountsAreLeftOut)
{
    const int n = 40000;
    std::vector<Vector3> circle;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        circle.push_back({1e4 * std::cos(a), 1e4 * std::sin(a), 0});
    }
    Polyhedron polyhedron;
    EXPECT_EQ(addPolygonFace(polyhedron, {circle}), nullptr);

    auto loop = std::make_unique<PolyhedronLoop>();
    for (int i = 0; i < n; ++i)
        loop->appendEdge(polyhedron.findOrAddVertex(circle[size_t(i)]),
                         polyhedron.findOrAddVertex(circle[size_t((i + 1) % n)]));
    polyhedron.addFace(std::make_unique<PolyhedronFace>(std::move(loop)));
    addPolygonFace(polyhedron, {unitSquare});
    const auto body = boundaryRepresentationFromPolyhedron(polyhedron);
    EXPECT_EQ(body->loopSizes(), (std::vector<int16_t>{4}));
    EXPECT_EQ(body->faceLoopCounts(), (std::vector<int16_t>{0, 1}));
}
