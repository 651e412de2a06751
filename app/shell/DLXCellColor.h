// Colour cells of the settings grids: what an editor hands back, as a colour.
#pragma once

#include <QColor>
#include <QVariant>

// A QColor as it is; anything else is read as a colour name ("#rrggbb", "red").
QColor editedCellColor(const QVariant &value);
