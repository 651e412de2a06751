// Field names of grid cells: "&" (raw form) or "#" (look-up text) may stand before the name.
#pragma once

#include "TVQRecord.h"

#include <QString>

namespace tvq {

inline bool hasMarker(const QString &name, char marker)
{
    return name.startsWith(QLatin1Char(marker));
}

inline QString withoutMarker(const QString &name)
{
    return hasMarker(name, '&') || hasMarker(name, '#') ? name.mid(1) : name;
}

// The record's field of that name; null for an empty name or no record.
inline TVQField namedField(const TVQRecord &record, const QString &name)
{
    return name.isEmpty() || !record ? TVQField() : record.findField(withoutMarker(name));
}

} // namespace tvq
