#pragma once

#include <bodies/CBody.h>
#include <values/CVec3.h>

#include <vector>

namespace vmk {

// A solid given by its boundary alone: planar faces, each a list of point loops (the first the
// boundary, anticlockwise seen from outside; the others holes, clockwise). Faces share no
// vertices, so it also holds what a polyhedron refuses, such as faces that have collapsed to a
// line or points that are not finite.
class CBrepBody : public CBody
{
public:
    using Loop = std::vector<CVec3>;
    using Face = std::vector<Loop>;

    CBrepBody() = default;
    CBrepBody(const CBrepBody &other);
    CBrepBody &operator=(const CBrepBody &) = delete;
    // The faces of a polyhedron, loop by loop, as they stand.
    static CBrepBody *Of(const CPolyhedronBody &polyhedron);

    int Type() const override;
    CBrepBody *Clone() const override;
    // Moves the points; a mirroring matrix also reverses the loops to keep the faces outward.
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    static CBrepBody *ReadContent(GeoStreamReader &reader);

    CBox3 Box() const override;
    double Volume() const override;
    bool IsEmpty() const override { return m_faces.empty(); }
    bool IsShell() const override;
    // Null when a face has collapsed (fewer than three distinct corners on its boundary) or a
    // point is not finite: no polyhedron holds such a face.
    CPolyhedronBody *CreatePolyhedronBody() const override;
    CBrepBody *CreateBrepBody() const override { return Clone(); }
    // The faces that have an area welded into a polyhedron, the collapsed ones left out.
    CPolyhedronBody *CreateWeldedPolyhedron() const;

    // Appends a face; answers its index.
    int AddFace(const Face &loops);
    int FaceCount() const { return static_cast<int>(m_faces.size()); }
    const Face &GetFace(int index) const { return m_faces[index]; }

protected:
    ~CBrepBody() override;

private:
    // The welded polyhedron and whether every face made it into it.
    CPolyhedronBody *weld(bool &everyFace) const;

    std::vector<Face> m_faces;
};

} // namespace vmk
