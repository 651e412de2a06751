/*
 * Builds a polygon click by click and replaces its mark as it grows. The step is the index of the
 * point being placed: addPoint stores the click there, acceptsLastPoint tests it, and only an
 * accepted point advances the step, while movePoint keeps working on the same index. The third
 * accepted point fixes m_plane and m_planeCoef; later clicks are tested against the one and the
 * area is projected on the other, so neither is meaningful before that.
 */
#include "DLXMeasureAreaCommand.h"

#include "DLXCommandRegistration.h"

#include <VertexData.h>
#include <CRefPtr.h>
#include <curves/CPolygon.h>

#include <algorithm>
#include <cmath>

DLX_REGISTER_COMMAND(DLXMeasureAreaCommand, L"MeasureArea", 3);

namespace {

// Points closer than this (squared, in model units) are one point.
constexpr float kSameAreaPointSq = 1.4210854715202004e-14f;

vmk::CVec3 areaPoint(const vmk::CVec3f &point)
{
    return vmk::CVec3(point);
}

} // namespace

double DLXMeasureAreaCommand::planeTolerance(const std::vector<vmk::CVec3f> &points)
{
    if (points.empty())
        return 0.01;
    vmk::CVec3 low = areaPoint(points.front()), high = low;
    double largest = 0.0;
    for (const vmk::CVec3f &point : points) {
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], double(point[i]));
            high[i] = std::max(high[i], double(point[i]));
            largest = std::max(largest, std::abs(double(point[i])));
        }
    }
    // Coordinates are floats, whose rounding grows with distance from the origin, so position
    // counts as well as extent: 50000 and 20000 give 0.07, while 1000 and 500 give 0.0015 and fall
    // back to 0.01.
    return std::max(0.01, 1e-6 * (largest + (high - low).Length()));
}

vmk::EnCommandResult DLXMeasureAreaCommand::addPoint(const vmk::CVec3f &point)
{
    const int step = GetStep();
    if (step <= 0) {
        startMeasurement(point);
        return vmk::eCmdContinue;
    }
    takeClick(point, std::size_t(step));
    // A refused click stays as the point that the next move replaces.
    if (!acceptsLastPoint(step))
        return vmk::eCmdContinue;
    // Two points enclose no area, so the first mark comes with the third; the old mark goes before
    // the new one is made, leaving one per polygon.
    if (m_points.size() > 2) {
        removeCurrentMark();
        completeMark();
        removeRubberBand();
    }
    GotoNextStep();
    return vmk::eCmdContinue;
}

// Needs at least two points, since n - 2 would wrap below zero; addPoint calls it only after the
// first click.
bool DLXMeasureAreaCommand::acceptsLastPoint(int step)
{
    const std::size_t n = m_points.size();
    if ((m_points[n - 1] - m_points[n - 2]).LengthSq() <= kSameAreaPointSq)
        return false;
    if (step == 2) {
        const vmk::CVec3 a = areaPoint(m_points[0]), b = areaPoint(m_points[1]),
                         c = areaPoint(m_points[2]);
        if (!m_plane.CreateByPoints(a, b, c))
            return false;
        m_planeCoef.CalPlaneCoef(a, b, c);
        return true;
    }
    // A tolerance of the model's size: a machine epsilon refused points on any tilted face.
    return step < 2
           || m_planeCoef.SideOfPlane(areaPoint(m_points[n - 1]), planeTolerance(m_points))
                  == vmk::CPlaneCoef::kOnPlane;
}

vmk::EnCommandResult DLXMeasureAreaCommand::movePoint(const vmk::CVec3f &point)
{
    if (GetStep() > 0)
        followPointer(point, std::size_t(GetStep()));
    return vmk::eCmdContinue;
}

int DLXMeasureAreaCommand::linePrimitive() const
{
    return vmk::ePrimitiveLineLoop;
}

double DLXMeasureAreaCommand::measuredValue() const
{
    if (m_points.size() < 3)
        return 0.0;
    std::vector<vmk::CVec2> projected;
    projected.reserve(m_points.size());
    for (const vmk::CVec3f &point : m_points)
        projected.push_back(m_plane.GetProjectivePoint(areaPoint(point)));
    const vmk::CRefPtr<vmk::CPolygon> polygon(new vmk::CPolygon(projected));
    // Taking the absolute value makes clockwise and anticlockwise outlines alike; 2000 by 3000 mm
    // gives 6000000 / 1000000 = 6 m2.
    return std::abs(polygon->Area()) / 1000000.0;
}

QString DLXMeasureAreaCommand::resultText() const
{
    return QString::number(measuredValue(), 'f', 2) + QStringLiteral("m2");
}

std::vector<vmk::CVec3f> DLXMeasureAreaCommand::markedPoints(bool temporary) const
{
    return fixedOrAllPoints(temporary);
}

vmk::CVec3f DLXMeasureAreaCommand::textPosition() const
{
    if (m_points.size() < 3)
        return vmk::CVec3f();
    // The mean of the corners, not the centre of area: extra points along one edge pull the text
    // towards it.
    vmk::CVec3f sum;
    for (const vmk::CVec3f &point : m_points)
        sum += point;
    return sum * (1.0f / float(m_points.size()));
}

// The two edges the point under the pointer would close: to the last fixed point and the first.
void DLXMeasureAreaCommand::updateRubberBand()
{
    const std::size_t n = m_points.size();
    if (n < 2)
        return;
    std::vector<vmk::CVec3f> edges{m_points[n - 1]};
    // At step 1 the last fixed point is also the first, so it is added once, by the push after
    // this one.
    if (GetStep() >= 2)
        edges.push_back(m_points[n - 2]);
    edges.push_back(m_points[0]);
    showRubberBand(edges);
}
