/*
 * Measures between two points kept at fixed places in m_points: index 0 is the first click, index
 * 1 the pointer and then the second click. A complete mark either clears both or, where
 * keepsBasePoint() is true, leaves the step and the base point so that each later click goes to
 * index 1 again.
 */
#include "DLXMeasureDistanceCommand.h"

#include "DLXCommandRegistration.h"

#include <VertexData.h>

#include <cmath>

DLX_REGISTER_COMMAND(DLXMeasureDistanceCommand, L"MeasureDistance", 3);

vmk::EnCommandResult DLXMeasureDistanceCommand::addPoint(const vmk::CVec3f &point)
{
    if (GetStep() <= 0) {
        startMeasurement(point);
        return vmk::eCmdContinue;
    }
    takeClick(point, 1);
    completeMark();
    removeRubberBand();
    // The points may go only after completeMark(): without them measuredValue() returns 0 and
    // markedPoints() nothing.
    if (!keepsBasePoint()) {
        m_points.clear();
        GotoFirstStep();
    }
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXMeasureDistanceCommand::movePoint(const vmk::CVec3f &point)
{
    if (GetStep() > 0)
        followPointer(point, 1);
    return vmk::eCmdContinue;
}

int DLXMeasureDistanceCommand::linePrimitive() const
{
    return vmk::ePrimitiveLineStrip;
}

double DLXMeasureDistanceCommand::measuredValue() const
{
    if (m_points.size() < 2)
        return 0.0;
    return std::sqrt((m_points[1] - m_points[0]).LengthSq()) / 1000.0f;
}

std::vector<vmk::CVec3f> DLXMeasureDistanceCommand::markedPoints(bool temporary) const
{
    if (m_points.empty())
        return {};
    // While the pointer moves, the second point is not fixed yet and is left out.
    if (temporary || m_points.size() < 2)
        return {m_points[0]};
    return {m_points[0], m_points[1]};
}

vmk::CVec3f DLXMeasureDistanceCommand::textPosition() const
{
    if (m_points.size() < 2)
        return vmk::CVec3f();
    return (m_points[0] + m_points[1]) * 0.5f;
}
