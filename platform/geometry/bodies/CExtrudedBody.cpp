/*
 * Represents a solid as a flat profile, a frame that places it and a depth along the frame's z
 * axis. Moving the body changes the frame and depth but leaves the profile alone. Polyhedral
 * copies are made on request: discretize turns the profile into point loops, placements gives the
 * two ends, and the prism builder joins them as a body or as packed lists. A profile without loops
 * or a zero depth yields no copy.
 */
#include "CExtrudedBody.h"

#include <bodies/CPolyhedronBody.h>
#include <bodies/PrismBuilder.h>
#include <curves/CPolygon.h>
#include <objects/GeometryType.h>
#include <recognition/PackedPolyhedron.h>
#include <streams/GeoStreamReader.h>
#include <streams/GeoStreamWriter.h>

#include <cmath>

namespace vmk {

// A null polygon is replaced by an empty one, so m_polygon is never null and the other methods use
// it unchecked. The reference taken here is given back in the destructor.
CExtrudedBody::CExtrudedBody(const CCoordSystem &frame, CPolygon *polygon, double depth)
    : m_frame(frame)
    , m_polygon(polygon ? polygon : new CPolygon)
    , m_depth(depth)
{
    m_polygon->Ref();
}

// The profile is cloned rather than shared, so a change to one body's polygon does not reach the
// other.
CExtrudedBody::CExtrudedBody(const CExtrudedBody &other)
    : CExtrudedBody(other.m_frame, other.m_polygon->Clone(), other.m_depth)
{}

CExtrudedBody::~CExtrudedBody()
{
    m_polygon->Unref();
}

int CExtrudedBody::Type() const
{
    return kExtrudedBodyType;
}

CExtrudedBody *CExtrudedBody::Clone() const
{
    return new CExtrudedBody(*this);
}

void CExtrudedBody::Transform(const CMatrix4 &matrix)
{
    // The profile stays in frame coordinates; only the frame moves. A scaled z axis is folded
    // back into the depth so that the axis stays a unit direction.
    const CVec3 top = matrix.TransformPoint(m_frame.PointToWorld({0, 0, m_depth}));
    // The top point has to be taken before this line, while the frame still holds its old
    // position. With depth 3 and a uniform scale of 2, top minus the new origin is 6 long, so the
    // depth becomes 6 and z is divided back to length 1. A zero depth leaves no direction to
    // measure, and the transformed frame is kept as it is.
    m_frame.Transform(matrix);
    CVec3 z = top - m_frame.Origin();
    const double depth = z.Length();
    if (depth > 0) {
        m_depth = depth;
        z = z / depth;
        m_frame = CCoordSystem(m_frame.Origin(), m_frame.XAxis(), m_frame.YAxis(), z);
    }
}

void CExtrudedBody::WriteContent(GeoStreamWriter &writer) const
{
    writer.WriteVec3(m_frame.Origin());
    writer.WriteVec3(m_frame.XAxis());
    writer.WriteVec3(m_frame.YAxis());
    writer.WriteVec3(m_frame.ZAxis());
    writer.WriteDouble(m_depth);
    m_polygon->WriteContent(writer);
}

CExtrudedBody *CExtrudedBody::ReadContent(GeoStreamReader &reader)
{
    const CVec3 origin = reader.ReadVec3();
    const CVec3 x = reader.ReadVec3();
    const CVec3 y = reader.ReadVec3();
    const CVec3 z = reader.ReadVec3();
    const double depth = reader.ReadDouble();
    // Checked before the polygon is read, so no profile is created that would then have to be
    // released.
    if (!reader.Ok())
        return nullptr;
    CPolygon *polygon = CPolygon::ReadContent(reader);
    if (!polygon)
        return nullptr;
    return new CExtrudedBody(CCoordSystem(origin, x, y, z), polygon, depth);
}

CBox3 CExtrudedBody::Box() const
{
    const CBox2 profile = m_polygon->Box();
    CBox3 box;
    if (profile.IsEmpty())
        return box;
    const CMatrix4 toWorld = m_frame.LocalToWorld();
    // Arcs stay within the profile's box, so the corners of the swept box bound the body.
    return CBox3({profile.min.x, profile.min.y, 0}, {profile.max.x, profile.max.y, m_depth})
        .Transformed(toWorld);
}

double CExtrudedBody::Volume() const
{
    const CVec3 &x = m_frame.XAxis(), &y = m_frame.YAxis(), &z = m_frame.ZAxis();
    // The triple product accounts for scaled x and y axes and for a slanted z. With unit, square x
    // and y and z leaning 60 degrees from the normal it is 0.5, so area 2 and depth 3 give 3.
    return m_polygon->Area() * m_depth * std::abs(x.Cross(y).Dot(z));
}

bool CExtrudedBody::IsEmpty() const
{
    return m_polygon->LoopCount() == 0 || m_depth == 0.0;
}

CPolyhedronBody *CExtrudedBody::CreatePolyhedronBody() const
{
    return CreatePolyhedronBody(0.0, kArcAngleStep);
}

CPolyhedronBody *CExtrudedBody::CreatePolyhedronBody(double chordTolerance,
                                                     double angleTolerance) const
{
    std::vector<std::vector<CVec2>> loops;
    if (!discretize(loops, chordTolerance, angleTolerance))
        return nullptr;
    return BuildPrism(loops, placements(), false);
}

PackedPolyhedron CExtrudedBody::CreatePackedPolyhedron() const
{
    std::vector<std::vector<CVec2>> loops;
    if (!discretize(loops, 0.0, kArcAngleStep))
        return {};
    return PackPrism(loops, placements(), false);
}

bool CExtrudedBody::discretize(std::vector<std::vector<CVec2>> &loops, double chordTolerance,
                               double angleTolerance) const
{
    // The loops may be filled even when the answer is false for a zero depth, so callers must go
    // by the answer.
    return PolygonDiscrete(*m_polygon, loops, chordTolerance, angleTolerance) != 0 &&
           m_depth != 0.0;
}

std::vector<CMatrix4> CExtrudedBody::placements() const
{
    const CMatrix4 bottom = m_frame.LocalToWorld();
    const CMatrix4 top = CMatrix4::Translation(m_frame.ZAxis() * m_depth);
    return {bottom, bottom * top};
}

} // namespace vmk
