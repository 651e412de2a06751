// Subtraction of polyhedra made in code: every row gives a closed result with its analytic
// volume, or reports failure; never an open result, a crash or a hang.
#include "KernelSupport.h"
#include "kernel/BooleanContext.h"
#include "kernelinterp/KernelSubtraction.h"

#include <gtest/gtest.h>

#include <bodies/CPolyhedronBody.h>
#include <bodies/PrismBuilder.h>
#include <booleans/CBooleanOperate.h>
#include <values/CMatrix4.h>

#include <cmath>
#include <functional>
#include <random>

using namespace Stepweave;

namespace {

// A prism over a profile given counter-clockwise seen from above, height along z.
std::unique_ptr<Polyhedron> prism(std::vector<Vector3> profile, double height)
{
    return Extrusion(std::move(profile), {0, 0, height}).toPolyhedron();
}

std::unique_ptr<Polyhedron> rotatedBox(const Vector3 &centre, double sx, double sy, double sz,
                                       double degrees)
{
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    std::vector<Vector3> profile;
    for (const auto &[u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        const double x = u * sx / 2, y = v * sy / 2;
        profile.push_back(
            {centre[0] + c * x - s * y, centre[1] + s * x + c * y, centre[2] - sz / 2});
    }
    return prism(profile, sz);
}

using Openings = std::vector<std::unique_ptr<Polyhedron>>;

Openings one(std::unique_ptr<Polyhedron> opening)
{
    Openings openings;
    openings.push_back(std::move(opening));
    return openings;
}

struct SubtractionCase
{
    const char *name;
    std::function<std::unique_ptr<Polyhedron>()> element;
    std::function<Openings()> openings; // subtracted one after the other
    double volume;                      // analytic volume of the result
};

std::vector<SubtractionCase> cases()
{
    const auto wall = [] { return boxPolyhedron({0, 0, 0}, {10, 2, 5}); };
    return {
        {"apart", wall,
         [] {
             return one(boxPolyhedron({20, 0, 0}, {21, 1, 1}));
         },
         100},
        {"touching within 1e-4", wall,
         [] {
             return one(boxPolyhedron({10.00005, 0, 0}, {12, 2, 5}));
         },
         100},
        {"through", wall,
         [] {
             return one(boxPolyhedron({2, -1, 1}, {4, 3, 3}));
         },
         100 - 8},
        {"blind pocket", wall,
         [] {
             return one(boxPolyhedron({2, -1, 1}, {4, 1, 3}));
         },
         100 - 4},
        {"cavity", wall,
         [] {
             return one(boxPolyhedron({2, 0.5, 1}, {4, 1.5, 3}));
         },
         100 - 4},
        {"swallowed", wall,
         [] {
             return one(boxPolyhedron({-1, -1, -1}, {11, 3, 6}));
         },
         0},
        {"flush, same orientation", wall,
         [] {
             return one(boxPolyhedron({2, 0, 1}, {4, 1, 3}));
         },
         100 - 4},
        {"flush, opposite orientation", wall,
         [] {
             return one(boxPolyhedron({2, 2, 1}, {4, 3, 3}));
         },
         100},
        {"opening exactly the wall's thickness", wall,
         [] {
             return one(boxPolyhedron({2, 0, 1}, {4, 2, 3}));
         },
         100 - 8},
        {"opening edge on the wall's edge", wall,
         [] {
             return one(boxPolyhedron({0, -1, 1}, {2, 3, 3}));
         },
         100 - 8},
        {"rotated 30 degrees", wall,
         [] {
             return one(rotatedBox({5, 1, 2.5}, 1, 6, 2, 30));
         },
         100 - 2 * 2 / std::cos(M_PI / 6) * 1},
        {"L-shaped element cut at its inner corner",
         [] {
             return prism({{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 4, 0}, {0, 4, 0}}, 1);
         },
         [] {
             return one(boxPolyhedron({0.5, 0.5, -1}, {1.5, 1.5, 2}));
         },
         7 - 0.75},
        {"two adjacent openings", wall,
         [] {
             Openings two = one(boxPolyhedron({2, -1, 1}, {3, 3, 3}));
             two.push_back(boxPolyhedron({3, -1, 1}, {4, 3, 3}));
             return two;
         },
         100 - 8},
        {"faces tilted 1e-7 rad", wall,
         [] {
             return one(rotatedBox({3, 1, 2}, 2, 4, 2, 1e-7 * 180 / M_PI));
         },
         100 - 8},
        {"zero-area face in the opening", wall,
         [] {
             // A prism whose profile repeats a corner: the side face there has no area.
             return one(prism({{2, -1, 1}, {4, -1, 1}, {4, -1, 1}, {4, 3, 1}, {2, 3, 1}}, 2));
         },
         100 - 8},
        // The two extrusions along -z have their faces pointing inwards: cut as they stand,
        // their sides would be classified the wrong way round and the result refused.
        {"element extruded along -z",
         [] {
             return Extrusion({{0, 0, 5}, {10, 0, 5}, {10, 2, 5}, {0, 2, 5}}, {0, 0, -5})
                 .toPolyhedron();
         },
         [] {
             return one(boxPolyhedron({2, -1, 1}, {4, 3, 3}));
         },
         100 - 8},
        {"opening extruded along -z", wall,
         [] {
             return one(Extrusion({{2, -1, 3}, {4, -1, 3}, {4, 3, 3}, {2, 3, 3}}, {0, 0, -2})
                            .toPolyhedron());
         },
         100 - 8},
    };
}

class BooleanSubtractionTest : public ::testing::TestWithParam<SubtractionCase>
{};

TEST_P(BooleanSubtractionTest, ClosedWithTheAnalyticVolumeOrFailure)
{
    const SubtractionCase &c = GetParam();
    const auto element = c.element();
    std::unique_ptr<Polyhedron> result = element->clone();
    for (const auto &opening : c.openings()) {
        BooleanContext context;
        result = context.subtract(*result, *opening);
        if (!result) {
            ADD_FAILURE() << "reported failure";
            return;
        }
    }
    EXPECT_TRUE(result->isClosed());
    EXPECT_NEAR(result->signedVolume(), c.volume, 1e-9 * std::max(1.0, c.volume));
    // Operands are only read.
    EXPECT_NEAR(element->signedVolume(), c.element()->signedVolume(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Rows, BooleanSubtractionTest, ::testing::ValuesIn(cases()),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace

namespace {

// A through opening leaves the wall's pierced faces with a hole each and four reveal faces.
TEST(BooleanSubtractionStructureTest, PiercedFacesGetAHoleAndTheOpeningLinesIt)
{
    const auto wall = boxPolyhedron({0, 0, 0}, {10, 2, 5});
    const auto opening = boxPolyhedron({2, -1, 1}, {4, 3, 3});
    BooleanContext context;
    const auto result = context.subtract(*wall, *opening);
    ASSERT_NE(result, nullptr);
    size_t withHoles = 0;
    for (const auto &face : result->faces())
        withHoles += face->loops.size() == 2;
    EXPECT_EQ(result->faces().size(), 10u);
    EXPECT_EQ(withHoles, 2u);
    // Two runs over the same operands give the same faces in the same order.
    BooleanContext again;
    const auto second = again.subtract(*wall, *opening);
    ASSERT_EQ(second->faces().size(), result->faces().size());
    for (size_t i = 0; i < result->faces().size(); ++i)
        EXPECT_EQ(second->faces()[i]->plane.normal, result->faces()[i]->plane.normal);
}

// Geometry library bodies are released with Free.
struct FreeBody
{
    void operator()(const vmk::CGeometry *body) const { body->Free(); }
};
using LibraryBody = std::unique_ptr<vmk::CPolyhedronBody, FreeBody>;

struct Prism
{
    std::vector<vmk::CVec2> profile; // counter-clockwise
    double bottom, height;

    std::unique_ptr<Polyhedron> kernel() const
    {
        std::vector<Vector3> corners;
        for (const vmk::CVec2 &p : profile)
            corners.push_back({p.x, p.y, bottom});
        return Extrusion(corners, {0, 0, height}).toPolyhedron();
    }
    LibraryBody library() const
    {
        return LibraryBody(vmk::BuildPrism({profile},
                                           {vmk::CMatrix4::Translation({0, 0, bottom}),
                                            vmk::CMatrix4::Translation({0, 0, bottom + height})},
                                           false));
    }
};

// Boxes on a 1 mm grid, the opening turned about z by one of a few angles.
Prism randomBox(std::mt19937 &random, bool rotated)
{
    std::uniform_int_distribution<int> coordinate(0, 8), size(1, 5), angle(0, 3);
    const double x = coordinate(random), y = coordinate(random), z = coordinate(random);
    const double sx = size(random), sy = size(random), sz = size(random);
    const double a = rotated ? angle(random) * M_PI / 6.0 : 0.0;
    const double c = std::cos(a), s = std::sin(a);
    Prism prism{{}, z, sz};
    for (const auto &[u, v] : {std::pair{0.0, 0.0}, {sx, 0.0}, {sx, sy}, {0.0, sy}})
        prism.profile.push_back({x + c * u - s * v, y + s * u + c * v});
    return prism;
}

TEST(BooleanSubtractionSweepTest, ClosedResultsMatchTheGeometryLibrary)
{
    std::mt19937 random(20261213);
    int compared = 0, failed = 0;
    for (int i = 0; i < 400; ++i) {
        const Prism element = randomBox(random, false);
        const Prism opening = randomBox(random, i % 2 == 1);
        BooleanContext context;
        const auto result = context.subtract(*element.kernel(), *opening.kernel());
        if (!result) {
            ++failed;
            continue;
        }
        ASSERT_TRUE(result->isClosed()) << "pair " << i;
        const LibraryBody expected(
            vmk::CBooleanOperate().Subtract(element.library().get(), opening.library().get()));
        if (!expected)
            continue;
        EXPECT_NEAR(result->signedVolume(), expected->Volume(), 1e-6) << "pair " << i;
        ++compared;
    }
    RecordProperty("compared", compared);
    RecordProperty("failed", failed);
    EXPECT_GT(compared, 300) << failed << " subtractions failed";
}

// A 2 x 4 x 4 box turned 135 degrees about its corner, which rests on the element's face at
// y = 5: the kernel cannot trace the pieces of the cut faces, the geometry library can. The part
// inside is a right triangle of area 2, 2 high.
TEST(BooleanSubtractionFallbackTest, GeometryLibraryCutsWhereTheKernelFails)
{
    const auto element = [] { return boxPolyhedron({1, 0, 1}, {6, 5, 3}); };
    const auto opening = [] {
        const double a = 3 * M_PI / 4, c = std::cos(a), s = std::sin(a);
        std::vector<Vector3> profile;
        for (const auto &[u, v] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 4.0}, {0.0, 4.0}})
            profile.push_back({3 + c * u - s * v, 5 + s * u + c * v, 1});
        return prism(profile, 4);
    };
    constexpr double kVolume = 5.0 * 5 * 2 - 2.0 * 2;

    BooleanContext context;
    ASSERT_EQ(context.subtract(*element(), *opening()), nullptr)
        << "the fixture must be a pair the kernel fails on";
    const auto result = subtractWithFallback(context, *element(), *opening());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isClosed());
    EXPECT_NEAR(result->signedVolume(), kVolume, 1e-9);

    // The interpreter's loop counts no failed cut and keeps the library's result.
    PolyhedronList elements, cutters;
    elements.push_back(element());
    cutters.push_back(opening());
    EXPECT_EQ(subtractPolyhedra(elements, cutters), 0);
    EXPECT_NEAR(elements.front()->signedVolume(), kVolume, 1e-9);
}

} // namespace
