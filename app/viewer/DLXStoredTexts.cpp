#include "DLXStoredTexts.h"

#include "DLXFileHelpers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace {

const QString kPointListSeparator = QStringLiteral("<*&*>");

// One number of a point text, read without allocating; what this fast path does not take
// (blanks, a plus sign, out of range, not a number) is read by Qt as before.
float storedPointNumber(QStringView text)
{
    char digits[64];
    if (text.size() < qsizetype(sizeof digits)) {
        qsizetype length = 0;
        for (const QChar c : text) {
            if (c.unicode() > 127)
                return text.toFloat();
            digits[length++] = char(c.unicode());
        }
        double value = 0;
        const auto [end, error] = std::from_chars(digits, digits + length, value);
        if (error == std::errc() && end == digits + length && std::isfinite(value) &&
            std::fabs(value) <= double(std::numeric_limits<float>::max()))
            return float(value);
    }
    return text.toFloat();
}

// "{X=... Y=... Z=...}": exactly three "=", each number ended by a blank and a letter, the
// last by the brace. A number that is not finite (a float's overflow, "nan", "inf") refuses the
// text as a damaged one: no camera, walk or red-line can use it.
void readPointText(QStringView text, vmk::CVec3f &point)
{
    qsizetype equals[3];
    qsizetype found = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('='))
            continue;
        if (found == 3)
            return;
        equals[found++] = i;
    }
    if (found != 3)
        return;
    const auto piece = [&](qsizetype from, qsizetype to, qsizetype chop) {
        const QStringView number = text.mid(from + 1, to - from - 1);
        return storedPointNumber(number.chopped(qMin(chop, number.size())));
    };
    const vmk::CVec3f read(piece(equals[0], equals[1], 2), piece(equals[1], equals[2], 2),
                           piece(equals[2], text.size(), 1));
    if (std::isfinite(read.x) && std::isfinite(read.y) && std::isfinite(read.z))
        point = read;
}

// Written by the C library's printf, which rounds an exact tie in the last decimal to even
// (Qt's number formatting rounds it up), in the C locale.
template<typename... Numbers>
QString printfText(const char *format, Numbers... numbers)
{
    const std::unique_ptr<char[]> text(newFormattedString(format, numbers...));
    return text ? QString::fromLatin1(text.get()) : QString();
}

} // namespace

QString formatPointText(const vmk::CVec3f &point)
{
    return printfText("{X=%.20lf Y=%.20lf Z=%.20lf}", double(point.x), double(point.y),
                      double(point.z));
}

void parsePointText(const QString &text, vmk::CVec3f &point)
{
    readPointText(text, point);
}

std::vector<vmk::CVec3f> parsePointListText(const QString &text)
{
    std::vector<vmk::CVec3f> points;
    const QStringView all(text);
    qsizetype from = 0;
    while (true) {
        const qsizetype end = all.indexOf(kPointListSeparator, from);
        vmk::CVec3f point(0, 0, 0);
        readPointText(all.mid(from, end < 0 ? -1 : end - from), point);
        points.push_back(point);
        if (end < 0)
            return points;
        from = end + kPointListSeparator.size();
    }
}

QString joinPointList(const QStringList &items)
{
    return items.join(kPointListSeparator);
}

QStringList splitPointList(const QString &text)
{
    return text.split(kPointListSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString buildingTransformationText(const std::array<float, 16> &matrix)
{
    const auto m = [&matrix](std::size_t i) { return double(matrix[i]); };
    return printfText("%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", m(0), m(1),
                      m(2), m(3), m(4), m(5), m(6), m(7), m(8), m(9), m(10), m(11), m(12), m(13),
                      m(14), m(15));
}
