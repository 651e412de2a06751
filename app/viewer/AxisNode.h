// The base of the axis drawings at a floor's elevation (axis grids and auxiliary axes): their
// colour, the dashed copy that shows them through the model (x-ray), label visibility and
// the size of their texts.
#pragma once

#include "AxisIntersection.h"

#include <CColor.h>
#include <CGroupNode.h>
#include <CRay.h>

#include <QtGlobal>

#include <functional>
#include <optional>

class AxisNode : public vmk::CGroupNode
{
public:
    // Grid kinds 0 to 2, auxiliary kinds 0 to 6.
    virtual int kind() const = 0;
    virtual bool isAuxiliary() const = 0;
    // The drawn segments a ray (in the node's coordinates) passes near where it meets the
    // drawing's plane: within baseTolerance + depthFactor x the depth along the ray of the
    // segment's point nearest there. One slot per grid row (an auxiliary axis fills slot 0);
    // false when none is near or the ray runs parallel to the plane.
    virtual bool pick(const vmk::CRay &ray, double baseTolerance, double depthFactor,
                      AxisHits &hits) const = 0;
    // Cuts the drawn ranges at hits on one axis: both ends with setBoth, else the end the start
    // hit lies towards; takes effect at the next rebuildAxes. An auxiliary axis reads slot 0.
    virtual void trimAxes(const AxisHits &startHits, const AxisHits &endHits, bool setBoth) = 0;
    // Makes the axis curves and their drawn segments.
    virtual void rebuildAxes() = 0;
    // Recreates every child from the node's axes: axes red, labels shown, no x-ray copies, until
    // setColor, setXRay or setLabelsVisible change their flag again.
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
    // How far from a segment's nearest point (in the drawing's plane) a pick still hits it.
    using PickReach = std::function<double(const vmk::CVec2 &nearest)>;
    // Where the ray meets the plane at the node's elevation, with the reach of the pick there;
    // nothing for a ray parallel to the plane.
    std::optional<std::pair<vmk::CVec2, PickReach>>
    pickPoint(const vmk::CRay &ray, double baseTolerance, double depthFactor) const;

    // Picks are evaluated in the plane the last rebuildDisplay drew at.
    void placePickPlane() { m_pickElevation = m_elevation; }

    explicit AxisNode(quint64 id);
    ~AxisNode() override = default;
    // Line vertices (pairs) in a child of the guide-line colour, tagged with the node's id.
    void addGuideLines(std::vector<vmk::CVec3f> vertices);

private:
    void addXRayCopies();
    void removeXRayCopies();

    vmk::CColor m_color;
    double m_elevation = 0.0;
    double m_pickElevation = 0.0;
    bool m_xRay = false;
    bool m_labelsVisible = true;
    float m_textSize = 0.0f;
};
