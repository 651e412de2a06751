// "MeasureSumDistance": clicks taken two by two as separate distances; one mark shows the
// pairs completed so far and the sum of their lengths.
#pragma once

#include "DLXMeasurePolyDistanceCommand.h"

class DLXMeasureSumDistanceCommand : public DLXMeasurePolyDistanceCommand
{
public:
    double measuredValue() const override;
    int viewerCmdType() const override { return 115; }

protected:
    int linePrimitive() const override;
    std::vector<vmk::CVec3f> markedPoints(bool temporary) const override;
    vmk::CVec3f textPosition() const override;
    void updateRubberBand() override;

private:
    // The points of the complete pairs.
    std::size_t pairedCount() const { return m_points.size() & ~std::size_t(1); }
};
