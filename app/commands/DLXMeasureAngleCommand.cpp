#include "DLXMeasureAngleCommand.h"

#include "DLXCommandRegistration.h"

#include <VertexData.h>

#include <algorithm>
#include <cmath>

DLX_REGISTER_COMMAND(DLXMeasureAngleCommand, L"MeasureAngle", 3);

namespace {

// Points closer than this (squared, in model units) are one point.
constexpr float kSameAnglePointSq = 1.4210854715202004e-14f;

} // namespace

vmk::EnCommandResult DLXMeasureAngleCommand::addPoint(const vmk::CVec3f &point)
{
    const int step = GetStep();
    if (step <= 0) {
        startMeasurement(point);
        return vmk::eCmdContinue;
    }
    // A click on the previous point makes a leg of no length: its angle has no value.
    if ((point - m_points[std::size_t(step) - 1]).LengthSq() <= kSameAnglePointSq)
        return vmk::eCmdContinue;
    takeClick(point, std::size_t(step));
    if (step == 1) {
        GotoNextStep();
        return vmk::eCmdContinue;
    }
    // The three points stay until the next measurement starts.
    completeMark();
    removeRubberBand();
    GotoFirstStep();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXMeasureAngleCommand::movePoint(const vmk::CVec3f &point)
{
    if (GetStep() > 0)
        followPointer(point, std::size_t(GetStep()));
    return vmk::eCmdContinue;
}

int DLXMeasureAngleCommand::linePrimitive() const
{
    return vmk::ePrimitiveLineStrip;
}

double DLXMeasureAngleCommand::measuredValue() const
{
    if (m_points.size() < 3)
        return 0.0;
    const vmk::CVec3f u = m_points[0] - m_points[1];
    const vmk::CVec3f v = m_points[2] - m_points[1];
    const float c = std::clamp(u.Dot(v) / std::sqrt(u.LengthSq() * v.LengthSq()), -1.0f, 1.0f);
    return double(std::acos(c)) * 180.0 / 3.141592653589793;
}

QString DLXMeasureAngleCommand::resultText() const
{
    return QString::number(measuredValue(), 'f', 2) + QChar(0x00B0);
}

std::vector<vmk::CVec3f> DLXMeasureAngleCommand::markedPoints(bool temporary) const
{
    return fixedOrAllPoints(temporary);
}

vmk::CVec3f DLXMeasureAngleCommand::textPosition() const
{
    return m_points.size() < 3 ? vmk::CVec3f() : m_points[1];
}
