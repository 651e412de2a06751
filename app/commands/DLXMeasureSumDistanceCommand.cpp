#include "DLXMeasureSumDistanceCommand.h"

#include "DLXCommandRegistration.h"

#include <VertexData.h>

#include <cmath>

DLX_REGISTER_COMMAND(DLXMeasureSumDistanceCommand, L"MeasureSumDistance", 3);

int DLXMeasureSumDistanceCommand::linePrimitive() const
{
    return vmk::ePrimitiveLines;
}

double DLXMeasureSumDistanceCommand::measuredValue() const
{
    double sum = 0.0;
    for (std::size_t i = 1; i < pairedCount(); i += 2)
        sum += std::sqrt((m_points[i] - m_points[i - 1]).LengthSq());
    return sum / 1000.0;
}

// The rubber band marks where the current pair starts.
std::vector<vmk::CVec3f> DLXMeasureSumDistanceCommand::markedPoints(bool temporary) const
{
    if (temporary)
        return m_points.size() >= 2 ? std::vector<vmk::CVec3f>{m_points[m_points.size() - 2]}
                                    : std::vector<vmk::CVec3f>{};
    return {m_points.begin(), m_points.begin() + std::ptrdiff_t(pairedCount())};
}

vmk::CVec3f DLXMeasureSumDistanceCommand::textPosition() const
{
    const std::size_t end = pairedCount();
    return end < 2 ? vmk::CVec3f() : (m_points[end - 2] + m_points[end - 1]) * 0.5f;
}

// Only the pair being drawn: with an odd count the rubber band stays as it is.
void DLXMeasureSumDistanceCommand::updateRubberBand()
{
    if (m_points.size() >= 2 && m_points.size() % 2 == 0)
        DLXMeasurePolyDistanceCommand::updateRubberBand();
}
