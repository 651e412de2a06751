/*
 * Builds the curve for one axis of a grid laid out around its offset point. Types 0 and 1 give
 * straight radial lines, and types 2 and 3 give arcs about that point. Both count degrees from the
 * grid's direction, with the sign flipped when the grid runs clockwise.
 */
#include "ArcAxisGridNode.h"

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <values/Tolerance.h>

#include <cmath>

ArcAxisGridNode::ArcAxisGridNode(quint64 id, double startRadius, bool clockwise, double elevation)
    : AxisGridNode(id, 2)
    , m_startRadius(startRadius)
    , m_clockwise(clockwise)
{
    setElevation(elevation);
}

AxisGridNode::Curve ArcAxisGridNode::makeAxisCurve(int type, double position,
                                                   const vmk::CVec2 &extent) const
{
    const double sense = m_clockwise ? -1.0 : 1.0;
    const double base = std::atan2(direction().y, direction().x);
    if (type == 0 || type == 1) {
        const double turn = base + sense * position * M_PI / 180.0;
        // This points at the centre, so negative parameters lie outwards: start radius 10 with
        // extent 0 to 5 gives -15 to -10.
        const vmk::CVec2 inward(-std::cos(turn), -std::sin(turn));
        // Outer end first.
        return Curve(new vmk::CLine2d(offset(), inward, -(m_startRadius + extent.y),
                                      -(m_startRadius + extent.x)));
    }
    if (type == 2 || type == 3) {
        double radius = m_startRadius + position;
        // An arc that would shrink to the centre gets a tiny radius instead of zero.
        if (std::fabs(radius) <= std::max(vmk::g_DistEpsilon, 1e-12))
            radius = 0.001;
        return Curve(new vmk::CArc2d(offset(), radius, base + sense * extent.x * M_PI / 180.0,
                                     base + sense * extent.y * M_PI / 180.0));
    }
    return {};
}

std::pair<bool, int> ArcAxisGridNode::labelPlacement(int row) const
{
    return {false, row < 2 ? (m_clockwise ? -1 : 1) : 0};
}
