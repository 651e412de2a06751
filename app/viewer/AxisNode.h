// The base of the axis drawings at a floor's elevation (axis grids and auxiliary axes): their
// colour, the dashed copy that shows them through the model (x-ray), label visibility and
// the size of their texts.
#pragma once

#include <CColor.h>
#include <CGroupNode.h>

#include <QtGlobal>

class AxisNode : public vmk::CGroupNode
{
public:
    // Grid kinds 0 to 2, auxiliary kinds 0 to 6.
    virtual int kind() const = 0;
    virtual bool isAuxiliary() const = 0;
    // Recreates every child from the node's axes.
    virtual void rebuildDisplay() = 0;

    double elevation() const { return m_elevation; }
    void setElevation(double elevation) { m_elevation = elevation; }
    const vmk::CColor &color() const { return m_color; }
    void setColor(const vmk::CColor &color);
    bool xRay() const { return m_xRay; }
    void setXRay(bool on);
    bool labelsVisible() const { return m_labelsVisible; }
    void setLabelsVisible(bool on);
    // Every text child takes the size and the dimension colour; the same size changes nothing.
    void setTextSize(float size);
    float textSize() const { return m_textSize; }

protected:
    explicit AxisNode(quint64 id);
    ~AxisNode() override = default;
    // Line vertices (pairs) in a child of the guide-line colour, tagged with the node's id.
    void addGuideLines(std::vector<vmk::CVec3f> vertices);
    // After a rebuild: the flags and colour apply to the new children.
    void applyLooks();

private:
    void addXRayCopies();
    void removeXRayCopies();

    vmk::CColor m_color = vmk::CColor::Red;
    double m_elevation = 0.0;
    bool m_xRay = false;
    bool m_labelsVisible = true;
    float m_textSize = 0.0f;
};
