// "MeasureAngle": three clicks (a leg's end, the vertex, the other leg's end) leave a mark with
// the angle at the vertex in degrees.
#pragma once

#include "DLXBaseMeasureCommand.h"

class DLXMeasureAngleCommand : public DLXBaseMeasureCommand
{
public:
    double measuredValue() const override;
    QString resultText() const override;
    int viewerCmdType() const override { return 116; }

protected:
    vmk::EnCommandResult addPoint(const vmk::CVec3f &point) override;
    vmk::EnCommandResult movePoint(const vmk::CVec3f &point) override;
    int linePrimitive() const override;
    std::vector<vmk::CVec3f> markedPoints(bool temporary) const override;
    vmk::CVec3f textPosition() const override;
    void updateRubberBand() override { showRubberBand(m_points); }
};
