#pragma once

#include <values/CVec3.h>

#include <cstdint>
#include <vector>

namespace vmk {

class CCurve2d;
class CGeometry;
class CPolyhedronBody;

// Turns geometry into what a display draws: triangles with flat normals for bodies, and line
// segments for their edges and for curves. Bodies' arcs become chords within the chord
// tolerance (model units) and the angle tolerance (radians per chord); the curve tolerances
// play the same part for 2D curves.
class CMeshParameter
{
public:
    CMeshParameter(double chordTolerance = 100.0, double angleTolerance = 0.5235987755982988);

    double ChordTolerance() const { return m_chordTolerance; }
    double AngleTolerance() const { return m_angleTolerance; }
    void SetCurveChordTolerance(double tolerance) { m_curveChordTolerance = tolerance; }
    void SetCurveAngleTolerance(double tolerance) { m_curveAngleTolerance = tolerance; }

    // Triangles of a body: three positions per face corner with that face's normal, and the
    // index triples. With lines, the body's feature edges as pairs of points (GetLines).
    // A precision above 0 replaces the chord tolerance. False for geometry that is no body.
    bool GetMeshAndLines(const CGeometry *geometry, std::vector<CVec3f> &positions,
                         std::vector<CVec3f> &normals, std::vector<std::uint32_t> &indices,
                         std::vector<CVec3f> *lines, double precision) const;
    // The body's feature edges (those between faces that are not nearly flush) as indexed
    // segments over shared positions.
    bool GetLines(const CGeometry *geometry, std::vector<CVec3f> &positions,
                  std::vector<std::uint32_t> &indices, double precision) const;
    // The curve as a polyline at height z: its start point, then each chord's end.
    void Curve2dToLines(const CCurve2d &curve, double z, std::vector<CVec3f> &points) const;

    // Faces meeting at less than this angle (radians) show no edge between them.
    static constexpr double kSmoothEdgeAngle = 0.35;

private:
    // The geometry as a polyhedron (made for it or, for a polyhedron, a new reference).
    CPolyhedronBody *polyhedronOf(const CGeometry *geometry, double precision) const;

    double m_chordTolerance;
    double m_angleTolerance;
    double m_curveChordTolerance;
    double m_curveAngleTolerance;
};

} // namespace vmk
