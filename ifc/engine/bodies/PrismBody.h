// An extruded profile between two planar caps. Cutting beams and walls by half spaces and
// through openings mostly replaces one cap by the cut plane, which this form does directly:
// the general boolean operator is needed only when a cut crosses the sides in other ways.
#pragma once

#include <values/CVec2.h>
#include <values/CVec3.h>

#include <optional>
#include <vector>

namespace vmk {
class CBody;
class CExtrudedBody;
class CPolyhedronBody;
} // namespace vmk

namespace Stepweave {

// Points p with normal . p + offset <= 0 lie on the inner side.
struct CutPlane
{
    vmk::CVec3 normal;
    double offset = 0.0;
};

// The bounding planes of a convex extruded body of straight edges, outward; none for any
// other body.
std::optional<std::vector<CutPlane>> convexPlanes(const vmk::CBody &body);

class PrismBody
{
public:
    enum class CutResult { Unchanged, Cut, Emptied, NotHandled };

    // None when the body's profile gives no loop or its sides are parallel to its profile.
    static std::optional<PrismBody> fromExtrudedBody(const vmk::CExtrudedBody &body);

    // Removes the part inside the convex solid bounded by `planes`; NotHandled leaves the prism
    // as it was, for the general operator.
    CutResult subtractConvex(const std::vector<CutPlane> &planes);
    // A new closed polyhedron body, faces outward.
    vmk::CPolyhedronBody *toPolyhedronBody() const;
    // A profile of one convex loop makes a convex body.
    bool isConvex() const;
    // Below this distance points count as on a plane.
    double epsilon() const { return m_epsilon; }

private:
    // A cap: the extrusion parameter as an affine function of the profile coordinates.
    struct Cap
    {
        double a = 0.0;
        double b = 0.0;
        double c = 0.0;
        double at(const vmk::CVec2 &p) const { return a + b * p.x + c * p.y; }
    };

    PrismBody() = default;
    vmk::CVec3 point(const vmk::CVec2 &p, double t) const;
    bool clipBy(const CutPlane &keepInside);

    // The outer loop anticlockwise, holes clockwise, in profile coordinates.
    std::vector<std::vector<vmk::CVec2>> m_loops;
    vmk::CVec3 m_origin;
    vmk::CVec3 m_xAxis;
    vmk::CVec3 m_yAxis;
    vmk::CVec3 m_zAxis;
    Cap m_bottom;
    Cap m_top;
    double m_epsilon = 0.0;
};

} // namespace Stepweave
