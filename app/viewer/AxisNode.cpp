/*
 * Applies display settings by walking the node's direct children and telling them apart by dynamic
 * type. The setters compare with a stored value first, return when nothing changes, and otherwise
 * pass the new value on to the matching children. The colour also reaches the x-ray copies, both
 * when they are made and when it changes later. Picks use m_pickElevation, which is kept apart
 * from the elevation, so a moved node is still picked where it was last drawn.
 */
#include "AxisNode.h"

#include "AxisVisualNode.h"

#include <CPrimitiveRenderable.h>
#include <CRefVisualNode.h>
#include <CStateSet.h>
#include <CVectorText2D.h>
#include <VertexData.h>

#include <cmath>
#include <vector>

namespace {

const vmk::CColor kAxisTextColor(0, 51, 102, 255);

template<typename Node>
std::vector<Node *> childrenOfType(const vmk::CGroupNodeBase &group)
{
    // The matches are gathered before the caller acts on them, so adding or removing children in
    // the caller's loop cannot shift the indices read here.
    std::vector<Node *> found;
    for (int i = 0; i < group.NumChildren(); ++i) {
        if (auto *node = dynamic_cast<Node *>(group.GetChild(i)))
            found.push_back(node);
    }
    return found;
}

} // namespace

AxisNode::AxisNode(quint64 id)
{
    Tag().SetObjID(id);
}

std::optional<std::pair<vmk::CVec2, AxisNode::PickReach>>
AxisNode::pickPoint(const vmk::CRay &ray, double baseTolerance, double depthFactor) const
{
    const vmk::CVec3 start = ray.Start();
    const vmk::CVec3 span = ray.End() - start;
    if (std::fabs(span.z) < 1e-6)
        return std::nullopt;
    // With start.z 10, end.z -10 and a pick elevation of 0, t is 0.5, the middle of the ray. It is
    // not limited to 0 to 1, so the point may lie beyond either end.
    const double t = (m_pickElevation - start.z) / span.z;
    const vmk::CVec2 point(start.x + span.x * t, start.y + span.y * t);
    const vmk::CVec3 along = ray.Direction();
    // A local copy keeps the lambda from capturing this, so the reach keeps the elevation of this
    // pick even after the call.
    const double elevation = m_pickElevation;
    PickReach reach = [=](const vmk::CVec2 &nearest) {
        const vmk::CVec3 toNearest = vmk::CVec3(nearest.x, nearest.y, elevation) - start;
        return baseTolerance + depthFactor * toNearest.Dot(along);
    };
    return std::pair{point, std::move(reach)};
}

void AxisNode::setColor(const vmk::CColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    for (AxisVisualNode *axis : childrenOfType<AxisVisualNode>(*this))
        axis->setLineColor(color);
    for (vmk::CRefVisualNode *copy : childrenOfType<vmk::CRefVisualNode>(*this))
        copy->GetOrCreateNodeStateSet()->SetMaterial(color);
}

void AxisNode::setXRay(bool on)
{
    if (on == m_xRay)
        return;
    m_xRay = on;
    removeXRayCopies();
    if (on)
        addXRayCopies();
}

void AxisNode::addXRayCopies()
{
    for (AxisVisualNode *axis : childrenOfType<AxisVisualNode>(*this)) {
        vmk::CRefPtr<vmk::CRefVisualNode> copy(new vmk::CRefVisualNode(axis));
        vmk::CStateSet *look = copy->GetOrCreateNodeStateSet();
        // Dashed where the model hides the axis.
        look->SetDepthTestEnabled(true);
        // The reversed test passes only behind what the depth buffer already holds, so the dashes
        // stay off the visible stretches.
        look->SetDepthTestFunction(vmk::CStateSet::eDepthGreater);
        look->SetLineStipple(1, 0x03FF);
        look->SetMaterial(m_color);
        look->SetClipPlaneEnabled(false);
        copy->Tag().SetObjID(Tag().GetObjID());
        copy->SetPriority(-1);
        AddChild(copy.get());
    }
}

void AxisNode::removeXRayCopies()
{
    for (vmk::CRefVisualNode *copy : childrenOfType<vmk::CRefVisualNode>(*this))
        RemoveChild(copy);
}

void AxisNode::setLabelsVisible(bool on)
{
    if (on == m_labelsVisible)
        return;
    m_labelsVisible = on;
    for (int i = 0; i < NumChildren(); ++i) {
        vmk::CSceneNode *child = GetChild(i);
        // Works by exclusion: guide lines follow the flag too, not only the texts.
        if (!dynamic_cast<AxisVisualNode *>(child))
            child->SetVisible(on);
    }
}

void AxisNode::setTextSize(float size)
{
    if (size == m_textSize)
        return;
    m_textSize = size;
    for (vmk::CVectorText2D *text : childrenOfType<vmk::CVectorText2D>(*this)) {
        // The texts were made 12 high; the scale gives them the size.
        text->SetScreenScale(vmk::CVec2f(1.0f, size / text->TextHeight()));
        text->SetColor(kAxisTextColor);
    }
}

void AxisNode::addGuideLines(std::vector<vmk::CVec3f> vertices)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> lines(new vmk::CPrimitiveRenderable);
    lines->SetPrimitiveType(vmk::ePrimitiveLines);
    // Needs the vertex count, so it has to come before the vertices are moved away in the next
    // step.
    lines->SetColorArray(std::vector<vmk::CColor>(vertices.size(), vmk::CColor::Green));
    lines->SetVertexArray(std::move(vertices));
    vmk::CRefPtr<vmk::CVisualNode> guides(new vmk::CVisualNode);
    guides->AddRenderable(lines.get());
    guides->Tag().SetObjID(Tag().GetObjID());
    guides->SetPriority(-1);
    AddChild(guides.get());
}
