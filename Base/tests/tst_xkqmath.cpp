#include "PrintQt.h"
#include "XKQMath.h"

#include <QDateTime>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

TEST(RoundHalfEven, HalvesGoToEvenNeighbour)
{
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.4999), 2);
    EXPECT_EQ(roundHalfEven(-3.5), -4);
}

// Past the 64-bit range a plain conversion would be undefined: the range's ends stand in for
// everything beyond them, and NaN gives 0.
TEST(RoundHalfEven, ValuesBeyondTheRangeSaturate)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const qint64 top = std::numeric_limits<qint64>::max();
    const qint64 bottom = std::numeric_limits<qint64>::min();
    const double twoTo63 = 9223372036854775808.0;
    const struct
    {
        double value;
        qint64 rounded, truncated;
    } cases[] = {
        {1e300, top, top},
        {-1e300, bottom, bottom},
        {infinity, top, top},
        {-infinity, bottom, bottom},
        {std::nan(""), 0, 0},
        {twoTo63, top, top},
        {-twoTo63, bottom, bottom},                                     // exactly the lowest value
        {twoTo63 - 1024, 9223372036854774784LL, 9223372036854774784LL}, // the largest below 2^63
        {-7.5, -8, -7},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(truncToInt64(c.value), c.truncated) << c.value;
    }
}

struct RoundCase
{
    double value;
    int digits;
    double expected;
};

void PrintTo(const RoundCase &c, std::ostream *os)
{
    *os << std::setprecision(17) << c.value << " to " << c.digits << " digits";
}

class RoundTo : public testing::TestWithParam<RoundCase>
{};

// Exact: the result is the double nearest to the rounded decimal, not one within a few units.
TEST_P(RoundTo, HalvesAwayFromZero)
{
    const RoundCase &c = GetParam();
    EXPECT_EQ(roundTo(c.value, c.digits), c.expected)
        << std::setprecision(17) << c.value << " to " << c.digits << " digits";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundTo,
    testing::Values(RoundCase{2.675, 2, 2.68}, RoundCase{-2.675, 2, -2.68},
                    RoundCase{1.005, 2, 1.01}, RoundCase{2.5, 0, 3.0}, RoundCase{-2.5, 0, -3.0},
                    RoundCase{1.2344, 3, 1.234}, RoundCase{0.0, 2, 0.0}, RoundCase{-0.004, 2, 0.0},
                    RoundCase{0.005, 2, 0.01}, RoundCase{9.995, 2, 10.0}, RoundCase{1e-300, 8, 0.0},
                    // arithmetic noise in the last bits still counts as the half
                    RoundCase{1.15 * 3, 1, 3.5}, RoundCase{4.35 * 100, 0, 435.0},
                    // large values stay put: no move in units of the last place passes the half
                    RoundCase{1e11, 2, 1e11}, RoundCase{1e12, 2, 1e12}, RoundCase{1e13, 0, 1e13},
                    RoundCase{-1e13, 0, -1e13},
                    RoundCase{4503599627370497.0, 0, 4503599627370497.0},
                    // decimals past 15 significant digits are read from the exact value
                    RoundCase{12345678901234.567, 2, 12345678901234.57},
                    RoundCase{1234567890123.125, 2, 1234567890123.13},
                    RoundCase{123.456, -1, 123.456}, RoundCase{1e19, 2, 1e19},
                    // above eight digits the value is rounded through its text form
                    RoundCase{0.1234567891234, 10, 0.1234567891}, RoundCase{1e-13, 10, 0.0}));

TEST(RoundTo, LeavesNotANumberAlone)
{
    EXPECT_TRUE(std::isnan(roundTo(std::nan(""), 2)));
}

TEST(Tolerance, CompareAndZero)
{
    EXPECT_EQ(compareValue(1.0, 1.0 + 1e-10, 1e-9), 0);
    EXPECT_EQ(compareValue(1.0, 2.0, 1e-9), -1);
    EXPECT_EQ(compareValue(2.0, 1.0, 1e-9), 1);
    EXPECT_TRUE(isZero(1e-17));
    EXPECT_FALSE(isZero(1e-15));
    EXPECT_TRUE(isZero(0.01, 0.01));
    EXPECT_TRUE(sameSingle(1.0f, 1.000001f));
    // The float difference is held against the double 1e-5: 1e-5f lies just below it.
    EXPECT_TRUE(sameSingle(1e-5f, 0.0f));
    EXPECT_FALSE(sameSingle(2e-5f, 0.0f));
    EXPECT_DOUBLE_EQ(fracPart(-2.25), -0.25);
    EXPECT_EQ(truncToInt64(-2.9), -2);
    EXPECT_DOUBLE_EQ(radToDeg(degToRad(90.0)), 90.0);
    EXPECT_DOUBLE_EQ(logBase(8.0, 2.0), 3.0);
}

TEST(Time64, SecondsSinceTheEpoch)
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 now = time64();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentSecsSinceEpoch());
}

TEST(Random, StaysInRangeAndDoesNotRepeatOneValue)
{
    QSet<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = randomRange(10, 5);
        EXPECT_GE(value, 5);
        EXPECT_LT(value, 10);
        const int n = randomInt(3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
        seen.insert(value);
        const double f = randomFraction();
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
    }
    // one generator seeded once: quick successive calls are not all the same
    EXPECT_GT(seen.size(), 1);
    EXPECT_EQ(randomRange(4, 4), 4);
    EXPECT_EQ(randomInt(0), 0);
    EXPECT_EQ(randomInt(-5), 0);
}

struct ZeroCountCase
{
    const char *text;
    int trailing;
    int leading;
    int decimal;
    int leadingDecimal;
};

class ZeroCounts : public testing::TestWithParam<ZeroCountCase>
{};

TEST_P(ZeroCounts, CountLiterally)
{
    const ZeroCountCase &c = GetParam();
    EXPECT_EQ(trailingZeroCount(c.text), c.trailing);
    EXPECT_EQ(leadingZeroCount(c.text), c.leading);
    EXPECT_EQ(decimalZeroCount(c.text), c.decimal);
    EXPECT_EQ(leadingDecimalZeroCount(c.text), c.leadingDecimal);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZeroCounts,
    testing::Values(ZeroCountCase{"", 0, 0, 0, 0}, ZeroCountCase{"1.500", 2, 0, 2, 0},
                    ZeroCountCase{"1.000", 4, 0, 3, 2}, ZeroCountCase{"0.0102", 0, 1, 2, 1},
                    ZeroCountCase{"100", 2, 0, 2, 0}, ZeroCountCase{"1.0", 2, 0, 1, 0}));

TEST(PadDecimalZeros, TakesCountFromReferenceUnlessItEndsInZero)
{
    EXPECT_EQ(padDecimalZeros("", "1.5", 5), "1.500");
    EXPECT_EQ(padDecimalZeros("0.00", "1.5", 5), "1.500");
    EXPECT_EQ(padDecimalZeros("1.05", "1.5", 5), "1.5"); // one decimal zero in the reference
    EXPECT_EQ(padDecimalZeros("", "1.5", 2), "1.5");
}
