#pragma once

#include "CSceneNode.h"

#include <CColor.h>
#include <values/CVec2.h>
#include <values/CVec3.h>

namespace vmk {

// Base of nodes drawn in screen pixels at a model point (text, marks): they face the screen
// and keep their size. The point is the anchor moved by the model offset, in the node's
// coordinates; their bounds are that point alone.
class CScreenNode : public CSceneNode
{
public:
    CScreenNode(const CVec3f &anchor, const CVec3f &offset, const CVec2f &screenOffset, float angle,
                const CVec2f &scale, const CColor &color);

    const CVec3f &Anchor() const { return m_anchor; }
    void SetAnchor(const CVec3f &anchor);
    // Offset from the anchor in the model.
    const CVec3f &Offset() const { return m_offset; }
    // The drawn point in world coordinates: anchor and offset under the node's transforms.
    CVec3 WorldPoint() const;
    // Whether the point has a place in a model: finite and nearer to the origin than
    // kFarthestPoint. A node without one draws nothing and has no bounds, so that a stray point
    // far away cannot stretch the scene's bounds, and with them the view's clip range, past the
    // model.
    bool HasPlace() const;
    static constexpr double kFarthestPoint = 1e12;
    // Pixel offset from the point's screen position, y upward.
    const CVec2f &ScreenOffset() const { return m_screenOffset; }
    void SetScreenOffset(const CVec2f &offset);
    // Turn on screen about the point, anticlockwise, in radians.
    float Angle() const { return m_angle; }
    const CColor &Color() const { return m_color; }
    void SetColor(const CColor &color);
    const CVec2f &ScreenScale() const { return m_scale; }
    void SetScreenScale(const CVec2f &scale);
    // A drawing's own pixel (x, y) placed on screen around the point's pixel: scaled, turned,
    // then moved by the screen offset.
    CVec2 Place(const CVec2 &pointOnScreen, double x, double y) const;

protected:
    CBox3f ComputeLocalBox(bool includeHidden) const override;

private:
    CVec3f m_anchor;
    CVec3f m_offset;
    CVec2f m_screenOffset;
    float m_angle;
    CVec2f m_scale;
    CColor m_color;
};

} // namespace vmk
