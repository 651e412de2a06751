#include "CLine2d.h"

#include <objects/GeometryType.h>
#include <streams/GeoStreamReader.h>
#include <streams/GeoStreamWriter.h>

namespace vmk {

CLine2d::CLine2d(const CVec2 &start, const CVec2 &end)
    : m_start(start)
    , m_end(end)
{}

CLine2d::CLine2d(const CVec2 &point, const CVec2 &direction, double from, double to)
{
    const CVec2 unit = direction.Normalized();
    m_start = point + unit * from;
    m_end = point + unit * to;
}

int CLine2d::Type() const
{
    return kLine2dType;
}

CLine2d *CLine2d::Clone() const
{
    return new CLine2d(*this);
}

void CLine2d::Transform(const CMatrix4 &matrix)
{
    const CVec3 start = matrix.TransformPoint({m_start.x, m_start.y, 0});
    const CVec3 end = matrix.TransformPoint({m_end.x, m_end.y, 0});
    m_start = {start.x, start.y};
    m_end = {end.x, end.y};
}

void CLine2d::WriteContent(GeoStreamWriter &writer) const
{
    writer.WriteVec2(m_start);
    writer.WriteVec2(m_end);
}

CLine2d *CLine2d::ReadContent(GeoStreamReader &reader)
{
    const CVec2 start = reader.ReadVec2();
    const CVec2 end = reader.ReadVec2();
    return reader.Ok() ? new CLine2d(start, end) : nullptr;
}

CVec2 CLine2d::GetPoint(double parameter) const
{
    const double length = Length();
    if (length == 0.0)
        return m_start;
    return m_start + (m_end - m_start) * (parameter / length);
}

CVec2 CLine2d::StartTangent() const
{
    return (m_end - m_start).Normalized();
}

double CLine2d::Length() const
{
    return m_start.DistanceTo(m_end);
}

CBox2 CLine2d::Box() const
{
    CBox2 box;
    box.Extend(m_start);
    box.Extend(m_end);
    return box;
}

void CLine2d::Reverse()
{
    std::swap(m_start, m_end);
}

void CLine2d::Move(const CVec2 &offset)
{
    m_start += offset;
    m_end += offset;
}

void CLine2d::Discretize(double, double, std::vector<CVec2> &points) const
{
    points.push_back(m_end);
}

} // namespace vmk
