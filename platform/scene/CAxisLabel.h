#pragma once

#include "CVectorText2D.h"

#include <vector>

namespace vmk {

// A grid axis name in a circle, facing the screen at a model point. The slide path (model
// points) is where the label may move to stay in view; it is kept for the viewer to use.
class CAxisLabel : public CVectorText2D
{
public:
    CAxisLabel(const CVec3f &position, const CVec3f &direction, float radius,
               const CColor &textColor, const CColor &circleColor, const std::wstring &text,
               float textHeight);

    float CircleRadius() const { return m_radius; }
    const CColor &CircleColor() const { return m_circleColor; }
    // Outward direction of the axis at the label, in the model.
    const CVec3f &AxisDirection() const { return m_direction; }
    void SetSlidePath(std::vector<CVec3f> points) { m_slidePath = std::move(points); }
    const std::vector<CVec3f> &SlidePath() const { return m_slidePath; }

private:
    CVec3f m_direction;
    float m_radius;
    CColor m_circleColor;
    std::vector<CVec3f> m_slidePath;
};

} // namespace vmk
