#pragma once

#include "CScreenNode.h"

#include <vector>

namespace vmk {

// Line segments in screen pixels (pairs of vertices, y upward) drawn at a model point.
class CVectorGraphics2D : public CScreenNode
{
public:
    CVectorGraphics2D(std::vector<CVec2f> vertices, std::vector<CColor> colors,
                      const CVec3f &anchor, const CVec2f &offset, bool depthTest = false,
                      const CVec2f &direction = CVec2f(1, 0), float lineWidth = 1.0f,
                      const CVec2f &scale = CVec2f(1, 1));

    const std::vector<CVec2f> &Vertices() const { return m_vertices; }
    // One colour per vertex, or one for all; none draws in the node's colour.
    const std::vector<CColor> &Colors() const { return m_colors; }
    bool IsDepthTested() const { return m_depthTest; }
    float LineWidth() const { return m_lineWidth; }
    const CVec2f &Direction() const { return m_direction; }

private:
    std::vector<CVec2f> m_vertices;
    std::vector<CColor> m_colors;
    bool m_depthTest;
    CVec2f m_direction;
    float m_lineWidth;
};

} // namespace vmk
