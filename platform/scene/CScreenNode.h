#pragma once

#include "CSceneNode.h"

#include <CColor.h>
#include <values/CVec2.h>
#include <values/CVec3.h>

namespace vmk {

// Base of nodes drawn in screen pixels at a model point (text, marks): they face the screen
// and keep their size. Their bounds are the anchor alone.
class CScreenNode : public CSceneNode
{
public:
    CScreenNode(const CVec3f &anchor, const CVec2f &offset, const CColor &color);

    const CVec3f &Anchor() const { return m_anchor; }
    void SetAnchor(const CVec3f &anchor);
    // Pixel offset from the anchor's screen position, y upward.
    const CVec2f &Offset() const { return m_offset; }
    void SetOffset(const CVec2f &offset);
    const CColor &Color() const { return m_color; }
    void SetColor(const CColor &color);
    const CVec2f &ScreenScale() const { return m_scale; }
    void SetScreenScale(const CVec2f &scale);

protected:
    CBox3f ComputeLocalBox(bool includeHidden) const override;

private:
    CVec3f m_anchor;
    CVec2f m_offset;
    CColor m_color;
    CVec2f m_scale{1.0f, 1.0f};
};

} // namespace vmk
