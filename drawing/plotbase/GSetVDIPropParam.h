#pragma once

#include "PlotbaseGlobal.h"
#include "PlotbaseTypes.h"

#include <QString>

// One item property to set: its id and its value as text.
struct PLOTBASE_EXPORT GSetVDIPropParam
{
    GVDEPropType propType = vdpExtData;
    QString propValue;
};
