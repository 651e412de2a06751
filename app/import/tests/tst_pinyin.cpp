// Pinyin initials of names, the syllable table and the four options.
#include "DLXPinyin.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

namespace {

struct NameCase
{
    const char *name; // UTF-8
    const char *initials;
};

using CodeCase = std::pair<unsigned, const char *>;

template<std::size_t N>
void expectInitials(const NameCase (&cases)[N])
{
    for (const NameCase &c : cases)
        EXPECT_EQ(toPinyin(defaultPinyinOptions(), QString::fromUtf8(c.name)),
                  QLatin1String(c.initials))
            << c.name;
}

template<std::size_t N>
void expectSyllables(const CodeCase (&cases)[N])
{
    for (const CodeCase &c : cases)
        EXPECT_EQ(pinyinSyllable(c.first), c.second) << c.first;
}

PinyinOptions options(bool initialsOnly, bool upperFirst, bool upperRest, bool slash)
{
    PinyinOptions o;
    o.initialsOnly = initialsOnly;
    o.upperFirst = upperFirst;
    o.upperRest = upperRest;
    o.slashAfterEach = slash;
    return o;
}

} // namespace

TEST(Pinyin, NamesGiveTheInitialsOfTheirSyllables)
{
    const NameCase cases[] = {
        {"", ""},
        {"1号楼", "1HL"},
        {"一层", "YC"},
        {"A座办公楼", "AZBGL"},
        {"b2", "b2"},                  // Latin letters keep their case
        {"3#楼 (East)", "3#L (East)"}, // ASCII is copied byte for byte
        {"，", "?"},                   // full-width punctuation has no syllable
        {"绿地女子公寓", "LDNZGY"},    // ü is U
        // second-level characters, ordered by radical in the character set
        {"溧阳", "LY"},
        {"闵行", "MX"},
        {"亳州", "BZ"},
        {"鄞州", "YZ"},
        {"嵊州", "SZ"},
        {"婺源", "WY"},
        {"漯河", "LH"},
        {"濮阳", "PY"},
        {"亍兀丐齄", "CWGZ"},
        {"逼", "B"}, // a first-level code the older tables missed
    };
    expectInitials(cases);
}

TEST(Pinyin, FirstLevelCharactersTakeTheReadingOfTheirRun)
{
    // First-level characters are ordered by reading: a character with a second reading has the
    // one it is placed by, not its most common one.
    const NameCase names[] = {
        {"长", "C"},       // CHANG, not ZHANG
        {"大厦", "DX"},    // XIA, not SHA
        {"曾家", "ZJ"},    // ZENG, not CENG
        {"辗转", "ZZ"},    // ZHAN, not NIAN
        {"畜牧场", "XMC"}, // XU, not CHU
    };
    expectInitials(names);
    EXPECT_EQ(toPinyin(options(false, true, true, false), QString::fromUtf8("长")),
              QStringLiteral("CHANG"));

    const CodeCase codes[] = {
        // both ends of a few runs and their neighbours
        {1602, "A"},
        {1603, "AI"},
        {1615, "AI"},
        {1616, "AN"},
        {1821, "BO"},
        {1822, "BU"},
        {1823, "BU"},
        {1832, "BU"},
        {1833, "CA"},
        {2379, "FENG"},
        {2380, "FO"},
        {2381, "FOU"},
        {1903, "CHANG"},
        {1904, "CHANG"},
        {4734, "XIA"},
        {4735, "XIA"},
        {5287, "ZENG"},
        {5288, "ZENG"},
        {5574, "ZUAN"},
        {5575, "ZUAN"},
        {5576, "ZUI"},
        // runs of one or two characters, and a run's first or last character
        {2053, "COU"},
        {2101, "DAI"},
        {2433, "GA"},
        {2434, "GA"},
        {4808, "XIE"},
    };
    expectSyllables(codes);
}

TEST(Pinyin, CharactersOutsideTheChineseRowsAreUnknown)
{
    // A GBK character that GB2312 lacks is one unknown character, not a stray byte.
    EXPECT_EQ(toPinyin(defaultPinyinOptions(), QString::fromUtf8("丂楼")), QStringLiteral("?L"));
    // Characters that GBK cannot hold at all.
    EXPECT_EQ(toPinyin(defaultPinyinOptions(), QString::fromUtf8("가1")), QStringLiteral("?1"));
    EXPECT_EQ(toPinyin(defaultPinyinOptions(), QString::fromUtf8("ü")), QStringLiteral("?"));
}

TEST(Pinyin, TheFourOptionsShapeEachSyllable)
{
    struct OptionCase
    {
        PinyinOptions options;
        const char *text;
        const char *result;
    };
    const OptionCase cases[] = {
        {options(false, true, false, false), "层", "Ceng"},
        {options(false, true, true, false), "绿层", "LUCENG"},
        {options(false, false, false, false), "楼层", "louceng"},
        {options(true, false, true, false), "1号楼", "1hl"},
        {options(true, true, true, true), "1号", "1/H/"},
        {options(false, true, false, true), "A女", "A/Nu/"},
        // the unknown mark keeps its form whatever the case options say
        {options(false, false, false, true), "，", "?/"},
    };
    for (const OptionCase &c : cases)
        EXPECT_EQ(toPinyin(c.options, QString::fromUtf8(c.text)), QLatin1String(c.result))
            << c.text;
}

TEST(Pinyin, ALongNameIsConvertedWhole)
{
    // 300 characters: far beyond the 129 units a fixed conversion buffer held.
    const QString name = QString::fromUtf8("号楼层").repeated(100);
    const QString initials = toPinyin(defaultPinyinOptions(), name);
    EXPECT_EQ(initials, QStringLiteral("HLC").repeated(100));
}

TEST(Pinyin, TheSyllableTableCoversBothLevelsOfTheCharacterSet)
{
    const CodeCase cases[] = {
        {1601, "A"},
        {1602, "A"},
        {1603, "AI"},
        {1637, "BA"},
        {2637, "HAO"},
        {3405, "LOU"},
        {5027, "YI"},
        {1867, "CENG"},
        {1738, "BI"},
        {5589, "ZUO"},
        {5601, "CHU"},
        {5603, "WU"},
        {5604, "GAI"},
        {8794, "ZHA"},
        // no Chinese character: symbols, letters, codes past a row's end, past the last row
        {312, "?"},
        {825, "?"},
        {5590, "?"},
        {1695, "?"},
        {8801, "?"},
        {0, "?"},
    };
    expectSyllables(cases);

    // Every character of both levels has its reading; the last row of level 1 ends at cell 89.
    for (unsigned row = 16; row <= 87; ++row) {
        for (unsigned cell = 1; cell <= 94; ++cell) {
            if (row != 55 || cell <= 89) {
                EXPECT_NE(pinyinSyllable(row * 100 + cell), "?") << row * 100 + cell;
            }
        }
    }
}
