#include "CVectorGraphics2D.h"

namespace vmk {

CVectorGraphics2D::CVectorGraphics2D()
    : CScreenNode(CVec3f(), CVec3f(), CVec2f(0, 0), 0.0f, CVec2f(1, 1), CColor())
    , m_shape(new CPrimitiveRenderable)
{}

CVectorGraphics2D::CVectorGraphics2D(std::vector<CVec3f> vertices, std::vector<CColor> colors,
                                     const CVec3f &anchor, const CVec3f &offset, bool depthTest,
                                     const CVec2f &screenOffset, float angle, const CVec2f &scale)
    : CScreenNode(anchor, offset, screenOffset, angle, scale,
                  colors.empty() ? CColor() : colors.front())
    , m_shape(new CPrimitiveRenderable)
    , m_depthTest(depthTest)
{
    m_shape->SetVertexArray(std::move(vertices));
    m_shape->SetColorArray(std::move(colors));
}

CRenderable *CVectorGraphics2D::GetRenderable(int index) const
{
    return index == 0 ? m_shape.get() : nullptr;
}

} // namespace vmk
