// The records that the building commands of the bus point to.
#pragma once

#include <values/CMatrix4.h>

#include <QtGlobal>

// Command 352: the building of an EDO, selected; its transform and box are written back.
struct DLXBuildingSelection
{
    quint64 edoId = 0;
    quint64 *buildingId = nullptr;
    vmk::CMatrix4 *matrix = nullptr;
    float *box = nullptr; // six floats: minimum X, Y, Z, maximum X, Y, Z
};

// Commands 353 (a new transform) and 356 (the transform read back).
struct DLXBuildingTransform
{
    quint64 buildingId = 0;
    vmk::CMatrix4 *matrix = nullptr;
};
