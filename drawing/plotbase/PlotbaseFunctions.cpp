/*
 * Rounds numbers, orders box corners, classifies arc bulges and handles short texts, ending in a
 * printf-like formatter. formatList walks its pattern once: readDirective parses what follows a
 * '%', argumentText turns the next argument into text, and padded widens that to the field width.
 * When either of the first two fails, the whole result is empty. Arguments are consumed strictly
 * in order.
 */
#include "PlotbaseFunctions.h"

#include <curves/ArcConstruction.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace plotbase {

int round(double x)
{
    // The cast cuts toward zero, so the half takes the sign of x: -2.6 becomes -3.1, then -3. The
    // rounded value must fit an int, since the cast is undefined otherwise.
    return x > 0 ? int(x + 0.5) : int(x - 0.5);
}

// Each side moves, so the width changes by twice dx. Negative amounts shrink the box and can leave
// min above max.
void inflateRect(vmk::TBox2<int> &box, int dx, int dy)
{
    box.min.x -= dx;
    box.max.x += dx;
    box.min.y -= dy;
    box.max.y += dy;
}

vmk::CBox2 commonBox2d(double x1, double y1, double x2, double y2)
{
    vmk::CBox2 box;
    box.min = {std::min(x1, x2), std::min(y1, y2)};
    box.max = {std::max(x1, x2), std::max(y1, y2)};
    return box;
}

// Exactly half a circle counts as the smaller arc: 1 gives type 1 and -1 gives type 2. A bulge of
// 0 gives type 1.
int getArcType(double bulge)
{
    if (bulge > 1)
        return 3;
    if (bulge >= 0 && bulge <= 1)
        return 1;
    if (bulge >= -1 && bulge < 0)
        return 2;
    return 4; // below -1, and NaN
}

bool isClockwise(int arcType)
{
    return vmk::IsClockwiseArcType(arcType);
}

bool isValidArcType(int arcType)
{
    return vmk::IsValidArcType(arcType);
}

QString intToStr(int value)
{
    return QString::number(value);
}

int strToInt(const QString &text)
{
    // The byte array ends in a zero byte, which stops every loop below without a length check.
    const QByteArray bytes = text.toLatin1();
    const char *p = bytes.constData();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    qint64 value = 0;
    // Capping at INT_MAX + 1 keeps the product from overflowing on long digit runs, yet leaves
    // INT_MIN reachable once negated. "99999999999" ends as INT_MAX after the clamp.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min<qint64>(value * 10 + (*p - '0'), qint64(INT_MAX) + 1);
    value = negative ? -value : value;
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

bool isInteger(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty())
        return true;
    char *end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // otherwise reject a good number.
    errno = 0;
    // strtoll skips leading blanks but stops at trailing ones, so " 12" passes and "12 " fails the
    // end check.
    const long long value = std::strtoll(bytes.constData(), &end, 10);
    // A long is 32 bits wide here, as in the drawing's stored integers.
    return errno != ERANGE && value >= std::numeric_limits<qint32>::min() &&
           value <= std::numeric_limits<qint32>::max() && end == bytes.constData() + bytes.size();
}

QString trim(const QString &text)
{
    int first = 0;
    int last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

namespace {

QString mapLatin1Case(const QString &text, bool upper)
{
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() < 128)
            c = upper ? c.toUpper() : c.toLower();
    }
    return result;
}

} // namespace

bool sameText(const QString &a, const QString &b)
{
    return mapLatin1Case(a, false) == mapLatin1Case(b, false);
}

QString upperCase(const QString &text)
{
    return mapLatin1Case(text, true);
}

int indexOfStringArray(const QString &text, const QStringList &array, int count)
{
    // The list's size bounds count; a count of 0 or less finds nothing and gives -1.
    const int n = std::min(count, int(array.size()));
    for (int i = 0; i < n; ++i) {
        if (sameText(text, array.at(i)))
            return i;
    }
    return -1;
}

} // namespace plotbase

