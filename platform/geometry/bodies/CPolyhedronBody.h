#pragma once

#include <bodies/CBody.h>
#include <bodies/CPolyhedralFace.h>

#include <memory>
#include <vector>

namespace vmk {

class VertexWelder;

// A solid bounded by planar faces over a shared vertex list. Faces run anticlockwise seen from
// outside, so the volume is positive. A pointer from GetFace stays valid until the next AddFace.
class CPolyhedronBody : public CBody
{
public:
    CPolyhedronBody();
    CPolyhedronBody(const CPolyhedronBody &other);
    CPolyhedronBody &operator=(const CPolyhedronBody &) = delete;

    int Type() const override;
    CPolyhedronBody *Clone() const override;
    // Moves the vertices; a mirroring matrix also reverses the faces to keep them outward.
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    static CPolyhedronBody *ReadContent(GeoStreamReader &reader);

    CBox3 Box() const override;
    double Volume() const override;
    bool IsEmpty() const override { return m_faces.empty(); }
    bool IsShell() const override { return !IsEmpty() && !IsWatertight(); }
    CPolyhedronBody *CreatePolyhedronBody() const override;

    // From now on AddVertex answers an earlier vertex within tolerance instead of a new one.
    void BuildVertexKDTree(double tolerance = 1e-6);
    void FreeVertexKDTree();
    int AddVertex(const CVec3 &point);
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    const CVec3 &GetVertex(int index) const { return m_vertices[index]; }
    const std::vector<CVec3> &Vertices() const { return m_vertices; }
    // False when a vertex has an infinite or undefined coordinate.
    bool HasFiniteVertices() const;

    // Appends an empty face and answers its index.
    int AddFace();
    // Appends a face of one loop through the given vertexes; answers its index.
    int AddFace(const std::vector<int> &loopVertices);
    int FaceCount() const { return static_cast<int>(m_faces.size()); }
    // Room for this many vertices and faces, for builders that know their counts up front.
    void Reserve(int vertexCount, int faceCount);
    CPolyhedralFace *GetFace(int index);
    const CPolyhedralFace *GetFace(int index) const;

    // Sets every face's plane from its boundary (Newell's normal through the loop's centre).
    void CalFacesPlaneCoef();
    // Links each edge to the edge running back along it. Answers whether every edge found
    // exactly one such twin, i.e. the surface is closed and consistently oriented; with
    // requireAll, a body that is not closed keeps no twins at all.
    bool SetTwinEdges(bool requireAll);
    bool HasTwins() const { return m_hasTwins; }
    // Whether every edge has exactly one opposite edge (a closed, oriented surface).
    bool IsClosed() const;
    // Whether every edge runs as often one way as the other: closed and consistently
    // oriented, though edges may be shared by more than two faces.
    bool IsWatertight() const;
    // Reverses every face (turns the body inside out).
    void ReverseFaces();
    // Reverses the faces when the volume is negative.
    void OrientOutward();

protected:
    ~CPolyhedronBody() override;

private:
    void clearTwins();

    std::vector<CVec3> m_vertices;
    std::vector<CPolyhedralFace> m_faces;
    std::unique_ptr<VertexWelder> m_welder;
    bool m_hasTwins = false;
};

} // namespace vmk
