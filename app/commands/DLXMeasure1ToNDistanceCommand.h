// "Measure1ToNDistance": the first click fixes a base point; every further click leaves a
// mark with its distance from the base point, until a right press ends the series.
#pragma once

#include "DLXMeasureDistanceCommand.h"

class DLXMeasure1ToNDistanceCommand : public DLXMeasureDistanceCommand
{
public:
    int viewerCmdType() const override { return 113; }

protected:
    bool rubberBandHasText() const override { return false; }
    bool keepsBasePoint() const override { return true; }
};
