/*
 * Checks 2D arcs built from two ends with a radius and type, from three points and from a bulge,
 * along with the rotation of a point. The valid arcs are measured for their ends and sweep, and
 * their type or bulge is read back, so building and classifying must agree.
 */
#include <curves/ArcConstruction.h>
#include <curves/GCurve2dBuilder.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace vmk;

// Each arc type puts the arc on its own side of the chord and with its own sweep.
TEST(GCurve2dBuilder, ArcsFromEndsKeepTheirType)
{
    const vmk::CVec2 start{0, 0}, end{2, 0};
    struct Case
    {
        int type;
        double sweep;
        double midY;
    };
    const double quarter = M_PI / 2;
    // Half the chord over the radius is 1/sqrt(2), half an angle of 90 degrees, so the short arcs
    // sweep a quarter turn and the long ones three quarters. An anticlockwise arc from (0, 0) to
    // (2, 0) runs below the chord: type 1 has its middle at y = 1 - sqrt(2), about -0.41.
    const Case cases[] = {
        {1, quarter, -1}, {2, -quarter, 1}, {3, 3 * quarter, -1}, {4, -3 * quarter, 1}};
    for (const Case &c : cases) {
        const auto arc = GCurve2dBuilder::CreateCurve(start, end, std::sqrt(2.0), c.type);
        ASSERT_TRUE(arc) << c.type;
        EXPECT_NEAR(arc->Sweep(), c.sweep, 1e-12) << c.type;
        EXPECT_NEAR(arc->StartPoint().DistanceTo(start), 0, 1e-12);
        EXPECT_NEAR(arc->EndPoint().DistanceTo(end), 0, 1e-12);
        const vmk::CVec2 mid = arc->GetPoint((arc->StartParam() + arc->EndParam()) / 2);
        // Only the sign of midY counts; the product is positive when both lie on the same side.
        EXPECT_GT(mid.y * c.midY, 0) << "type " << c.type << " bulges to the wrong side";
        EXPECT_EQ(ArcTypeOf(*arc), c.type);
    }
}

TEST(GCurve2dBuilder, RefusesWhatMakesNoArc)
{
    EXPECT_FALSE(GCurve2dBuilder::CreateCurve({0, 0}, {1, 0}, 1, 0));
    EXPECT_FALSE(GCurve2dBuilder::CreateCurve({0, 0}, {1, 0}, 1, 5));
    EXPECT_FALSE(GCurve2dBuilder::CreateCurve({0, 0}, {0, 0}, 1, 1));
    EXPECT_FALSE(GCurve2dBuilder::CreateCurve({0, 0}, {1, 0}, std::nan(""), 1));
    // Neighbouring doubles near 1e307 lie about 1e291 apart, so a chord of length 1 is lost in
    // rounding.
    EXPECT_FALSE(GCurve2dBuilder::CreateCurve({0, 0}, {1, 0}, 1e307, 3))
        << "it would miss its ends";
    EXPECT_TRUE(GCurve2dBuilder::CreateCurve({0, 0}, {1, 0}, 1e4, 1));
    EXPECT_FALSE(GCurve2dBuilder::CreateCurve({0, 0}, {2, 0}, {1, 0})) << "through a point between";
    EXPECT_FALSE(GCurve2dBuilder::CreateCurve({0, 0}, {0, 0}, {0, 0}));
    // A radius below half the chord becomes the half circle.
    const auto arc = GCurve2dBuilder::CreateCurve({0, 0}, {2, 0}, 0.1, 1);
    ASSERT_TRUE(arc);
    EXPECT_DOUBLE_EQ(arc->Radius(), 1.0);
}

// The bulge form gives back the arc of the same sweep and the same type.
TEST(ArcConstruction, ArcsFromBulgeMatchTheirBulge)
{
    for (const double bulge : {0.25, 1.0, 2.5, -0.25, -1.0, -2.5}) {
        const auto arc = ArcFromBulge({1, 1}, {4, 5}, bulge);
        ASSERT_TRUE(arc) << bulge;
        EXPECT_NEAR(ArcBulge(*arc), bulge, 1e-9);
        EXPECT_NEAR(arc->StartPoint().DistanceTo({1, 1}), 0, 1e-12);
        EXPECT_NEAR(arc->EndPoint().DistanceTo({4, 5}), 0, 1e-12);
    }
    EXPECT_FALSE(ArcFromBulge({0, 0}, {1, 0}, 0.0));
    EXPECT_FALSE(ArcFromBulge({0, 0}, {1, 0}, std::nan("")));
}

TEST(ArcConstruction, RotatePointTurnsAnticlockwise)
{
    // The offset (1, 0) from the centre (1, 1) turns into (0, 1), which gives (1, 2).
    const CVec2 p = RotatePoint({2, 1}, {1, 1}, M_PI / 2);
    EXPECT_NEAR(p.x, 1, 1e-15);
    EXPECT_NEAR(p.y, 2, 1e-15);
}
