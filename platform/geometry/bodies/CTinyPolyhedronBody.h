#pragma once

#include <bodies/CBody.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vmk {

class VertexWelder;

// A loop of a tiny polyhedron body: vertex indexes in order, closing back to the first.
class CTinyPolyhedralLoop
{
public:
    void AddVertex(std::uint16_t index) { m_vertices.push_back(index); }
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    std::uint16_t GetVertex(int index) const { return m_vertices[index]; }
    void Reverse() { std::reverse(m_vertices.begin(), m_vertices.end()); }

private:
    std::vector<std::uint16_t> m_vertices;
};

// A face of a tiny polyhedron body: a boundary loop and its holes.
class CTinyPolyhedralFace
{
public:
    CTinyPolyhedralLoop *AddLoop();
    int LoopCount() const { return static_cast<int>(m_loops.size()); }
    const CTinyPolyhedralLoop *GetLoop(int index) const { return m_loops[index].get(); }
    CTinyPolyhedralLoop *GetLoop(int index) { return m_loops[index].get(); }

private:
    std::vector<std::unique_ptr<CTinyPolyhedralLoop>> m_loops;
};

// A compact polyhedron body of at most 65535 vertices with 16-bit vertex indexes, for the
// many small bodies of a model. Pointers from AddFace and AddLoop stay valid while it lives.
class CTinyPolyhedronBody : public CBody
{
public:
    static constexpr std::uint16_t kNoVertex = 0xFFFF;

    CTinyPolyhedronBody();
    CTinyPolyhedronBody(const CTinyPolyhedronBody &other);
    CTinyPolyhedronBody &operator=(const CTinyPolyhedronBody &) = delete;

    int Type() const override;
    CTinyPolyhedronBody *Clone() const override;
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    static CTinyPolyhedronBody *ReadContent(GeoStreamReader &reader);

    CBox3 Box() const override;
    double Volume() const override;
    bool IsEmpty() const override { return m_faces.empty(); }
    CPolyhedronBody *CreatePolyhedronBody() const override;

    void BuildVertexKDTree(double tolerance);
    void FreeVertexKDTree();
    // The new or merged vertex's index, or kNoVertex when the body is full.
    std::uint16_t AddVertex(const CVec3 &point);
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    const CVec3 &GetVertex(int index) const { return m_vertices[index]; }
    CTinyPolyhedralFace *AddFace();
    int FaceCount() const { return static_cast<int>(m_faces.size()); }
    const CTinyPolyhedralFace *GetFace(int index) const { return m_faces[index].get(); }

protected:
    ~CTinyPolyhedronBody() override;

private:
    std::vector<CVec3> m_vertices;
    std::vector<std::unique_ptr<CTinyPolyhedralFace>> m_faces;
    std::unique_ptr<VertexWelder> m_welder;
};

} // namespace vmk
