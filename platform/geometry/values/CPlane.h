#pragma once

#include <values/CCoordSystem.h>
#include <values/CVec2.h>

namespace vmk {

// A plane with its own 2D coordinates: an origin, two unit axes in the plane and the unit
// normal (the frame's z axis).
class CPlane
{
public:
    CPlane() = default;

    // The plane through the point with that normal; false (and no change) for a zero normal.
    bool Create(const CVec3 &point, const CVec3 &normal);
    // The plane through three points, normal (b - a) x (c - a); false for points on one line.
    bool CreateByPoints(const CVec3 &a, const CVec3 &b, const CVec3 &c);

    const CVec3 &Origin() const { return m_frame.Origin(); }
    const CVec3 &Normal() const { return m_frame.ZAxis(); }
    const CCoordSystem &Frame() const { return m_frame; }
    // Positive on the side the normal points to.
    double SignedDistance(const CVec3 &p) const { return (p - Origin()).Dot(Normal()); }
    // The plane coordinates of the point's projection onto the plane.
    CVec2 GetProjectivePoint(const CVec3 &p) const;
    CVec3 PointAt(const CVec2 &planePoint) const;

private:
    CCoordSystem m_frame;
};

// The coefficients of a plane a x + b y + c z + d = 0 with (a, b, c) of unit length.
class CPlaneCoef
{
public:
    enum Side : int { kFront = 0, kOnPlane = 1, kBack = 2 };

    CPlaneCoef() = default;
    CPlaneCoef(double a, double b, double c, double d)
        : m_a(a)
        , m_b(b)
        , m_c(c)
        , m_d(d)
    {}

    // From three points, normal (b - a) x (c - a); false for points on one line.
    bool CalPlaneCoef(const CVec3 &a, const CVec3 &b, const CVec3 &c);
    double Distance(const CVec3 &p) const { return m_a * p.x + m_b * p.y + m_c * p.z + m_d; }
    // kOnPlane within the tolerance, else kFront (the normal's side) or kBack.
    int SideOfPlane(const CVec3 &p, double tolerance) const;

    double A() const { return m_a; }
    double B() const { return m_b; }
    double C() const { return m_c; }
    double D() const { return m_d; }

private:
    double m_a = 1.0;
    double m_b = 0.0;
    double m_c = 0.0;
    double m_d = 0.0;
};

} // namespace vmk
