#pragma once

#include "CSimpleVisualNode.h"

#include <CColor.h>
#include <values/CVec3.h>

namespace vmk {

// A sphere of radius scale * radius (model units) around a centre, in one colour; see-through
// when the colour's alpha is below 255; drawn as lines when wireframe is set.
class CSphere3D : public CSimpleVisualNode
{
public:
    CSphere3D(const CVec3f &centre, float scale, float radius, const CColor &color, bool wireframe);

    const CVec3f &Centre() const { return m_centre; }
    float Radius() const { return m_scale * m_radius; }
    void SetColor(const CColor &color);

private:
    void build();

    CVec3f m_centre;
    float m_scale;
    float m_radius;
    CColor m_color;
    bool m_wireframe;
};

} // namespace vmk
