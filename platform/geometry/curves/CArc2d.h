#pragma once

#include <curves/CCurve2d.h>

namespace vmk {

// A circular arc from a start angle to an end angle (radians) about its centre. It turns
// anticlockwise when the end angle is above the start angle and clockwise when it is below;
// its parameter is the angle.
class CArc2d : public CCurve2d
{
public:
    CArc2d() = default;
    CArc2d(const CVec2 &center, double radius, double startAngle, double endAngle);
    // The arc from start to end whose bulge is the tangent of a quarter of its signed sweep
    // (positive anticlockwise; 1 is a half circle). A zero bulge or coincident ends leave the
    // arc with radius 0.
    static CArc2d FromBulge(const CVec2 &start, const CVec2 &end, double bulge);

    int Type() const override;
    CArc2d *Clone() const override;
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    static CArc2d *ReadContent(GeoStreamReader &reader);

    CVec2 StartPoint() const override { return GetPoint(m_start); }
    CVec2 EndPoint() const override { return GetPoint(m_end); }
    CVec2 GetPoint(double angle) const override;
    CVec2 StartVt() const override { return tangentAt(m_start); }
    CVec2 EndVt() const override { return tangentAt(m_end); }
    double StartParam() const override { return m_start; }
    double EndParam() const override { return m_end; }
    CVec2 GetFirstDer(double angle) const override;
    // The start and end angles; the arc turns the way their order says.
    void SetRange(const CVec2 &range) override;
    double Length() const override;
    CBox2 Box() const override;
    void Reverse() override;
    void Move(const CVec2 &offset) override;
    bool Offset(double distance) override;
    double SegmentAreaTwice() const override;
    // 1 when no quarter-turn angle (where x or y turns back) lies strictly inside the arc's
    // range, 0 otherwise; never 2, however flat the arc.
    int Monotonicity() const override;
    void Discretize(double chordTolerance, double angleTolerance,
                    std::vector<CVec2> &points) const override;

    const CVec2 &CenterPt() const { return m_center; }
    double Radius() const { return m_radius; }
    // The start and end angles as stored.
    CVec2 Range() const { return {m_start, m_end}; }
    // The signed angle from start to end.
    double Sweep() const { return m_end - m_start; }
    // +1 for an anticlockwise arc, -1 for a clockwise one.
    int ClockSign() const { return m_end >= m_start ? 1 : -1; }
    // The tangent of a quarter of the sweep: positive anticlockwise, above 1 in magnitude for
    // more than half a circle.
    double GetBulge() const;
    // 1 anticlockwise up to half a circle, 2 clockwise up to half, 3 anticlockwise more than
    // half, 4 clockwise more than half.
    int ArcType() const;
    void SetCenterPt(const CVec2 &center) { m_center = center; }
    void SetRadius(double radius) { m_radius = radius; }
    // Keeps centre, radius and ends; the other sense makes the arc go round the other way.
    void SetClockSign(int clockSign) { Set(m_center, m_radius, Range(), clockSign); }
    // The arc between the same ends with that bulge, as FromBulge makes it.
    void SetBulge(double bulge) { *this = FromBulge(StartPoint(), EndPoint(), bulge); }
    // Sets centre, radius and angles; the end moves by a full turn when needed so that the arc
    // turns the way clockSign says.
    void Set(const CVec2 &center, double radius, const CVec2 &range, int clockSign);

    // How many chords Discretize uses, at least 1.
    int SegmentCount(double chordTolerance, double angleTolerance) const;

private:
    CVec2 tangentAt(double angle) const;

    CVec2 m_center;
    double m_radius = 0.0;
    double m_start = 0.0;
    double m_end = 0.0;
};

} // namespace vmk
