#pragma once

#include <values/CCoordSystem.h>

namespace vmk {

class CBody;
class CCurve3d;
class CExtrudedBody;
class CPolygon;

// Makes solids from planar profiles. The builder keeps no state of its own; the flag of its
// constructor is kept for callers that pass it.
class GBodyBuilder
{
public:
    explicit GBodyBuilder(bool checked = true)
        : m_checked(checked)
    {}
    bool IsChecked() const { return m_checked; }

    // The polygon, placed in the frame's xy plane, swept along the direction (world, any
    // length but not in the profile's plane) over the depth; a negative depth sweeps backwards.
    // Null for an empty polygon, a zero depth or a direction in the profile's plane. The body
    // takes a copy of the polygon.
    CExtrudedBody *ExtrudeBody(const CCoordSystem &frame, const CPolygon *polygon,
                               const CVec3 &direction, double depth) const;
    // The polygon, placed in the frame, carried along the path: a line moves it straight (an
    // extruded body), an arc turns it about the arc's axis (a polyhedron body, arcs as chords).
    // Null when the path or polygon is empty or the path is of another kind.
    CBody *SweepBody(const CCoordSystem &frame, const CPolygon *polygon,
                     const CCurve3d *path) const;

    // The angle step in which an arc path is followed.
    static constexpr double kSweepAngleStep = 3.14159265358979323846 / 32.0;

private:
    bool m_checked;
};

} // namespace vmk
