#pragma once

#include <curves/CCurve2d.h>

namespace vmk {

// A straight segment, parameterised by length along its direction: 0 at its start unless it
// was cut from a longer line (SetRange), whose parameters it keeps.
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
    CVec2 StartVt() const override { return Dir(); }
    CVec2 EndVt() const override { return StartVt(); }
    double StartParam() const override { return m_startParam; }
    double EndParam() const override { return m_startParam + Length(); }
    CVec2 GetFirstDer(double) const override { return Dir(); }
    void SetRange(const CVec2 &range) override;
    double Length() const override;
    CBox2 Box() const override;
    void Reverse() override;
    void Move(const CVec2 &offset) override;
    bool Offset(double distance) override;
    double SegmentAreaTwice() const override { return 0.0; }
    void Discretize(double chordTolerance, double angleTolerance,
                    std::vector<CVec2> &points) const override;

    void SetStartPoint(const CVec2 &point) { m_start = point; }
    void SetEndPoint(const CVec2 &point) { m_end = point; }
    // From start to end, parameters from 0 again.
    void Set(const CVec2 &start, const CVec2 &end);
    // The unit direction from start to end; zero for a line of no length.
    CVec2 Dir() const;

private:
    CVec2 m_start;
    CVec2 m_end;
    double m_startParam = 0.0;
};

} // namespace vmk
