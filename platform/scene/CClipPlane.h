#pragma once

#include <CReferenced.h>
#include <values/CVec3.h>

namespace vmk {

// A plane a*x + b*y + c*z + d = 0 in model coordinates. Points where the left side is negative
// are cut away.
class CClipPlane : public CReferenced
{
public:
    CClipPlane() = default;

    void SetClipPlaneNum(int number) { m_number = number; }
    int GetClipPlaneNum() const { return m_number; }
    void SetClipPlane(double a, double b, double c, double d);
    void GetClipPlane(double &a, double &b, double &c, double &d) const;
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    // Signed distance factor of a point: negative on the side that is cut away.
    double Evaluate(const CVec3 &p) const { return m_a * p.x + m_b * p.y + m_c * p.z + m_d; }

private:
    int m_number = 0;
    double m_a = 0, m_b = 0, m_c = 1, m_d = 0;
    bool m_enabled = true;
};

} // namespace vmk
