/*
 * Keeps a solid as a single axis-aligned box and builds a polyhedron from its eight corners on
 * demand. A box without volume counts as empty and gives none.
 */
#include "CCuboidBody.h"

#include <bodies/CPolyhedronBody.h>
#include <objects/GeometryType.h>
#include <streams/GeoStreamReader.h>
#include <streams/GeoStreamWriter.h>

namespace vmk {

CCuboidBody::CCuboidBody(const CBox3 &box)
    : m_box(box)
{}

int CCuboidBody::Type() const
{
    return kCuboidBodyType;
}

CCuboidBody *CCuboidBody::Clone() const
{
    return new CCuboidBody(m_box);
}

void CCuboidBody::Transform(const CMatrix4 &matrix)
{
    // This can enlarge the body for good: a unit box turned 45 degrees about z becomes about 1.414
    // wide in x and y, and turning it back does not restore it.
    m_box = m_box.Transformed(matrix);
}

void CCuboidBody::WriteContent(GeoStreamWriter &writer) const
{
    writer.WriteU8(m_box.IsEmpty() ? 0 : 1);
    if (!m_box.IsEmpty()) {
        writer.WriteVec3(m_box.min);
        writer.WriteVec3(m_box.max);
    }
}

CCuboidBody *CCuboidBody::ReadContent(GeoStreamReader &reader)
{
    if (reader.ReadU8() == 0)
        return reader.Ok() ? new CCuboidBody : nullptr;
    const CVec3 min = reader.ReadVec3();
    const CVec3 max = reader.ReadVec3();
    // Equal min and max pass, so a flat box can be read.
    if (!reader.Ok() || max.x < min.x || max.y < min.y || max.z < min.z) {
        reader.Fail();
        return nullptr;
    }
    return new CCuboidBody(CBox3(min, max));
}

CPolyhedronBody *CCuboidBody::CreatePolyhedronBody() const
{
    if (IsEmpty())
        return nullptr;
    // Corner i takes max along x for bit 0, y for bit 1, z for bit 2; faces run outward.
    static const std::vector<std::vector<int>> faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // With no welder built, each corner is appended and its index equals its corner number. Face
    // 0, 2, 3, 1 at min z runs clockwise seen from above, so anticlockwise from below, its
    // outside.
    auto *body = new CPolyhedronBody;
    for (int i = 0; i < 8; ++i)
        body->AddVertex(m_box.Corner(i));
    for (const std::vector<int> &face : faces)
        body->AddFace(face);
    body->CalFacesPlaneCoef();
    return body;
}

} // namespace vmk
