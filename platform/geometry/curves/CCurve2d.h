#pragma once

#include <objects/CGeometry.h>
#include <values/CBox2.h>
#include <values/CVec2.h>

#include <vector>

namespace vmk {

// A bounded 2D curve with a direction, parameterised from StartParam to EndParam.
class CCurve2d : public CGeometry
{
public:
    CCurve2d *Clone() const override = 0;

    virtual CVec2 StartPoint() const = 0;
    virtual CVec2 EndPoint() const = 0;
    virtual CVec2 GetPoint(double parameter) const = 0;
    virtual CVec2 StartVt() const = 0;
    virtual CVec2 EndVt() const = 0;
    virtual double StartParam() const = 0;
    virtual double EndParam() const = 0;
    // The derivative of the point by the parameter.
    virtual CVec2 GetFirstDer(double parameter) const = 0;
    // The parameter interval (start, end).
    CVec2 GetRange() const { return {StartParam(), EndParam()}; }
    // Restricts (or extends) the curve to a parameter interval; points keep their parameters.
    virtual void SetRange(const CVec2 &range) = 0;
    CVec2 MiddlePoint() const { return GetPoint((StartParam() + EndParam()) / 2.0); }
    virtual double Length() const = 0;
    virtual CBox2 Box() const = 0;
    virtual void Reverse() = 0;
    virtual void Move(const CVec2 &offset) = 0;
    // Moves the curve sideways by distance, to the left of its direction when positive (an arc
    // keeps its centre and changes its radius). False, the curve unchanged, when the offset
    // would turn an arc inside out or the kind has no exact offset of its own kind.
    virtual bool Offset(double distance);
    // Twice the signed area swept between the chord and the curve, added to the shoelace sum
    // of a loop's vertices to give the loop's exact area.
    virtual double SegmentAreaTwice() const = 0;
    // Appends points along the curve after the start point, ending with the end point; the
    // chord error stays within chordTolerance and the turn per chord within angleTolerance.
    virtual void Discretize(double chordTolerance, double angleTolerance,
                            std::vector<CVec2> &points) const = 0;
    // 2 when the curve is straight (every point on its chord; a point for a curve of no
    // length), 1 when x and y each run one way along it, 0 when either turns back. Writers
    // store a curve answering 2 as a straight piece, so arcs never answer 2.
    virtual int Monotonicity() const;
};

// Twice the signed area of the shoelace term from a to b.
inline double ShoelaceTwice(const CVec2 &a, const CVec2 &b)
{
    return a.Cross(b);
}

} // namespace vmk
