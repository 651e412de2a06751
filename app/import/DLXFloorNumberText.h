// The numbers the floor dialogs accept: texts isFloat takes that stay finite in the precision
// they are stored with ("inf", "nan" or 1e39 as a single-precision height are refused).
#pragma once

#include "XKQConvert.h"

#include <QString>

#include <cmath>

inline bool isFiniteFloatText(const QString &text)
{
    return isFloat(text) && std::isfinite(strToFloat(text));
}

inline bool isFiniteSingleText(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return isFiniteFloatText(text) && ok && std::isfinite(value);
}
