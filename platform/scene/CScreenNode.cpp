#include "CScreenNode.h"

namespace vmk {

CScreenNode::CScreenNode(const CVec3f &anchor, const CVec2f &offset, const CColor &color)
    : m_anchor(anchor)
    , m_offset(offset)
    , m_color(color)
{}

void CScreenNode::SetAnchor(const CVec3f &anchor)
{
    m_anchor = anchor;
    DirtyBoundingBox();
}

void CScreenNode::SetOffset(const CVec2f &offset)
{
    m_offset = offset;
    NotifyChanged();
}

void CScreenNode::SetColor(const CColor &color)
{
    m_color = color;
    NotifyChanged();
}

void CScreenNode::SetScreenScale(const CVec2f &scale)
{
    m_scale = scale;
    NotifyChanged();
}

CBox3f CScreenNode::ComputeLocalBox(bool) const
{
    return CBox3f(m_anchor, m_anchor);
}

} // namespace vmk
