// "MeasurePolyDistance": one mark follows a polyline through every clicked point, showing its
// length at the middle of its last segment; it grows with each click.
#pragma once

#include "DLXBaseMeasureCommand.h"

class DLXMeasurePolyDistanceCommand : public DLXBaseMeasureCommand
{
public:
    double measuredValue() const override;
    int viewerCmdType() const override { return 114; }

protected:
    vmk::EnCommandResult addPoint(const vmk::CVec3f &point) override;
    vmk::EnCommandResult movePoint(const vmk::CVec3f &point) override;
    int linePrimitive() const override;
    std::vector<vmk::CVec3f> markedPoints(bool temporary) const override;
    vmk::CVec3f textPosition() const override;
    void updateRubberBand() override;
};
