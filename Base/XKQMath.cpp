#include "XKQMath.h"

#include "XKQConvert.h"
#include "XKQFormat.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double twoTo63 = 9.223372036854776e18;
constexpr qint64 powersOfTen[] = {1,      10,      100,      1000,      10000,
                                  100000, 1000000, 10000000, 100000000, 1000000000};

// The double whose bit pattern is the value's plus 'units': a move away from zero.
double awayFromZero(double value, std::int64_t units)
{
    std::int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits += units;
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

int countZeros(const QString &text, int from)
{
    int count = 0;
    for (int i = from; i < text.size(); ++i)
        count += text.at(i) == QLatin1Char('0');
    return count;
}

} // namespace

qint64 roundHalfEven(double x)
{
    return qint64(std::nearbyint(x)); // the default rounding mode is to nearest, ties to even
}

double roundTo(double value, int digits, double offset)
{
    if (value > twoTo63 || value < -twoTo63 || digits < 0)
        return value;
    if (digits <= 8) {
        const double v = awayFromZero(value, 512);
        const double t = std::trunc(v);
        qint64 d = qint64((v - t) * double(powersOfTen[digits + 1]));
        if (d % 10 >= 5)
            d += 10;
        else if (d % 10 <= -5)
            d -= 10;
        return double(d / 10) / double(powersOfTen[digits]) + t;
    }
    const QString pattern = QStringLiteral("0.") + QString(digits, QLatin1Char('#'));
    const double result = strToFloat(formatFloat(pattern, value + offset));
    return std::fabs(result) < 1e-12 ? 0.0 : result;
}

qint64 truncToInt64(double x)
{
    return qint64(std::trunc(x));
}

double fracPart(double x)
{
    return x - std::trunc(x);
}

bool sameSingle(float a, float b)
{
    return std::fabs(a - b) < 1e-5f;
}

bool sameValue(double a, double b, double epsilon)
{
    return std::fabs(a - b) < epsilon;
}

int compareValue(double a, double b, double epsilon)
{
    if (sameValue(a, b, epsilon))
        return 0;
    return a < b ? -1 : 1;
}

bool isZero(double value, double epsilon)
{
    return std::fabs(value) <= (epsilon == 0.0 ? 1e-16 : epsilon);
}

double radToDeg(double radians)
{
    return radians * (180.0 / pi);
}

double degToRad(double degrees)
{
    return degrees * (pi / 180.0);
}

double logBase(double x, double base)
{
    return std::log(x) / std::log(base);
}

double square(double x)
{
    return x * x;
}

double power(double base, double exponent)
{
    return std::pow(base, exponent);
}

double arcCos(double x)
{
    return std::acos(x);
}

double arcSin(double x)
{
    return std::asin(x);
}

double arcTan(double x)
{
    return std::atan(x);
}

double naturalLog(double x)
{
    return std::log(x);
}

double randomFraction()
{
    return QRandomGenerator::global()->generateDouble();
}

int randomInt(int n)
{
    return n <= 0 ? 0 : int(QRandomGenerator::global()->bounded(n));
}

int randomRange(int a, int b)
{
    if (a == b)
        return a;
    const int smaller = std::min(a, b);
    const qint64 span = qint64(std::max(a, b)) - smaller;
    return int(smaller + qint64(QRandomGenerator::global()->bounded(quint32(span))));
}

int trailingZeroCount(const QString &text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    const int zeros = text.size() - end;
    return end > 0 && text.at(end - 1) == QLatin1Char('.') ? zeros + 1 : zeros;
}

int leadingZeroCount(const QString &text)
{
    int count = 0;
    while (count < text.size() && text.at(count) == QLatin1Char('0'))
        ++count;
    return count;
}

int decimalZeroCount(const QString &text)
{
    return countZeros(text, text.lastIndexOf(QLatin1Char('.')) + 1);
}

int leadingDecimalZeroCount(const QString &text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int count = 0;
    for (int i = point + 1; i < text.size() - 1 && text.at(i) == QLatin1Char('0'); ++i)
        ++count;
    return count;
}

QString padDecimalZeros(const QString &reference, const QString &text, int count)
{
    if (!reference.isEmpty() && !reference.endsWith(QLatin1Char('0')))
        count = decimalZeroCount(reference);
    return text.size() < count ? text.leftJustified(count, QLatin1Char('0')) : text;
}
