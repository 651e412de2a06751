// A single extra axis at a floor's elevation: free, through a point at an angle, or built from
// an axis of a grid or from another auxiliary axis (parallel at an offset, or at an angle). It
// draws its visible part, its circled labels and, for offsets, the dimension to the axis it
// was built from.
#pragma once

#include "AxisNode.h"

#include <CRefPtr.h>
#include <CVectorText2D.h>
#include <curves/CCurve2d.h>
#include <values/CVec2.h>

#include <QString>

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

    // The set-ups, one per kind; each answers false and leaves the node without a curve when
    // its reference is missing, not of the right type, or its row or index is out of range.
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
    // Draws only the part of the curve between the visible segment's ends, when both lie on it.
    void trimTo(const vmk::CCurve2d &visible);

    const vmk::CCurve2d *curve() const { return m_curve.get(); }
    const vmk::CCurve2d *segment() const { return m_segment.get(); }
    void rebuildDisplay() override;

private:
    // The grid axis a kind 2, 4 or 6 axis refers to, or null.
    const vmk::CCurve2d *gridAxis(AxisNode *grid, int row, int index) const;
    void setReference(AxisNode *node, int row, int index);
    bool setThroughPoint(const QString &label, const vmk::CVec2 &point, const vmk::CVec2 &along,
                         const Curve &extent);
    const vmk::CCurve2d *referenceCurve() const;
    // How the axis was built: its angle to the X direction (kind 1) or to the axis it refers to
    // (kinds 4 to 6); null for the other kinds or when the angle is 0.
    vmk::CRefPtr<vmk::CVectorText2D> makeConstructionAngle(std::vector<vmk::CVec3f> &guides,
                                                           const vmk::CCurve2d &drawn) const;

    Curve m_curve;
    Curve m_segment;
    int m_auxKind = 0;
    vmk::CRefPtr<AxisNode> m_refNode;
    int m_refRow = -1;
    int m_refIndex = -1;
    QString m_name;
    int m_labelSides = 1;
};
