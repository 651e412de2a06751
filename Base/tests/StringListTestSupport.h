// Helpers shared by the string list tests.
#pragma once

#include "GStringObjectList.h"

#include <QStringList>

inline QStringList contents(const GStringObjectList &list)
{
    QStringList strings;
    for (int i = 0; i < list.count(); ++i)
        strings << list.strings(i);
    return strings;
}
