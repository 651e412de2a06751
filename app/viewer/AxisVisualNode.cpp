/*
 * Draws one axis as coloured line pairs, but answers ray hits through its owner instead of through
 * those lines. A hit test takes the ray into the owner's coordinates, drops it early when it
 * misses this node's box, lets the owner's pick fill the slots and turns the usable ones into
 * results in the ray's own coordinates. The owner is a bare pointer that keeps nothing alive,
 * while the curve and the lines are held by reference.
 */
#include "AxisVisualNode.h"

#include "AxisNode.h"

#include <VertexData.h>
#include <mesh/CMeshParameter.h>
#include <values/CMatrix4.h>

#include <algorithm>
#include <cmath>

namespace {

// Whether the segment from start to end meets the box, slab by slab.
bool segmentMeetsBox(const vmk::CVec3 &start, const vmk::CVec3 &end, const vmk::CBox3f &box)
{
    constexpr double kSlabTolerance = 1.1920929e-7;
    if (box.IsEmpty())
        return false;
    double from = 0.0, to = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double low = box.min[axis] - kSlabTolerance, high = box.max[axis] + kSlabTolerance;
        const double span = end[axis] - start[axis];
        // Nearly parallel to this slab: no division is possible, so the start alone decides
        // whether the segment lies inside.
        if (std::fabs(span) < kSlabTolerance) {
            if (start[axis] < low || start[axis] > high)
                return false;
            continue;
        }
        // The parameters where the segment enters and leaves the slab. From -1 to 3 against a slab
        // of 0 to 1 they are about 0.25 and 0.5; the box is met while the ranges of the three axes
        // still overlap.
        double t1 = (low - start[axis]) / span, t2 = (high - start[axis]) / span;
        if (t1 > t2)
            std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
        if (from > to)
            return false;
    }
    return true;
}

} // namespace

AxisVisualNode::AxisVisualNode(AxisNode *owner, vmk::CCurve2d *curve,
                               std::vector<vmk::CVec3f> lines, const vmk::CColor &color)
    : m_owner(owner)
    , m_curve(curve)
    , m_lines(new vmk::CPrimitiveRenderable)
{
    m_lines->SetPrimitiveType(vmk::ePrimitiveLines);
    // Taken before the move, which leaves the vector without a usable size.
    const std::size_t count = lines.size();
    m_lines->SetVertexArray(std::move(lines));
    m_lines->SetColorArray(std::vector<vmk::CColor>(count, color));
    AddRenderable(m_lines.get());
    SetPriority(-1);
}

void AxisVisualNode::setLineColor(const vmk::CColor &color)
{
    m_lines->SetColorArray(std::vector<vmk::CColor>(m_lines->GetVertexArray().size(), color));
    NotifyChanged();
}

void AxisVisualNode::addCrossPoint(const vmk::CVec2 &point, double parameter)
{
    // Has to run before the new parameter is stored, because back() must still be the previous
    // crossing. Parameters 0.2 and 0.6 give a midpoint at 0.4, so crossings should arrive in order
    // along the curve.
    if (!m_crossParameters.empty() && m_curve)
        midPoints.push_back(m_curve->GetPoint((m_crossParameters.back() + parameter) / 2.0));
    crossPoints.push_back(point);
    m_crossParameters.push_back(parameter);
}

bool AxisVisualNode::HitTestEX(const vmk::CRay &ray, std::vector<vmk::RaySceneQueryResult> &results,
                               double baseTolerance, double depthFactor)
{
    if (!m_owner)
        return false;
    const vmk::CMatrix4 world(m_owner->GetWorldTransform());
    vmk::CMatrix4 toOwner;
    if (!world.Inverse(toOwner))
        return false;
    const vmk::CRay local(toOwner.TransformPoint(ray.Start()), toOwner.TransformPoint(ray.End()));
    if (!segmentMeetsBox(local.Start(), local.End(), GetBoundingBox()))
        return false;
    AxisHits hits;
    m_owner->pick(local, baseTolerance, depthFactor, hits);
    for (const std::optional<AxisIntersection> &hit : hits) {
        if (!hit || !hit->curve)
            continue;
        const vmk::CVec2 onAxis = hit->curve->GetPoint(hit->parameter);
        vmk::RaySceneQueryResult result;
        result.point = world.TransformPoint(vmk::CVec3(onAxis.x, onAxis.y, m_owner->elevation()));
        result.distance = (result.point - ray.Start()).Length();
        result.nodeId = Tag().GetObjID();
        result.node = this;
        result.normal = vmk::CVec3(0.0, 0.0, 1.0);
        results.push_back(result);
    }
    return false;
}

std::vector<vmk::CVec3f> axisCurveLines(const vmk::CCurve2d &curve, double elevation)
{
    vmk::CMeshParameter mesh(50.0, 0.3490658503988);
    mesh.SetCurveChordTolerance(100.0);
    mesh.SetCurveAngleTolerance(0.5235987755982988);
    std::vector<vmk::CVec3f> polyline;
    mesh.Curve2dToLines(curve, elevation, polyline);
    std::vector<vmk::CVec3f> lines;
    // Points A, B, C become A, B, B, C; fewer than two points give no lines.
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        lines.push_back(polyline[i - 1]);
        lines.push_back(polyline[i]);
    }
    return lines;
}
