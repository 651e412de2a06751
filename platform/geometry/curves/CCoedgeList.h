#pragma once

#include <curves/CCurve2d.h>
#include <objects/CGeometry.h>
#include <values/CBox2.h>

#include <vector>

namespace vmk {

// An ordered chain of 2D curves, each end meeting the next start. The list holds one
// reference on each of its curves.
class CCoedgeList : public CGeometry
{
public:
    CCoedgeList() = default;
    CCoedgeList(const CCoedgeList &other);
    CCoedgeList &operator=(const CCoedgeList &) = delete;

    int Type() const override;
    CCoedgeList *Clone() const override;
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    // Reads the curves into this list; false (and a failed reader) on bad data.
    bool ReadCurves(GeoStreamReader &reader);

    int CoedgeCount() const { return static_cast<int>(m_curves.size()); }
    CCurve2d *GetCurve(int index) const;
    CCurve2d *GetCoedge(int index) const { return GetCurve(index); }
    // Appends the curve itself, or a copy of it when copy is true.
    void AddCurve(CCurve2d *curve, bool copy = false);
    void InsertCurve(int index, CCurve2d *curve, bool copy = false);
    void DeleteCoedge(int index);
    void Clear();

    CBox2 Box() const;
    bool IsClosed(double tolerance) const;
    // Closes the chain with a line from its end to its start when they are apart.
    void MakeClosed(double tolerance);
    // Twice the signed area of the closed chain (anticlockwise positive), arcs exactly.
    double AreaTwice() const;
    double Area() const { return AreaTwice() / 2.0; }
    // +1 when the closed chain runs anticlockwise, -1 when clockwise.
    int ClockSign() const { return AreaTwice() >= 0 ? 1 : -1; }
    // Runs the chain the other way: curves in reverse order, each reversed.
    void Reverse();
    void Move(const CVec2 &offset);
    // Turns the chain by angle (radians, anticlockwise) about centre.
    void Rotate(const CVec2 &centre, double angle);
    // Points along the chain: its start and then each curve's points (Discretize); a closed
    // chain does not repeat its start at the end.
    std::vector<CVec2> Discretize(double chordTolerance, double angleTolerance) const;

protected:
    ~CCoedgeList() override;

private:
    std::vector<CCurve2d *> m_curves;
};

} // namespace vmk
