#include "CArc3d.h"

#include <objects/GeometryType.h>
#include <streams/GeoStreamReader.h>
#include <streams/GeoStreamWriter.h>

#include <cmath>

namespace vmk {
namespace {

constexpr double kTwoPi = 2.0 * M_PI;

} // namespace

CArc3d::CArc3d(const CVec3 &first, const CVec3 &second, const CVec3 &third, int kind)
{
    const CVec3 a = second - first, b = third - first;
    const CVec3 n = a.Cross(b);
    const double d = 2.0 * n.LengthSq();
    if (d < 1e-300)
        return;
    const CVec3 offset = (n.Cross(a) * b.LengthSq() + b.Cross(n) * a.LengthSq()) / d;
    m_center = first + offset;
    m_normal = n.Normalized();
    m_start = first;
    if (kind != 0) {
        m_sweep = kTwoPi;
        return;
    }
    const CVec3 u = (first - m_center).Normalized();
    const CVec3 v = m_normal.Cross(u);
    const CVec3 e = third - m_center;
    double angle = std::atan2(e.Dot(v), e.Dot(u));
    if (angle <= 0)
        angle += kTwoPi;
    m_sweep = angle;
}

CArc3d::CArc3d(const CVec3 &center, const CVec3 &normal, const CVec3 &start, double sweep)
    : m_center(center)
    , m_normal(normal.Normalized())
    , m_start(start)
    , m_sweep(sweep)
{
    if (m_sweep < 0) {
        m_normal = -m_normal;
        m_sweep = -m_sweep;
    }
    // More than a full turn is a full turn; an undefined sweep makes no arc.
    m_sweep = m_sweep == m_sweep ? std::min(m_sweep, kTwoPi) : 0.0;
}

int CArc3d::Type() const
{
    return kArc3dType;
}

CArc3d *CArc3d::Clone() const
{
    return new CArc3d(*this);
}

void CArc3d::Transform(const CMatrix4 &matrix)
{
    const CVec3 axisPoint = matrix.TransformPoint(m_center + m_normal);
    m_center = matrix.TransformPoint(m_center);
    m_start = matrix.TransformPoint(m_start);
    CVec3 normal = axisPoint - m_center;
    normal.Normalize();
    // A mirror turns the arc the other way round its axis.
    m_normal = matrix.Determinant3() < 0 ? -normal : normal;
}

void CArc3d::WriteContent(GeoStreamWriter &writer) const
{
    writer.WriteVec3(m_center);
    writer.WriteVec3(m_normal);
    writer.WriteVec3(m_start);
    writer.WriteDouble(m_sweep);
}

CArc3d *CArc3d::ReadContent(GeoStreamReader &reader)
{
    const CVec3 center = reader.ReadVec3();
    const CVec3 normal = reader.ReadVec3();
    const CVec3 start = reader.ReadVec3();
    const double sweep = reader.ReadDouble();
    // More than a full turn means nothing for an arc.
    if (!reader.Ok() || std::abs(sweep) > 2 * M_PI + 1e-9) {
        reader.Fail();
        return nullptr;
    }
    auto *arc = new CArc3d(center, normal, start, sweep);
    // Keep the stored normal bit for bit so that a round trip is exact.
    arc->m_normal = sweep < 0 ? -normal : normal;
    return arc;
}

CMatrix4 CArc3d::RotationAt(double fraction) const
{
    return CMatrix4::Translation(-m_center) * CMatrix4::Rotation(m_normal, m_sweep * fraction) *
           CMatrix4::Translation(m_center);
}

CVec3 CArc3d::PointAt(double fraction) const
{
    return RotationAt(fraction).TransformPoint(m_start);
}

double CArc3d::Length() const
{
    return Radius() * m_sweep;
}

CBox3 CArc3d::Box() const
{
    CBox3 box;
    constexpr int kSamples = 64;
    for (int i = 0; i <= kSamples; ++i)
        box.Extend(PointAt(double(i) / kSamples));
    // Between samples the arc bulges out by at most this much.
    const double bulge = Radius() * (1.0 - std::cos(m_sweep / (2.0 * kSamples)));
    box.min -= CVec3(bulge, bulge, bulge);
    box.max += CVec3(bulge, bulge, bulge);
    return box;
}

void CArc3d::Reverse()
{
    m_start = EndPoint();
    m_normal = -m_normal;
}

} // namespace vmk
