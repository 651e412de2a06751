// A grid of straight axes: the second direction turned from the first by the included angle.
#pragma once

#include "AxisGridNode.h"

class LineAxisGridNode : public AxisGridNode
{
public:
    // An included angle of 90 degrees makes an orthogonal grid (kind 0), any other an oblique
    // one (kind 1).
    LineAxisGridNode(quint64 id, double includedAngleDegrees, double elevation = 0.0);

protected:
    Curve makeAxisCurve(int type, double position, const vmk::CVec2 &extent) const override;
    std::pair<bool, int> labelPlacement(int row) const override;

private:
    double m_cosAngle;
    double m_sinAngle;
};
