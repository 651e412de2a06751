// Rounding, tolerant comparison, angles, random numbers and counters over number texts.
#pragma once

#include <QString>

// Nearest 64-bit integer; an exact half goes to the even neighbour. This and truncToInt64
// saturate: a value beyond the 64-bit range (an infinity too) gives the range's end, NaN 0.
qint64 roundHalfEven(double x);
// Rounds to digits decimals, halves away from zero, reading the value as the program shows it
// (15 significant digits), so 2.675 (stored just below the half) gives 2.68 while 1e11 stays
// 1e11. Above 8 digits the value plus offset is rounded through its text form.
double roundTo(double value, int digits, double offset = 0.0);
qint64 truncToInt64(double x);
double fracPart(double x);
bool sameSingle(float a, float b);
bool sameValue(double a, double b, double epsilon);
int compareValue(double a, double b, double epsilon);
// An epsilon of exactly 0 means 1e-16.
bool isZero(double value, double epsilon = 0.0);
double radToDeg(double radians);
double degToRad(double degrees);
double logBase(double x, double base);
double square(double x);
double power(double base, double exponent);
double arcCos(double x);
double arcSin(double x);
double arcTan(double x);
double naturalLog(double x);
// The current time in whole seconds since 1970-01-01 UTC.
qint64 time64();

// One generator for the whole program, seeded once: calls close together give different values.
double randomFraction(); // in [0, 1)
int randomInt(int n);    // in [0, n); 0 for n <= 0
// From the smaller up to, but never reaching, the larger; a when both are equal.
int randomRange(int a, int b);

int trailingZeroCount(const QString &text);
int leadingZeroCount(const QString &text);
int decimalZeroCount(const QString &text);
int leadingDecimalZeroCount(const QString &text);
QString padDecimalZeros(const QString &reference, const QString &text, int count);
