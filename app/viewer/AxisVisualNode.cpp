#include "AxisVisualNode.h"

#include <VertexData.h>
#include <mesh/CMeshParameter.h>

AxisVisualNode::AxisVisualNode(AxisNode *owner, vmk::CCurve2d *curve,
                               std::vector<vmk::CVec3f> lines, const vmk::CColor &color)
    : m_owner(owner)
    , m_curve(curve)
    , m_lines(new vmk::CPrimitiveRenderable)
{
    m_lines->SetPrimitiveType(vmk::ePrimitiveLines);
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
    if (!m_crossParameters.empty() && m_curve)
        midPoints.push_back(m_curve->GetPoint((m_crossParameters.back() + parameter) / 2.0));
    crossPoints.push_back(point);
    m_crossParameters.push_back(parameter);
}

std::vector<vmk::CVec3f> axisCurveLines(const vmk::CCurve2d &curve, double elevation)
{
    vmk::CMeshParameter mesh(50.0, 0.3490658503988);
    mesh.SetCurveChordTolerance(100.0);
    mesh.SetCurveAngleTolerance(0.5235987755982988);
    std::vector<vmk::CVec3f> polyline;
    mesh.Curve2dToLines(curve, elevation, polyline);
    std::vector<vmk::CVec3f> lines;
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        lines.push_back(polyline[i - 1]);
        lines.push_back(polyline[i]);
    }
    return lines;
}
