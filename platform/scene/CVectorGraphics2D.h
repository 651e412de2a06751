#pragma once

#include "CPrimitiveRenderable.h"
#include "CScreenNode.h"

#include <vector>

namespace vmk {

// A drawing in screen pixels (x right, y up, z unused) at a model point: the primitives of its
// one renderable, a triangle list unless its user sets another primitive type, each vertex in
// its own colour (the node's colour where the colours do not match the vertices).
class CVectorGraphics2D : public CScreenNode
{
public:
    // Draws nothing until its renderable is given vertices.
    CVectorGraphics2D();
    // offset moves the anchor in the model; depthTest hides the drawing behind the model;
    // screenOffset (pixels), angle (radians, anticlockwise) and scale place it on screen.
    CVectorGraphics2D(std::vector<CVec3f> vertices, std::vector<CColor> colors,
                      const CVec3f &anchor, const CVec3f &offset, bool depthTest,
                      const CVec2f &screenOffset = CVec2f(0, 0), float angle = 0.0f,
                      const CVec2f &scale = CVec2f(1, 1));

    int GetRenderableCount() const { return 1; }
    // The drawing's primitive renderable (index 0).
    CRenderable *GetRenderable(int index) const;
    bool IsDepthTested() const { return m_depthTest; }

    // How many pixels from its drawn shape a point pick still finds the drawing; below 0 (as
    // made) picks pass through it.
    void SetHitTestPrecision(int pixels) { m_hitTestPrecision = pixels; }
    int HitTestPrecision() const { return m_hitTestPrecision; }
    // Whether a screen point `offset` pixels from the drawn point (x right, y up) lies on one of
    // the drawing's triangles or lines, or within the hit-test precision of one.
    bool HitTest(const CVec2 &offset) const;

private:
    CRefPtr<CPrimitiveRenderable> m_shape;
    bool m_depthTest = false;
    int m_hitTestPrecision = -1;
};

} // namespace vmk
