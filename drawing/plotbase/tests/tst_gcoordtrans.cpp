#include <GCoordTrans.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(GCoordTrans, MapsWorldYUpToDeviceYDown)
{
    GCoordTrans trans;
    ASSERT_TRUE(trans.setCoordTransParam({100, 50}, {10, 20}, 2.0));
    EXPECT_EQ(trans.WCTODC_X(15), 110);
    EXPECT_EQ(trans.WCTODC_Y(25), 40);
    EXPECT_DOUBLE_EQ(trans.DCTOWC_X(110), 15);
    EXPECT_DOUBLE_EQ(trans.DCTOWC_Y(40), 25);
    vmk::CBox2 box;
    box.min = {10, 20};
    box.max = {12, 30};
    const vmk::TBox2<int> d = trans.WCTODC(box);
    EXPECT_EQ(d.min, vmk::TVec2<int>(100, 30));
    EXPECT_EQ(d.max, vmk::TVec2<int>(104, 50));
}

TEST(GCoordTrans, RefusesZoomsThatAreNotPositiveAndFinite)
{
    GCoordTrans trans;
    int changes = 0;
    trans.addChangeListener([&] { ++changes; });
    for (double zoom : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(trans.setCoordTransParam({0, 0}, {0, 0}, zoom)) << zoom;
        EXPECT_FALSE(trans.setScale(zoom)) << zoom;
    }
    EXPECT_TRUE(trans.setScale(1e300));
    EXPECT_FALSE(trans.setScale(1e300)); // the product would overflow
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(std::isfinite(trans.zoomFactor()));
}

TEST(GCoordTrans, HugeAndNonFiniteCoordinatesSaturate)
{
    GCoordTrans trans;
    EXPECT_EQ(trans.WCTODC_X(1e300), GCoordTrans::DeviceLimit);
    EXPECT_EQ(trans.WCTODC_Y(1e300), -GCoordTrans::DeviceLimit);
    EXPECT_EQ(trans.WCTODC_X(-std::numeric_limits<double>::infinity()), -GCoordTrans::DeviceLimit);
    EXPECT_EQ(trans.WCTODC_X(std::nan("")), 0);
}
