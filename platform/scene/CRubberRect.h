#pragma once

#include "CSceneNode.h"

#include <CColor.h>
#include <values/CVec2.h>

namespace vmk {

// The rectangle dragged out by a window selection, in viewport-local pixels. It has no model
// bounds, is hidden until updated and is drawn over everything.
class CRubberRect : public CSceneNode
{
public:
    CRubberRect();

    void Update(const CVec2f &corner1, const CVec2f &corner2);
    const CVec2f &Corner1() const { return m_corner1; }
    const CVec2f &Corner2() const { return m_corner2; }
    void SetColor(const CColor &color) { m_color = color; }
    const CColor &Color() const { return m_color; }

protected:
    CBox3f ComputeLocalBox(bool) const override { return CBox3f(); }

private:
    CVec2f m_corner1;
    CVec2f m_corner2;
    CColor m_color{255, 255, 255, 255};
};

} // namespace vmk
