#pragma once

#include "PlotbaseGlobal.h"

#include <values/CBox2.h>

#include <QString>
#include <QStringList>
#include <QVariant>

// Numbers, boxes, arc types and the small text utilities that the drawing library shares.
namespace plotbase {

// Rounds halves away from zero (2.5 -> 3, -2.5 -> -3).
PLOTBASE_EXPORT int round(double x);
PLOTBASE_EXPORT void inflateRect(vmk::TBox2<int> &box, int dx, int dy);
PLOTBASE_EXPORT vmk::CBox2 commonBox2d(double x1, double y1, double x2, double y2);

// Arc types: 1 anticlockwise up to half a circle, 2 clockwise up to half, 3 anticlockwise
// more than half, 4 clockwise more than half.
PLOTBASE_EXPORT int getArcType(double bulge);
PLOTBASE_EXPORT bool isClockwise(int arcType);
PLOTBASE_EXPORT bool isValidArcType(int arcType);

PLOTBASE_EXPORT QString intToStr(int value);
// Leading blanks, an optional sign and the digits up to the first non-digit; 0 without digits.
PLOTBASE_EXPORT int strToInt(const QString &text);
// The whole text is a base-10 integer that fits a 32-bit long; an empty text counts as one.
PLOTBASE_EXPORT bool isInteger(const QString &text);
// Only the space character counts as blank; tabs and line breaks stay.
PLOTBASE_EXPORT QString trim(const QString &text);
// Case-insensitive for the ASCII letters only (the C locale's single-byte case mapping).
PLOTBASE_EXPORT bool sameText(const QString &a, const QString &b);
PLOTBASE_EXPORT QString upperCase(const QString &text);
PLOTBASE_EXPORT int indexOfStringArray(const QString &text, const QStringList &array, int count);

// printf-like directives %[-][0][width][.precision][h|l] with d i u x X (integers), s S
// (texts; the precision cuts them), c C (a character or its code) and %%; no floating point.
// Every argument is checked against its directive: a missing or mistyped argument, or an
// unknown directive, gives the empty text. The result holds at most 255 characters.
PLOTBASE_EXPORT QString formatList(const QString &pattern, const QVariantList &arguments);

template<class... Args>
QString format(const QString &pattern, const Args &...arguments)
{
    return formatList(pattern, QVariantList{QVariant::fromValue(arguments)...});
}

} // namespace plotbase
