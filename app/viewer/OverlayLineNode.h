// The base of the gizmo line nodes (a line, a circle, a box): one line renderable drawn over
// the model (no depth test, no lighting) in one colour, solid or dashed.
#pragma once

#include <CColor.h>
#include <CPrimitiveRenderable.h>
#include <CRefPtr.h>
#include <CSimpleVisualNode.h>

#include <vector>

class OverlayLineNode : public vmk::CSimpleVisualNode
{
public:
    static constexpr std::uint16_t kDashedPattern = 0xE007;
    static constexpr std::uint16_t kSolidPattern = 0xFFFF;

    vmk::CPrimitiveRenderable *renderable() const { return m_renderable.get(); }

protected:
    explicit OverlayLineNode(int primitiveType);
    ~OverlayLineNode() override = default;
    void setLines(std::vector<vmk::CVec3f> vertices, bool dashed, const vmk::CColor &color);

private:
    vmk::CRefPtr<vmk::CPrimitiveRenderable> m_renderable;
};
