// "MeasureDistance": two clicks leave a mark with the distance between them, in metres; the
// value also shows while the pointer moves to the second point.
#pragma once

#include "DLXBaseMeasureCommand.h"

class DLXMeasureDistanceCommand : public DLXBaseMeasureCommand
{
public:
    double measuredValue() const override;
    int viewerCmdType() const override { return 112; }

protected:
    vmk::EnCommandResult addPoint(const vmk::CVec3f &point) override;
    vmk::EnCommandResult movePoint(const vmk::CVec3f &point) override;
    int linePrimitive() const override;
    std::vector<vmk::CVec3f> markedPoints(bool temporary) const override;
    vmk::CVec3f textPosition() const override;
    void updateRubberBand() override { showRubberBand(m_points); }
    bool rubberBandHasText() const override { return true; }
    // Whether the first point stays for further marks after one is complete.
    virtual bool keepsBasePoint() const { return false; }
};
