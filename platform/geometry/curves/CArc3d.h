#pragma once

#include <curves/CCurve3d.h>

namespace vmk {

// A circular arc in space: a centre, a unit normal, a start point and the angle (radians,
// positive) it turns anticlockwise about the normal. Three points give either the arc from the
// first through the second to the third (kind 0) or the whole circle through them (any other
// kind).
class CArc3d : public CCurve3d
{
public:
    CArc3d() = default;
    CArc3d(const CVec3 &first, const CVec3 &second, const CVec3 &third, int kind);
    CArc3d(const CVec3 &center, const CVec3 &normal, const CVec3 &start, double sweep);

    int Type() const override;
    CArc3d *Clone() const override;
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    static CArc3d *ReadContent(GeoStreamReader &reader);

    CVec3 StartPoint() const override { return m_start; }
    CVec3 EndPoint() const override { return PointAt(1.0); }
    CVec3 PointAt(double fraction) const override;
    double Length() const override;
    CBox3 Box() const override;
    void Reverse() override;

    const CVec3 &Center() const { return m_center; }
    const CVec3 &Normal() const { return m_normal; }
    double Radius() const { return m_center.DistanceTo(m_start); }
    double Sweep() const { return m_sweep; }
    // False for an arc made from collinear or coincident points.
    bool IsValid() const { return m_sweep > 0 && Radius() > 0; }
    // The rotation about the arc's axis by the given fraction of its sweep.
    CMatrix4 RotationAt(double fraction) const;

private:
    CVec3 m_center;
    CVec3 m_normal{0, 0, 1};
    CVec3 m_start;
    double m_sweep = 0.0;
};

} // namespace vmk
