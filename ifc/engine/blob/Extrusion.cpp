#include "Extrusion.h"

namespace Stepweave {

void Extrusion::transform(const Matrix4 &m)
{
    for (Vector3 &p : m_profile)
        p = transformPoint(m, p);
    const Vector3 d = m_direction;
    for (int r = 0; r < 3; ++r)
        m_direction[r] = m[r * 4] * d[0] + m[r * 4 + 1] * d[1] + m[r * 4 + 2] * d[2];
}

std::unique_ptr<Geometry> Extrusion::clone() const
{
    return std::make_unique<Extrusion>(*this);
}

int Extrusion::serializedSize(bool singlePrecision) const
{
    return recordSize(8 + (m_profile.size() + 1) * static_cast<size_t>(pointSize(singlePrecision)));
}

} // namespace Stepweave
