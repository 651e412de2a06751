/*
 * Turns numbers into Chinese numerals or invoice amounts, and Chinese text into pinyin initials.
 * Both number paths first print the value as decimal text and then work on its digits in groups of
 * four, since Chinese names a new unit every four places. Numerals are built from the units place
 * leftwards, amounts from the left, and each path has its own way of reducing a run of zeros to a
 * single "零". The initials come from the GBK bytes of the text, whose level-1 codes are looked up
 * in a sorted table.
 */
#include "XKQChinese.h"

#include "XKQConvert.h"
#include "XKQEncoding.h"

#include <cmath>
#include <iterator>

namespace {

const QString &numeralDigits()
{
    static const QString text = QStringLiteral("零一二三四五六七八九");
    return text;
}

const QString &currencyDigits()
{
    static const QString text = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    return text;
}

const QString &zeroWord()
{
    static const QString text = QStringLiteral("零");
    return text;
}

// The index must lie within the text and point at an ASCII digit; signs and the decimal point have
// to be removed or skipped by the callers.
int digitAt(const QString &digits, int index)
{
    return digits.at(index).unicode() - '0';
}

// One group of up to four digits read from the units place up. 'zeroBelow' tells that the
// digit just below was zero; it carries on into the next group.
QString numeralGroupText(const QString &digits, int end, int count, bool &zeroBelow)
{
    static const QString units[] = {QString(), QStringLiteral("十"), QStringLiteral("百"),
                                    QStringLiteral("千")};
    QString text;
    for (int k = 0; k < count; ++k) {
        // Reading upwards, a zero is written only above a non-zero digit and never for the units
        // place: "1001" gives "一", then "零一", skips the second zero and ends as "一千零一", while
        // "1000" gives "一千".
        const int d = digitAt(digits, end - 1 - k);
        if (d != 0)
            text.prepend(numeralDigits().at(d) + units[k]);
        else if (k > 0 && !zeroBelow)
            text.prepend(zeroWord());
        zeroBelow = d == 0;
    }
    return text;
}

QString numeralIntegerText(const QString &digits)
{
    static const QString groupUnits[] = {QString(), QStringLiteral("万"), QStringLiteral("亿"),
                                         QStringLiteral("兆")};
    QString result;
    bool zeroBelow = true;
    int group = 0;
    for (int end = digits.size(); end > 0; end -= 4, ++group) {
        // A group of four zeros gives an empty text and so loses its unit, but leaves one "零"
        // between its neighbours unless the result already starts with one: 100001000 becomes
        // "一亿零一千" and 100000001 becomes "一亿零一".
        const QString text = numeralGroupText(digits, end, std::min(end, 4), zeroBelow);
        if (!text.isEmpty())
            result.prepend(text + groupUnits[std::min<std::size_t>(group, 3)]);
        else if (!result.isEmpty() && !result.startsWith(zeroWord()))
            result.prepend(zeroWord());
    }
    return result;
}

// The digits from the left, each with its unit by the position counted from the right; the
// placeholder unit "币" of the units place is removed at the end.
QString currencyGroupText(const QString &digits, const QString &units, bool &pendingZero)
{
    // A zero only sets pendingZero, and the next non-zero digit writes the "零". A run of zeros
    // therefore gives one "零", and zeros at the end give none. The digits must not outnumber the
    // characters in units.
    QString text;
    for (int i = 0; i < digits.size(); ++i) {
        const int d = digitAt(digits, i);
        if (d == 0) {
            pendingZero = true;
            continue;
        }
        if (pendingZero)
            text += zeroWord();
        text += currencyDigits().at(d);
        text += units.at(digits.size() - 1 - i);
        pendingZero = false;
    }
    return text.remove(QStringLiteral("币"));
}

QString currencyDigitsText(const QString &text)
{
    static const QString groupUnits = QStringLiteral("元万亿兆");
    const int point = text.indexOf(QLatin1Char('.'));
    // Rounds up, so a short first group counts too: five integer digits give (5 + 3) / 4 = 2
    // groups, of one and four digits. The text must contain a point, as the two-decimal form from
    // chineseCurrency does.
    const int groups = (point + 3) / 4;
    QString result;
    int start = 0;
    for (int g = 0; g < groups; ++g) {
        const int size = g == 0 && point % 4 != 0 ? point % 4 : 4;
        bool pendingZero = false;
        const QString groupText =
            currencyGroupText(text.mid(start, size), QStringLiteral("币拾佰仟"), pendingZero);
        start += size;
        // The last group carries "元", so it is written even when all zeros if higher groups exist:
        // 10000.00 gives "壹万元整". With a single zero group it is left out, and 0.50 gives just
        // "伍角".
        const bool last = g == groups - 1;
        if (!groupText.isEmpty() || (last && groups > 1))
            result += groupText + groupUnits.at(groups - 1 - g);
    }
    bool pendingZero = false;
    const QString cents =
        currencyGroupText(text.mid(point + 1, 2), QStringLiteral("分角"), pendingZero);
    return result + (cents.isEmpty() ? QStringLiteral("整") : cents);
}

// The table must stay in ascending order of 'last', because the lookup takes the first range that
// reaches the code: 1636 is still 'A' and 1637 is already 'B'. I, U and V are absent since no
// pinyin syllable starts with them.
struct InitialRange
{
    int last;
    char initial;
};

// Level-1 characters are sorted by pinyin: each initial covers the codes up to 'last'.
constexpr InitialRange initialRanges[] = {
    {1636, 'A'}, {1832, 'B'}, {2077, 'C'}, {2273, 'D'}, {2301, 'E'}, {2432, 'F'},
    {2593, 'G'}, {2786, 'H'}, {3105, 'J'}, {3211, 'K'}, {3471, 'L'}, {3634, 'M'},
    {3721, 'N'}, {3729, 'O'}, {3857, 'P'}, {4026, 'Q'}, {4085, 'R'}, {4389, 'S'},
    {4557, 'T'}, {4683, 'W'}, {4924, 'X'}, {5248, 'Y'}, {5589, 'Z'}};

} // namespace

