/*
 * Builds each axis as a line through a point stepped from the grid's offset along one direction
 * and running along the other, which is the first turned by the included angle.
 */
#include "LineAxisGridNode.h"

#include <curves/CLine2d.h>

#include <cmath>

LineAxisGridNode::LineAxisGridNode(quint64 id, double includedAngleDegrees, double elevation)
    : AxisGridNode(id, includedAngleDegrees == 90.0 ? 0 : 1)
    , m_cosAngle(std::cos(includedAngleDegrees * M_PI / 180.0))
    , m_sinAngle(std::sin(includedAngleDegrees * M_PI / 180.0))
{
    setElevation(elevation);
}

AxisGridNode::Curve LineAxisGridNode::makeAxisCurve(int type, double position,
                                                    const vmk::CVec2 &extent) const
{
    const vmk::CVec2 d = direction();
    // For d = (1, 0) and 90 degrees r is (0, 1), up to rounding.
    const vmk::CVec2 r(d.x * m_cosAngle - d.y * m_sinAngle, d.x * m_sinAngle + d.y * m_cosAngle);
    const bool firstDirection = type == 0 || type == 1;
    if (type < 0 || type > 3)
        return {};
    const vmk::CVec2 through = offset() + (firstDirection ? d : r) * position;
    vmk::CRefPtr<vmk::CLine2d> line(
        new vmk::CLine2d(through, firstDirection ? r : d, extent.x, extent.y));
    // Swapping the ends makes these two types run against types 1 and 2.
    if (type == 0 || type == 3)
        line->Set(line->EndPoint(), line->StartPoint());
    return Curve(line.get());
}

std::pair<bool, int> LineAxisGridNode::labelPlacement(int row) const
{
    return {row == 0 || row == 3, 0};
}
