#pragma once

#include "CSimpleVisualNode.h"

#include <CColor.h>
#include <values/CVec3.h>

namespace vmk {

// A filled rectangle around a centre, spanned by the unit axes U and V; its normal is U x V.
// With outline set its border is drawn too. Its colour goes into its node state set when made
// and when set; moving or resizing it leaves the node state set as it is.
class CPlane3D : public CSimpleVisualNode
{
public:
    CPlane3D(const CVec3f &centre, const CVec3f &axisU, const CVec3f &axisV, float width,
             float height, const CColor &color, bool outline);

    const CVec3f &Centre() const { return m_centre; }
    const CVec3f &AxisU() const { return m_u; }
    const CVec3f &AxisV() const { return m_v; }
    CVec3f Normal() const { return m_u.Cross(m_v).Normalized(); }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    void SetCentre(const CVec3f &centre);
    void SetSize(float width, float height);
    void SetColor(const CColor &color);

private:
    void build();

    CVec3f m_centre;
    CVec3f m_u;
    CVec3f m_v;
    float m_width;
    float m_height;
    CColor m_color;
    bool m_outline;
};

} // namespace vmk
