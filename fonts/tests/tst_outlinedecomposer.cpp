// The outline walk on hand-made FreeType outlines: conic-only contours and cubic (CFF) pieces.
#include "../OutlineDecomposer.h"

#include <curves/CCoedgeList.h>
#include <curves/CNurbsCurve2d.h>
#include <objects/GeometryType.h>

#include <ft2build.h>
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vmk;

namespace {

struct Contour
{
    std::vector<FT_Vector> points;
    std::vector<char> tags;
};

std::vector<CCoedgeList *> decompose(Contour contour)
{
    FT_Outline outline = {};
    short end = short(contour.points.size() - 1);
    outline.n_contours = 1;
    outline.n_points = short(contour.points.size());
    outline.points = contour.points.data();
    outline.tags = contour.tags.data();
    outline.contours = &end;
    std::vector<CCoedgeList *> loops;
    EXPECT_TRUE(OutlineDecomposer::decompose(outline, loops));
    return loops;
}

} // namespace

// Every pair of neighbouring points gives its piece, a repeated point a line of no length.
TEST(OutlineDecomposer, RepeatedPointsKeepTheirPiece)
{
    const char on = FT_CURVE_TAG_ON;
    auto loops =
        decompose({{{0, 0}, {0, 100}, {100, 100}, {100, 100}, {100, 0}}, {on, on, on, on, on}});
    ASSERT_EQ(loops.size(), 1u);
    CCoedgeList &loop = *loops[0];
    ASSERT_EQ(loop.CoedgeCount(), 5);
    int empty = 0;
    for (int i = 0; i < 5; ++i)
        empty += loop.GetCurve(i)->StartPoint() == loop.GetCurve(i)->EndPoint();
    EXPECT_EQ(empty, 1);
    EXPECT_TRUE(loop.IsClosed(1e-9));
    EXPECT_GT(loop.Area(), 0);
    loop.Free();
}

TEST(OutlineDecomposer, OffCurvePointsOnlyGiveQuadraticsJoinedAtMidpoints)
{
    const char off = FT_CURVE_TAG_CONIC;
    auto loops = decompose({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {off, off, off, off}});
    ASSERT_EQ(loops.size(), 1u);
    CCoedgeList &loop = *loops[0];
    ASSERT_EQ(loop.CoedgeCount(), 4);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(loop.GetCurve(i)->Type(), kNurbsCurve2dType);
        const CVec2 start = loop.GetCurve(i)->StartPoint();
        // Every joint is the middle of a side of the control square.
        EXPECT_TRUE(start.x == 50 || start.y == 50) << start.x << "," << start.y;
    }
    EXPECT_TRUE(loop.IsClosed(1e-9));
    // The font's clockwise square comes out anticlockwise.
    EXPECT_GT(loop.Area(), 0);
    loop.Free();
}

TEST(OutlineDecomposer, CubicPiecesBecomeQuadraticsThatKeepTheArea)
{
    const char on = FT_CURVE_TAG_ON, cubic = FT_CURVE_TAG_CUBIC;
    auto loops = decompose({{{0, 0}, {0, 3000}, {3000, 3000}, {3000, 0}}, {on, cubic, cubic, on}});
    ASSERT_EQ(loops.size(), 1u);
    CCoedgeList &loop = *loops[0];
    EXPECT_GT(loop.CoedgeCount(), 2);
    EXPECT_TRUE(loop.IsClosed(1e-9));
    // The area under the cubic, from a fine polyline of the curve.
    double exact = 0;
    const int steps = 20000;
    double previousX = 0, previousY = 0;
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps, u = 1 - t;
        const double x = 3 * u * t * t * 3000 + t * t * t * 3000;
        const double y = 3 * u * u * t * 3000 + 3 * u * t * t * 3000;
        exact += (x - previousX) * (y + previousY) / 2;
        previousX = x, previousY = y;
    }
    EXPECT_NEAR(loop.Area() / exact, 1.0, 1e-4);
    loop.Free();
}
