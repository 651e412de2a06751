/*
 * Checks small helpers for rounding, arc types, boxes, number texts, caseless comparison,
 * formatting and near equality against known results. The tests share no state, so they run in any
 * order. Several walk a table of inputs and expected values, where a new edge case needs just one
 * more row.
 */
#include <NearlyEqual.h>
#include <PlotbaseFunctions.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace plotbase;

TEST(PlotbaseFunctions, RoundsHalvesAwayFromZero)
{
    const std::pair<double, int> cases[] = {{0.5, 1}, {-0.5, -1}, {0.49, 0}, {2.5, 3}, {-2.5, -3}};
    // The name is qualified because <cmath> may declare a global round too, which would make a
    // plain call ambiguous.
    for (const auto &[x, expected] : cases)
        EXPECT_EQ(plotbase::round(x), expected) << x;
}

TEST(PlotbaseFunctions, ArcTypeFromBulge)
{
    // 0 and 1 give type 1, just above 1 gives 3, -1 gives 2 and -1.5 gives 4. NaN compares false
    // with everything and is expected to end in 4 too.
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
    // The arguments are two opposite corners, (5, 1) and (2, 7), in no particular order.
    const vmk::CBox2 box = commonBox2d(5, 1, 2, 7);
    EXPECT_EQ(box.min, vmk::CVec2(2, 1));
    EXPECT_EQ(box.max, vmk::CVec2(5, 7));
}

TEST(PlotbaseFunctions, IntegerTexts)
{
    // Empty texts and leading spaces pass, a trailing space does not, and the value must fit 32
    // bits.
    EXPECT_TRUE(isInteger(""));
    EXPECT_TRUE(isInteger(" 12"));
    EXPECT_FALSE(isInteger("12 "));
    EXPECT_FALSE(isInteger("99999999999"));
    EXPECT_TRUE(isInteger("-2147483648"));
    EXPECT_FALSE(isInteger("2147483648"));
    // strToInt is laxer: it takes the leading number, gives 0 when there is none and stops at
    // INT_MAX.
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
    // The last argument limits the entries searched: 0 finds nothing, and 5 must not read past the
    // two there are.
    EXPECT_EQ(indexOfStringArray("b", {"A", "B"}, 0), -1);
    EXPECT_EQ(indexOfStringArray("b", {"A", "B"}, 5), 1);
}

TEST(PlotbaseFunctions, FormatsCheckedArguments)
{
    using plotbase::format;
    struct Case
    {
        QString got;
        QString expected;
    };
    // %hd keeps the low 16 bits, so 70000 becomes 70000 - 65536 = 4464. A width counts the sign
    // and the 0x prefix, and a precision pads digits with zeros before the width adds spaces. An
    // unknown letter such as %f stands for itself and takes no argument, so %d still gets the 1.
    const Case cases[] = {
        {format(QStringLiteral("%d walls on %s"), 12, QStringLiteral("墙层")), "12 walls on 墙层"},
        {format(QStringLiteral("[%5d|%-5d|%05d|%05d]"), 42, 42, 42, -42),
         "[   42|42   |00042|-0042]"},
        {format(QStringLiteral("%x %X %u"), 255, 255, -1), "ff FF 4294967295"},
        {format(QStringLiteral("%hd %hu"), 70000, -1), "4464 65535"},
        {format(QStringLiteral("%.3s|%6s|%-4c|"), QStringLiteral("abcdef"), QStringLiteral("ab"),
                QChar('z')),
         "abc|    ab|z   |"},
        {format(QStringLiteral("%c%C 100%%"), 0x58, 0x4E2D), "X中 100%"},
        {format(QStringLiteral("no directives")), "no directives"},
        {format(QStringLiteral("%#x|%#X|%#06x|%#d"), 255, 255, 255, 7), "0xff|0XFF|0x00ff|7"},
        {format(QStringLiteral("%.5d|%.3x|%8.4d|%.1d"), 42, 10, -7, 123), "00042|00a|   -0007|123"},
        {format(QStringLiteral("%f %y|%d"), 1), "f y|1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(PlotbaseFunctions, FormatRefusesWhatDoesNotFitAndCutsLongResults)
{
    using plotbase::format;
    // A refusal gives an empty text for the whole pattern, not the part that did fit.
    EXPECT_EQ(format(QStringLiteral("%d and %d"), 1), QString()) << "missing argument";
    EXPECT_EQ(format(QStringLiteral("%s"), 5), QString()) << "number for a text";
    EXPECT_EQ(format(QStringLiteral("%d"), QStringLiteral("5")), QString()) << "text for a number";
    EXPECT_EQ(format(QStringLiteral("50%")), QString()) << "pattern ends inside a directive";
    EXPECT_EQ(format(QStringLiteral("%s"), QString(300, 'a')), QString(255, 'a'));
    EXPECT_EQ(format(QStringLiteral("%999999999999d"), 1).size(), 255) << "huge widths are bounded";
}

// A tolerance of 0 means rounding relative to the first value, never less than 1e-12.
TEST(PlotbaseFunctions, NearlyEqualWithinTheToleranceOrRounding)
{
    struct Case
    {
        double a, b, tolerance;
        bool equal;
    };
    // For 1e6 the rounding allowance is 1e6 * 1e-12 = 1e-6, so 5e-7 passes and 2e-6 fails. NaN
    // equals nothing, even with a tolerance of 1.
    const Case cases[] = {
        {1.0, 1.0 + 1e-13, 0.0, true}, {0.0, 2e-12, 0.0, false},
        {0.0, 0.5e-12, 0.0, true},     {1e6, 1e6 + 5e-7, 0.0, true},
        {1e6, 1e6 + 2e-6, 0.0, false}, {-1e6, -1e6 - 5e-7, 0.0, true},
        {1.0, 1.0005, 1e-3, true},     {1.0, 1.002, 1e-3, false},
        {2e-12, 0.0, 0.0, false},      {std::nan(""), 1.0, 1.0, false},
        {1.0, 1.0, 0.0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isNearlyEqual(c.a, c.b, c.tolerance), c.equal)
            << c.a << " " << c.b << " " << c.tolerance;
}
