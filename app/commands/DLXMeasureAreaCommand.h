// "MeasureArea": the clicked points outline a plane polygon; from the third point on one mark
// shows the closed outline and its area in square metres. Points off the plane of the first
// three are refused.
#pragma once

#include "DLXBaseMeasureCommand.h"

#include <values/CPlane.h>

class DLXMeasureAreaCommand : public DLXBaseMeasureCommand
{
public:
    double measuredValue() const override;
    QString resultText() const override;
    int viewerCmdType() const override { return 117; }
    const vmk::CPlaneCoef &planeCoef() const { return m_planeCoef; }
    // How far from the plane a point may lie: a millionth of the points' size (their largest
    // coordinate and their extent), at least 0.01 model units.
    static double planeTolerance(const std::vector<vmk::CVec3f> &points);

protected:
    vmk::EnCommandResult addPoint(const vmk::CVec3f &point) override;
    vmk::EnCommandResult movePoint(const vmk::CVec3f &point) override;
    int linePrimitive() const override;
    std::vector<vmk::CVec3f> markedPoints(bool temporary) const override;
    vmk::CVec3f textPosition() const override;
    void updateRubberBand() override;

private:
    // Whether the click just taken as the last point may join the polygon.
    bool acceptsLastPoint(int step);

    vmk::CPlaneCoef m_planeCoef{1, 0, 0, 0};
    vmk::CPlane m_plane;
};
