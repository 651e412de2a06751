#pragma once

#include <values/CMatrix4.h>
#include <values/CVec3.h>

namespace vmk {

// A coordinate frame: an origin and three axes, unit and right-handed as the builders make
// them. Local coordinates (u, v, w) mean origin + u * x + v * y + w * z.
class CCoordSystem
{
public:
    CCoordSystem() = default;
    CCoordSystem(const CVec3 &origin, const CVec3 &xAxis, const CVec3 &yAxis, const CVec3 &zAxis);
    // A frame from an origin, a normal (z) and a direction for x, made orthonormal; x is taken
    // from the world when it is parallel to the normal.
    static CCoordSystem FromNormal(const CVec3 &origin, const CVec3 &zAxis,
                                   const CVec3 &xHint = CVec3(1, 0, 0));
    static CCoordSystem FromMatrix(const CMatrix4 &localToWorld);

    const CVec3 &Origin() const { return m_origin; }
    const CVec3 &XAxis() const { return m_xAxis; }
    const CVec3 &YAxis() const { return m_yAxis; }
    const CVec3 &ZAxis() const { return m_zAxis; }
    void SetOrigin(const CVec3 &origin) { m_origin = origin; }

    CMatrix4 LocalToWorld() const;
    CMatrix4 WorldToLocal() const;
    CVec3 PointToWorld(const CVec3 &local) const;
    CVec3 PointToLocal(const CVec3 &world) const;
    void Transform(const CMatrix4 &matrix);

    bool operator==(const CCoordSystem &o) const;
    bool operator!=(const CCoordSystem &o) const { return !(*this == o); }

private:
    CVec3 m_origin;
    CVec3 m_xAxis{1, 0, 0};
    CVec3 m_yAxis{0, 1, 0};
    CVec3 m_zAxis{0, 0, 1};
};

} // namespace vmk
