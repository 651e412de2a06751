// A single extra axis at a floor's elevation: free, through a point at an angle, or built from
// an axis of a grid or from another auxiliary axis (parallel at an offset, or at an angle). It
// draws its visible part, its circled labels and, for offsets, the dimension to the axis it
// was built from.
#pragma once

#include "AxisIntersection.h"
#include "AxisNode.h"

#include <CRefPtr.h>
#include <CVectorText2D.h>
#include <curves/CCurve2d.h>
#include <values/CVec2.h>

#include <QString>

#include <optional>
#include <vector>

class AxisGridNode;
class AxisVisualNode;

class AuxAxisNode : public AxisNode
{
public:
    using Curve = vmk::CRefPtr<vmk::CCurve2d>;

    explicit AuxAxisNode(quint64 id);

    int kind() const override { return m_auxKind; }
    bool isAuxiliary() const override { return true; }

    // The set-ups, one per kind; each answers whether the node has a curve to draw. They stop
    // early, without a new curve, when the reference is missing, not of the right type, or its
    // row or index is out of range; kinds 4 and 6 given a negative index take only the label and
    // the kind and rebuild what the node already had.
    bool setFree(const QString &label, const Curve &curve);
    bool setByPointAndAngle(const QString &label, const vmk::CVec2 &point, double degrees,
                            const Curve &curve);
    bool setOffsetFromGridAxis(const QString &label, AxisNode *grid, int row, int index,
                               double offset);
    bool setOffsetFromAuxAxis(const QString &label, AxisNode *axis, double offset);
    bool setAngleToGridAxis(const QString &label, AxisNode *grid, int row, int index,
                            const vmk::CVec2 &point, double degrees, const Curve &curve);
    bool setAngleToAuxAxis(const QString &label, AxisNode *axis, const vmk::CVec2 &point,
                           double degrees, const Curve &curve);
    bool setGridAxisAngle(const QString &label, AxisNode *grid, int row, int index,
                          const Curve &curve);
    // Bit 1: a label at the curve's start, bit 2 at its end.
    void setLabelSides(int sides) { m_labelSides = sides; }
    int labelSides() const { return m_labelSides; }
    // The first drawn segment passing within 0.01 of the point: axis index 0, the segment's
    // index, the segment and the parameter nearest the point.
    bool findSegmentHit(const vmk::CVec2 &point, AxisIntersection &hit) const;
    // Fills only the first slot.
    bool pick(const vmk::CRay &ray, double baseTolerance, double depthFactor,
              AxisHits &hits) const override;
    // Cuts the drawn range at two hits on one segment: both ends with setBoth, else the end
    // the start hit lies towards. Hits on one parameter, or a missing hit, change nothing.
    void trimAxes(const std::optional<AxisIntersection> &startHit,
                  const std::optional<AxisIntersection> &endHit, bool setBoth);
    void trimAxes(const AxisHits &startHits, const AxisHits &endHits, bool setBoth) override
    {
        trimAxes(startHits[0], endHits[0], setBoth);
    }
    // One drawn segment per range of the curve (the whole curve while no range is set).
    void rebuildAxes() override;

    const vmk::CCurve2d *curve() const { return m_curve.get(); }
    const std::vector<vmk::CVec2> &ranges() const { return m_ranges; }
    const std::vector<Curve> &segments() const { return m_segments; }
    void rebuildDisplay() override;

private:
    // findSegmentHit with a reach that may vary along the axis.
    bool findSegmentWithin(const vmk::CVec2 &point, const PickReach &reach,
                           AxisIntersection &hit) const;
    // The grid axis a kind 2, 4 or 6 axis refers to, or null.
    const vmk::CCurve2d *gridAxis(AxisNode *grid, int row, int index) const;
    void setReference(AxisNode *node, int row, int index);
    // The reference to a grid axis, and the grid axis's label sides.
    void setGridReference(AxisNode *grid, int row, int index);
    bool setThroughPoint(const QString &label, const vmk::CVec2 &point, const vmk::CVec2 &along,
                         const Curve &extent);
    const vmk::CCurve2d *referenceCurve() const;
    // How the axis was built: its angle to the X direction (kind 1) or to the axis it refers to
    // (kinds 4 to 6); null for the other kinds or when the angle is 0.
    vmk::CRefPtr<vmk::CVectorText2D> makeConstructionAngle(std::vector<vmk::CVec3f> &guides,
                                                           const vmk::CCurve2d &drawn) const;

    Curve m_curve;
    std::vector<vmk::CVec2> m_ranges;
    std::vector<Curve> m_segments;
    int m_auxKind = 0;
    vmk::CRefPtr<AxisNode> m_refNode;
    int m_refRow = -1;
    int m_refIndex = -1;
    QString m_name;
    int m_labelSides = 1;
};
