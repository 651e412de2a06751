#include "CVectorGraphics2D.h"

namespace vmk {

CVectorGraphics2D::CVectorGraphics2D(std::vector<CVec2f> vertices, std::vector<CColor> colors,
                                     const CVec3f &anchor, const CVec2f &offset, bool depthTest,
                                     const CVec2f &direction, float lineWidth, const CVec2f &scale)
    : CScreenNode(anchor, offset, colors.empty() ? CColor() : colors.front())
    , m_vertices(std::move(vertices))
    , m_colors(std::move(colors))
    , m_depthTest(depthTest)
    , m_direction(direction)
    , m_lineWidth(lineWidth)
{
    SetScreenScale(scale);
}

} // namespace vmk
