// One drawn axis of an axis node: its lines, the curve it follows and, for grid axes, where it
// crosses the axes of the other direction and the midpoints between those crossings (what the
// view snaps to).
#pragma once

#include <CPrimitiveRenderable.h>
#include <CRefPtr.h>
#include <CVisualNode.h>
#include <curves/CCurve2d.h>
#include <values/CVec2.h>

#include <vector>

class AxisNode;

class AxisVisualNode : public vmk::CVisualNode
{
public:
    // Lines as pairs of vertices in one colour.
    AxisVisualNode(AxisNode *owner, vmk::CCurve2d *curve, std::vector<vmk::CVec3f> lines,
                   const vmk::CColor &color);

    AxisNode *owner() const { return m_owner; }
    const vmk::CCurve2d *curve() const { return m_curve.get(); }
    void setLineColor(const vmk::CColor &color);
    std::vector<vmk::CVec2> crossPoints;
    std::vector<vmk::CVec2> midPoints;
    // Records a crossing; from the second on, the point halfway (in parameter) from the one
    // before becomes a midpoint.
    void addCrossPoint(const vmk::CVec2 &point, double parameter);

    // In place of the drawn lines' hit test: the owner's hits of a ray (model coordinates) that
    // crosses this node's bounds, each as the point on the hit axis at the owner's elevation,
    // named by this node, facing up. Always false: callers read the results.
    bool HitTestEX(const vmk::CRay &ray, std::vector<vmk::RaySceneQueryResult> &results,
                   double baseTolerance, double depthFactor) override;

private:
    ~AxisVisualNode() override = default;

    AxisNode *m_owner;
    vmk::CRefPtr<vmk::CCurve2d> m_curve;
    vmk::CRefPtr<vmk::CPrimitiveRenderable> m_lines;
    std::vector<double> m_crossParameters;
};

// A polyline at a height as line pairs, the way axis drawings are sent to the renderer.
std::vector<vmk::CVec3f> axisCurveLines(const vmk::CCurve2d &curve, double elevation);
