#pragma once

#include <curves/CCurve2d.h>

namespace vmk {

// A straight segment, parameterised by length from 0 at its start.
class CLine2d : public CCurve2d
{
public:
    CLine2d() = default;
    CLine2d(const CVec2 &start, const CVec2 &end);
    // From a point, a direction and an interval along the unit direction.
    CLine2d(const CVec2 &point, const CVec2 &direction, double from, double to);

    int Type() const override;
    CLine2d *Clone() const override;
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    static CLine2d *ReadContent(GeoStreamReader &reader);

    CVec2 StartPoint() const override { return m_start; }
    CVec2 EndPoint() const override { return m_end; }
    CVec2 GetPoint(double parameter) const override;
    CVec2 StartTangent() const override;
    CVec2 EndTangent() const override { return StartTangent(); }
    double StartParam() const override { return 0.0; }
    double EndParam() const override { return Length(); }
    double Length() const override;
    CBox2 Box() const override;
    void Reverse() override;
    void Move(const CVec2 &offset) override;
    double SegmentAreaTwice() const override { return 0.0; }
    void Discretize(double chordTolerance, double angleTolerance,
                    std::vector<CVec2> &points) const override;

    void SetStartPoint(const CVec2 &point) { m_start = point; }
    void SetEndPoint(const CVec2 &point) { m_end = point; }

private:
    CVec2 m_start;
    CVec2 m_end;
};

} // namespace vmk
