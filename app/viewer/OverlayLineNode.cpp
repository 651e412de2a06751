/*
 * Sets up one line renderable at construction, then replaces its vertices, colours and stipple
 * together on each setLines call.
 */
#include "OverlayLineNode.h"

#include <CStateSet.h>

OverlayLineNode::OverlayLineNode(int primitiveType)
    : m_renderable(new vmk::CPrimitiveRenderable)
{
    AddRenderable(m_renderable.get());
    m_renderable->SetPrimitiveType(primitiveType);
    vmk::CStateSet *look = m_renderable->GetOrCreateStateSet();
    look->SetDepthTestEnabled(false);
    look->SetLightingEnabled(false);
}

void OverlayLineNode::setLines(std::vector<vmk::CVec3f> vertices, bool dashed,
                               const vmk::CColor &color)
{
    // Taken before the move below empties the vector; the colour array gets one entry per vertex.
    const std::size_t count = vertices.size();
    m_renderable->SetVertexArray(std::move(vertices));
    m_renderable->SetColorArray(std::vector<vmk::CColor>(count, color));
    vmk::CStateSet *look = m_renderable->GetOrCreateStateSet();
    look->SetMaterial(color);
    look->SetLineStipple(1, dashed ? kDashedPattern : kSolidPattern);
    // The old box was computed from the replaced vertices.
    DirtyBoundingBox();
    NotifyChanged();
}
