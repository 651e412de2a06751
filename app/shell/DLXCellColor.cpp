/*
 * Prefers the value's own valid colour; text that names none gives an invalid colour.
 */
#include "DLXCellColor.h"

QColor editedCellColor(const QVariant &value)
{
    const QColor color = value.value<QColor>();
    if (value.canConvert<QColor>() && color.isValid())
        return color;
    return QColor(value.toString());
}
