/*
 * Pins down how numbers become Chinese numerals and currency amounts, and how Chinese text becomes
 * pinyin initials. Two parameterized suites share one value-and-text case type and run it through
 * chineseNumber and chineseCurrency. Plain tests cover the small-number and pinyin functions,
 * where an empty result stands for input outside the supported range.
 */
#include "PrintQt.h"
#include "XKQChinese.h"

#include <gtest/gtest.h>

struct ChineseCase
{
    double value;
    const char *expected;
};

class ChineseNumber : public testing::TestWithParam<ChineseCase>
{};

TEST_P(ChineseNumber, Numeral)
{
    EXPECT_EQ(chineseNumber(GetParam().value), QString::fromUtf8(GetParam().expected));
}

// A run of zeros inside a number is read as one 零, so 10001 gives 一万零一, and 10 to 19 drop the
// leading 一. Negative zero loses its sign, and 1e20 comes back as ordinary number text.
INSTANTIATE_TEST_SUITE_P(
    Table, ChineseNumber,
    testing::Values(ChineseCase{0, "零"}, ChineseCase{10, "十"}, ChineseCase{15, "十五"},
                    ChineseCase{101, "一百零一"}, ChineseCase{110, "一百一十"},
                    ChineseCase{1010, "一千零一十"}, ChineseCase{10001, "一万零一"},
                    ChineseCase{100000, "十万"}, ChineseCase{100000001, "一亿零一"},
                    ChineseCase{20.5, "二十点五"}, ChineseCase{0.5, "零点五"},
                    ChineseCase{-3, "负三"}, ChineseCase{-0.0, "零"}, ChineseCase{1e20, "1e+20"}));

class ChineseCurrency : public testing::TestWithParam<ChineseCase>
{};

TEST_P(ChineseCurrency, UpperCaseAmount)
{
    EXPECT_EQ(chineseCurrency(GetParam().value), QString::fromUtf8(GetParam().expected));
}

// 整 closes amounts without a fraction. Below one yuan the yuan part is dropped: 0.5 is just 伍角,
// while 0.05 keeps a 零 for the missing 角. 1e16 is too large and gives an empty text.
INSTANTIATE_TEST_SUITE_P(Table, ChineseCurrency,
                         testing::Values(ChineseCase{0, "零元整"}, ChineseCase{10, "壹拾元整"},
                                         ChineseCase{100.5, "壹佰元伍角"},
                                         ChineseCase{1001.01, "壹仟零壹元零壹分"},
                                         ChineseCase{10000, "壹万元整"},
                                         ChineseCase{100000001, "壹亿零壹元整"},
                                         ChineseCase{100010000, "壹亿零壹万元整"},
                                         ChineseCase{0.5, "伍角"}, ChineseCase{0.05, "零伍分"},
                                         ChineseCase{-2.5, "负贰元伍角"}, ChineseCase{1e16, ""}));

TEST(ChineseSmallNumber, OneToNinetyNineOnly)
{
    EXPECT_EQ(chineseSmallNumber(10), QString::fromUtf8("十"));
    EXPECT_EQ(chineseSmallNumber(11), QString::fromUtf8("十一"));
    EXPECT_EQ(chineseSmallNumber(23), QString::fromUtf8("二十三"));
    EXPECT_EQ(chineseSmallNumber(5), QString::fromUtf8("五"));
    EXPECT_EQ(chineseSmallNumber(0), "");
    EXPECT_EQ(chineseSmallNumber(100), "");
}

TEST(PinyinInitials, KeepsAsciiAndDropsWhatHasNoInitial)
{
    // 中 (level 1), 国 (level 1), 鑫 (level 2), full-width comma
    EXPECT_EQ(pinyinInitials(QString::fromUtf8("a中1国，鑫b")), "aZ1Gb");
    EXPECT_EQ(pinyinInitials(QString::fromUtf8("啊")), "A"); // the first level-1 code
    // GBK-only characters (丂 is 81 40, 丌 is D8 A2 in level 2) take both their bytes along
    EXPECT_EQ(pinyinInitials(QString::fromUtf8("丂中丌x")), "Zx");
    EXPECT_EQ(pinyinInitialOfCode(1601), "A");
    // Level 1 ends at 5589, so its neighbour 5590 has no initial, just as 1600 lies before the
    // first code.
    EXPECT_EQ(pinyinInitialOfCode(5589), "Z");
    EXPECT_EQ(pinyinInitialOfCode(5590), "");
    EXPECT_EQ(pinyinInitialOfCode(1600), "");
}
