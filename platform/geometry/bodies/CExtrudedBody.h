#pragma once

#include <bodies/CBody.h>
#include <values/CCoordSystem.h>
#include <values/CMatrix4.h>
#include <values/CVec2.h>

#include <vector>

namespace vmk {

class CPolygon;
struct PackedPolyhedron;

// A polygon of the frame's xy plane swept along the frame's z axis over a depth: the points
// origin + u x + v y + w z for (u, v) in the polygon and w from 0 to depth. The z axis is the
// unit extrusion direction and need not be square to the profile. The body holds a reference
// on its polygon.
class CExtrudedBody : public CBody
{
public:
    CExtrudedBody(const CCoordSystem &frame, CPolygon *polygon, double depth);
    CExtrudedBody(const CExtrudedBody &other);
    CExtrudedBody &operator=(const CExtrudedBody &) = delete;

    int Type() const override;
    CExtrudedBody *Clone() const override;
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    static CExtrudedBody *ReadContent(GeoStreamReader &reader);

    CBox3 Box() const override;
    double Volume() const override;
    bool IsEmpty() const override;
    CPolyhedronBody *CreatePolyhedronBody() const override;
    // The same with arcs cut into chords within the given tolerances.
    CPolyhedronBody *CreatePolyhedronBody(double chordTolerance, double angleTolerance) const;
    // The polyhedral copy as flat lists (no vertices where there is no copy), for readers
    // that need no body.
    PackedPolyhedron CreatePackedPolyhedron() const;

    const CCoordSystem &GetCoordSystem() const { return m_frame; }
    double Depth() const { return m_depth; }
    const CPolygon *GetPolygon() const { return m_polygon; }
    // The unit extrusion direction (the frame's z axis).
    const CVec3 &Direction() const { return m_frame.ZAxis(); }

    // The angle step with which arcs of the profile become chords in polyhedral copies.
    static constexpr double kArcAngleStep = 3.14159265358979323846 / 32.0;

protected:
    ~CExtrudedBody() override;

private:
    // The profile's loops as points; false when there is nothing to extrude.
    bool discretize(std::vector<std::vector<CVec2>> &loops, double chordTolerance,
                    double angleTolerance) const;
    // The profile's placements at the bottom and the top.
    std::vector<CMatrix4> placements() const;

    CCoordSystem m_frame;
    CPolygon *m_polygon;
    double m_depth;
};

} // namespace vmk
