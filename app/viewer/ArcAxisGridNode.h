// A grid of radial axes (positions are angles in degrees) and concentric arcs (positions are
// radial offsets from the start radius) about the insertion point.
#pragma once

#include "AxisGridNode.h"

class ArcAxisGridNode : public AxisGridNode
{
public:
    ArcAxisGridNode(quint64 id, double startRadius, bool clockwise, double elevation = 0.0);

protected:
    Curve makeAxisCurve(int type, double position, const vmk::CVec2 &extent) const override;
    std::pair<bool, int> labelPlacement(int row) const override;

private:
    double m_startRadius;
    bool m_clockwise;
};
