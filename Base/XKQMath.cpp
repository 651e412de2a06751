#include "XKQMath.h"

#include "XKQConvert.h"
#include "XKQFormat.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double twoTo63 = 9.223372036854776e18;

// The decimal digits of a magnitude and the power of ten of the first: 1234.5 gives "12345" and
// 3. Zero significant digits asks for the shortest form that reads back as the same double.
struct DecimalDigits
{
    std::string digits;
    int exponent = 0;
};

DecimalDigits decimalDigitsOf(double magnitude, int significant)
{
    char text[40];
    char *const end = text + sizeof text;
    const std::to_chars_result written =
        significant > 0
            ? std::to_chars(text, end, magnitude, std::chars_format::scientific, significant - 1)
            : std::to_chars(text, end, magnitude, std::chars_format::scientific);
    const std::string_view scientific(text, std::size_t(written.ptr - text));
    const std::size_t e = scientific.find('e');
    DecimalDigits result;
    for (const char c : scientific.substr(0, e))
        if (c != '.')
            result.digits += c;
    const std::string_view exponent = scientific.substr(e + 1);
    const bool negative = exponent.front() == '-';
    std::from_chars(exponent.data() + 1, exponent.data() + exponent.size(), result.exponent);
    if (negative)
        result.exponent = -result.exponent;
    return result;
}

// Adds one to a text of decimal digits: "199" gives "200", "99" gives "100".
void incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude rounded to digits decimals, halves up. It reads the 15 significant digits the
// program shows numbers with, which hides the noise that storage and arithmetic leave in the
// last bits (2.675 is stored as 2.67499999999999982); where the asked decimals reach past those
// 15 digits, it reads the exact shortest form instead. No fixed move in units of the last place:
// at large magnitudes such a move alone would pass the half.
double roundMagnitude(double magnitude, int digits)
{
    constexpr int shownDigits = 15;
    DecimalDigits decimal = decimalDigitsOf(magnitude, shownDigits);
    if (decimal.exponent + 1 + digits >= shownDigits)
        decimal = decimalDigitsOf(magnitude, 0);
    const int kept = decimal.exponent + 1 + digits; // digits up to the asked decimal
    if (kept >= int(decimal.digits.size()))
        return magnitude;
    const bool up = kept >= 0 && decimal.digits[std::size_t(kept)] >= '5';
    std::string rounded = decimal.digits.substr(0, std::size_t(std::max(kept, 0)));
    if (up)
        incrementDigits(rounded);
    if (rounded.empty())
        return 0.0;
    rounded += "e-" + std::to_string(digits);
    double result = 0.0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
    return result;
}

// A whole number as a 64-bit integer. Converting one beyond the range is undefined, so the
// range's ends stand for everything past them and NaN for 0.
qint64 saturatedInt64(double whole)
{
    if (std::isnan(whole))
        return 0;
    if (whole >= twoTo63)
        return std::numeric_limits<qint64>::max();
    if (whole < -twoTo63)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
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
    return saturatedInt64(std::nearbyint(x)); // the default mode is to nearest, ties to even
}

double roundTo(double value, int digits, double offset)
{
    if (!(std::fabs(value) <= twoTo63) || digits < 0) // also NaN
        return value;
    if (digits <= 8) {
        const double rounded = roundMagnitude(std::fabs(value), digits);
        return value < 0 && rounded != 0.0 ? -rounded : rounded;
    }
    const QString pattern = QStringLiteral("0.") + QString(digits, QLatin1Char('#'));
    const double result = strToFloat(formatFloat(pattern, value + offset));
    return std::fabs(result) < 1e-12 ? 0.0 : result;
}

qint64 truncToInt64(double x)
{
    return saturatedInt64(std::trunc(x));
}

double fracPart(double x)
{
    return x - std::trunc(x);
}

bool sameSingle(float a, float b)
{
    return std::fabs(a - b) < 1e-5; // the float difference against the double bound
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

qint64 time64()
{
    return QDateTime::currentSecsSinceEpoch();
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
