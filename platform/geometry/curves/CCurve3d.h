#pragma once

#include <objects/CGeometry.h>
#include <values/CBox3.h>
#include <values/CVec3.h>

namespace vmk {

// A bounded 3D curve with a direction: sweep paths and section results.
class CCurve3d : public CGeometry
{
public:
    CCurve3d *Clone() const override = 0;

    virtual CVec3 StartPoint() const = 0;
    virtual CVec3 EndPoint() const = 0;
    // The point at a fraction from 0 (start) to 1 (end) of the curve.
    virtual CVec3 PointAt(double fraction) const = 0;
    virtual double Length() const = 0;
    virtual CBox3 Box() const = 0;
    virtual void Reverse() = 0;
};

} // namespace vmk