namespace {

constexpr int MaxFormattedLength = 255;

// Floating-point and bool values are not listed, so a %d given one of them makes formatList fail.
bool holdsInteger(const QVariant &value)
{
    switch (int(value.userType())) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// One directive after its '%': flags, width, precision, size prefix and kind.
struct Directive
{
    bool leftAlign = false;
    bool zeroPad = false;
    bool hexPrefix = false;
    int width = 0;
    // -1 means no precision was given, which differs from an explicit 0.
    int precision = -1;
    bool shortSize = false;
    QChar kind;
};

// Widths and precisions beyond any result's length are read as that bound.
void readNumber(const QString &pattern, int &pos, int &number)
{
    // The cap applies at every step, so number * 10 stays at 2560 or below however many digits
    // follow.
    for (; pos < pattern.size() && pattern[pos].isDigit(); ++pos)
        number = std::min(number * 10 + pattern[pos].digitValue(), MaxFormattedLength + 1);
}

// Reads a directive starting at pos; false when the pattern ends inside it.
bool readDirective(const QString &pattern, int &pos, Directive &directive)
{
    auto atEnd = [&] { return pos >= pattern.size(); };
    // Flags come in any order and may repeat. In "%08d" the 0 is taken here as a flag, which
    // leaves 8 as the width.
    for (; !atEnd() && (pattern[pos] == '-' || pattern[pos] == '0' || pattern[pos] == '#'); ++pos)
        (pattern[pos] == '-'   ? directive.leftAlign
         : pattern[pos] == '0' ? directive.zeroPad
                               : directive.hexPrefix) = true;
    readNumber(pattern, pos, directive.width);
    if (!atEnd() && pattern[pos] == '.') {
        // A dot without digits means precision 0, so "%.s" gives an empty text.
        directive.precision = 0;
        readNumber(pattern, ++pos, directive.precision);
    }
    // An 'l' is consumed but changes nothing; only 'h' narrows the number to 16 bits.
    if (!atEnd() && (pattern[pos] == 'h' || pattern[pos] == 'l'))
        directive.shortSize = pattern[pos++] == 'h';
    if (atEnd())
        return false;
    directive.kind = pattern[pos++];
    return true;
}

// The argument's text for the directive; false when the argument does not fit it.
bool argumentText(const Directive &d, const QVariant &value, QString &text)
{
    const char kind = d.kind.toLatin1();
    if (kind == 's' || kind == 'S') {
        if (value.userType() != QMetaType::QString)
            return false;
        text = value.toString();
        if (d.precision >= 0)
            text.truncate(d.precision);
        return true;
    }
    if (kind == 'c' || kind == 'C') {
        if (value.userType() == QMetaType::QChar)
            text = QString(value.toChar());
        else if (holdsInteger(value))
            text = QString(QChar(ushort(value.toLongLong())));
        else
            return false;
        return true;
    }
    if (!holdsInteger(value))
        return false;
    // Numbers are cut to 16 bits with 'h' and to 32 bits without it: 70000 prints as 4464 with
    // %hd, and -1 as ffff with %hx but ffffffff with %x.
    const qint64 number = d.shortSize ? qint64(qint16(value.toLongLong())) : value.toLongLong();
    const quint64 bits = d.shortSize ? quint64(quint16(number)) : quint64(quint32(number));
    const qint64 signedNumber = d.shortSize ? number : qint64(qint32(number));
    // A precision is the least number of digits.
    QString digits = kind == 'd' || kind == 'i'
                         ? QString::number(signedNumber < 0 ? -signedNumber : signedNumber)
                         : QString::number(bits, kind == 'u' ? 10 : 16);
    // The zeros are added before the sign or prefix, which do not count as digits: %.3d of -5
    // gives "-005".
    if (d.precision > digits.size())
        digits = digits.rightJustified(d.precision, '0');
    if (kind == 'X')
        digits = digits.toUpper();
    if ((kind == 'd' || kind == 'i') && signedNumber < 0)
        text = '-' + digits;
    else if (d.hexPrefix && (kind == 'x' || kind == 'X'))
        text = (kind == 'x' ? QStringLiteral("0x") : QStringLiteral("0X")) + digits;
    else
        text = digits;
    return true;
}

// argumentText relies on this check, because its integer branch writes any kind other than d, i
// and u in hexadecimal.
bool isKnownKind(QChar kind)
{
    return QStringLiteral("sScCdiuxX").contains(kind);
}

QString padded(const Directive &d, QString text)
{
    // The width is a minimum; a longer text is not cut.
    if (text.size() >= d.width)
        return text;
    // Left alignment is tested first and so overrides the zero flag: "%-05d" of 42 gives "42" and
    // three spaces.
    if (d.leftAlign)
        return text.leftJustified(d.width);
    if (!d.zeroPad || d.kind == 's' || d.kind == 'S' || d.kind == 'c' || d.kind == 'C')
        return text.rightJustified(d.width);
    // Zeros go between the sign or the "0x" and the digits.
    const int lead = text.startsWith('-') ? 1
                     : text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? 2
                                                                                  : 0;
    // For "%06d" of -42 the lead is 1, so "42" is filled to five places and the result is
    // "-00042".
    return text.left(lead) + text.mid(lead).rightJustified(d.width - lead, '0');
}

} // namespace

namespace plotbase {

QString formatList(const QString &pattern, const QVariantList &arguments)
{
    QString result;
    int next = 0;
    // Once the result is full the loop ends, and directives further on are neither read nor
    // checked.
    for (int pos = 0; pos < pattern.size() && result.size() < MaxFormattedLength;) {
        const QChar c = pattern[pos++];
        if (c != '%') {
            result += c;
            continue;
        }
        Directive directive;
        if (!readDirective(pattern, pos, directive))
            return QString();
        // "%%" and a kind that means nothing give the character itself and take no argument.
        if (!isKnownKind(directive.kind)) {
            result += directive.kind;
            continue;
        }
        QString text;
        // The size test comes first, so next never indexes past the list. Surplus arguments are
        // ignored.
        if (next >= arguments.size() || !argumentText(directive, arguments[next++], text))
            return QString();
        result += padded(directive, text);
    }
    // The last piece appended can overshoot the limit that the loop tests only between pieces.
    result.truncate(MaxFormattedLength);
    return result;
}

} // namespace plotbase
