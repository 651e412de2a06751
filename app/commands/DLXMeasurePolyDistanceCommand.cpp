/*
 * Grows one polyline mark: each click after the first fixes the point at the current step,
 * replaces the mark with a longer one and moves the step on. addPoint never goes back to the first
 * step itself, so the line keeps growing click by click. DLXMeasureSumDistanceCommand inherits
 * addPoint and movePoint, so a change to them changes it too.
 */
#include "DLXMeasurePolyDistanceCommand.h"

#include "DLXCommandRegistration.h"

#include <VertexData.h>

#include <cmath>

DLX_REGISTER_COMMAND(DLXMeasurePolyDistanceCommand, L"MeasurePolyDistance", 3);

vmk::EnCommandResult DLXMeasurePolyDistanceCommand::addPoint(const vmk::CVec3f &point)
{
    if (GetStep() <= 0) {
        startMeasurement(point);
        return vmk::eCmdContinue;
    }
    takeClick(point, std::size_t(GetStep()));
    removeCurrentMark();
    completeMark();
    removeRubberBand();
    GotoNextStep();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXMeasurePolyDistanceCommand::movePoint(const vmk::CVec3f &point)
{
    if (GetStep() > 0)
        followPointer(point, std::size_t(GetStep()));
    return vmk::eCmdContinue;
}

int DLXMeasurePolyDistanceCommand::linePrimitive() const
{
    return vmk::ePrimitiveLineStrip;
}

double DLXMeasurePolyDistanceCommand::measuredValue() const
{
    double sum = 0.0;
    // Starts at 1, so with no point or one the sum is 0; segments of 3000 and 4000 give 7.0.
    for (std::size_t i = 1; i < m_points.size(); ++i)
        sum += std::sqrt((m_points[i] - m_points[i - 1]).LengthSq());
    return sum / 1000.0;
}

std::vector<vmk::CVec3f> DLXMeasurePolyDistanceCommand::markedPoints(bool temporary) const
{
    return fixedOrAllPoints(temporary);
}

vmk::CVec3f DLXMeasurePolyDistanceCommand::textPosition() const
{
    const std::size_t n = m_points.size();
    return n < 2 ? vmk::CVec3f() : (m_points[n - 2] + m_points[n - 1]) * 0.5f;
}

void DLXMeasurePolyDistanceCommand::updateRubberBand()
{
    const std::size_t n = m_points.size();
    // Earlier segments are already in the mark, so only the last one has to follow the pointer.
    if (n >= 2)
        showRubberBand({m_points[n - 2], m_points[n - 1]});
}
