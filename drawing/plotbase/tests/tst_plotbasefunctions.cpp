#include <PlotbaseFunctions.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace plotbase;

TEST(PlotbaseFunctions, RoundsHalvesAwayFromZero)
{
    const std::pair<double, int> cases[] = {{0.5, 1}, {-0.5, -1}, {0.49, 0}, {2.5, 3}, {-2.5, -3}};
    for (const auto &[x, expected] : cases)
        EXPECT_EQ(plotbase::round(x), expected) << x;
}

TEST(PlotbaseFunctions, ArcTypeFromBulge)
{
    const std::pair<double, int> cases[] = {{1.0, 1},  {1.0000001, 3}, {0.0, 1},
                                            {-1.0, 2}, {-1.5, 4},      {std::nan(""), 4}};
    for (const auto &[bulge, expected] : cases)
        EXPECT_EQ(getArcType(bulge), expected) << bulge;
    EXPECT_TRUE(isClockwise(2));
    EXPECT_TRUE(isClockwise(4));
    EXPECT_FALSE(isClockwise(3));
}

TEST(PlotbaseFunctions, CommonBoxNormalisesCorners)
{
    const vmk::CBox2 box = commonBox2d(5, 1, 2, 7);
    EXPECT_EQ(box.min, vmk::CVec2(2, 1));
    EXPECT_EQ(box.max, vmk::CVec2(5, 7));
}

TEST(PlotbaseFunctions, IntegerTexts)
{
    EXPECT_TRUE(isInteger(""));
    EXPECT_TRUE(isInteger(" 12"));
    EXPECT_FALSE(isInteger("12 "));
    EXPECT_FALSE(isInteger("99999999999999999999"));
    EXPECT_EQ(strToInt("12abc"), 12);
    EXPECT_EQ(strToInt("abc"), 0);
    EXPECT_EQ(strToInt("  -7"), -7);
    EXPECT_EQ(strToInt("99999999999"), INT_MAX);
    EXPECT_EQ(intToStr(-42), "-42");
}

TEST(PlotbaseFunctions, TextComparisonAndTrimming)
{
    EXPECT_EQ(trim("\t a b "), "\t a b");
    EXPECT_TRUE(sameText("Layer", "LAYER"));
    EXPECT_FALSE(sameText(QString::fromUtf8("Ä"), QString::fromUtf8("ä")));
    EXPECT_EQ(upperCase(QString::fromUtf8("abc图")), QString::fromUtf8("ABC图"));
    EXPECT_EQ(indexOfStringArray("b", {"A", "B"}, 2), 1);
    EXPECT_EQ(indexOfStringArray("b", {"A", "B"}, 0), -1);
    EXPECT_EQ(indexOfStringArray("b", {"A", "B"}, 5), 1);
}