QString chineseSmallNumber(int n)
{
    if (n < 1 || n > 99)
        return {};
    QString text;
    // The tens digit is named from 20 on: 12 gives "十二", 20 gives "二十" and 23 gives "二十三".
    if (n >= 10)
        text = (n >= 20 ? QString(numeralDigits().at(n / 10)) : QString()) + QStringLiteral("十");
    if (n % 10 != 0)
        text += numeralDigits().at(n % 10);
    return text;
}

QString chineseNumber(double value)
{
    if (value == 0)
        return zeroWord(); // also for -0, whose text carries a sign
    QString text = floatToStr(value);
    // Only plain digits can be read by position, so texts with an exponent, such as "1e+15", are
    // returned as they are. Infinity has no 'e' in its text and needs the separate test.
    if (text.contains(QLatin1Char('e')) || !std::isfinite(value))
        return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const int point = text.indexOf(QLatin1Char('.'));
    QString result = numeralIntegerText(point < 0 ? text : text.left(point));
    if (point >= 0) {
        result += QStringLiteral("点");
        for (int i = point + 1; i < text.size(); ++i)
            result += numeralDigits().at(digitAt(text, i));
    }
    if (result.isEmpty())
        result = zeroWord();
    // A leading "一十" is shortened, also before a larger unit: 12 becomes "十二" and 120000 becomes
    // "十二万", while 112 keeps its inner "一十".
    if (result.startsWith(QStringLiteral("一十")))
        result.remove(0, 1);
    if (result.startsWith(QStringLiteral("点")))
        result.prepend(zeroWord());
    return negative ? QStringLiteral("负") + result : result;
}

QString chineseCurrency(double value)
{
    const double magnitude = std::fabs(value);
    // Below 10^16 the integer part has at most 16 digits, which fill the four group units 元, 万, 亿
    // and 兆; a fifth group would index past them.
    if (!std::isfinite(value) || magnitude >= 1e16)
        return {};
    if (magnitude < 1e-12)
        return QStringLiteral("零元整");
    const QString sign = value < 0 ? QStringLiteral("负") : QString();
    return sign + currencyDigitsText(QString::number(magnitude, 'f', 2));
}

QString pinyinInitials(const QString &text)
{
    const QByteArray bytes = stringToGbk(text);
    QString result;
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar b1 = uchar(bytes.at(i));
        if (b1 < 128) {
            result += QLatin1Char(char(b1));
            continue;
        }
        // A GBK lead byte always starts a two-byte character; taking its trail byte on its own
        // would misread the rest of the text.
        if (i + 1 >= bytes.size())
            break;
        const uchar b2 = uchar(bytes.at(++i));
        // Both bytes must lie in the GB2312 area. "中" is the bytes 214 and 208, so its code is 54
        // * 100 + 48 = 5448, which falls in the range of 'Z'.
        if (b1 > 160 && b2 > 160)
            result += pinyinInitialOfCode((b1 - 160) * 100 + (b2 - 160));
    }
    return result;
}

QString pinyinInitialOfCode(int code)
{
    if (code < 1601)
        return {};
    for (const InitialRange &range : initialRanges) {
        if (code <= range.last)
            return QString(QLatin1Char(range.initial));
    }
    return {};
}
