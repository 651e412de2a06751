#pragma once

#include "CRenderable.h"

#include <vector>

namespace vmk {

// A renderable that owns its arrays: positions, optional per-vertex colours and normals, and
// optional indices.
class CPrimitiveRenderable : public CRenderable
{
public:
    CPrimitiveRenderable() = default;

    void SetVertexArray(std::vector<CVec3f> vertices);
    // One colour per vertex; an array of another length is ignored when drawing.
    void SetColorArray(std::vector<CColor> colors);
    void SetNormalArray(std::vector<CVec3f> normals);
    // One texture coordinate per vertex, for the state set's texture.
    void SetTexCoordArray(std::vector<CVec2f> coords);
    void SetIndexArray(std::vector<std::uint32_t> indices);

    const std::vector<CVec3f> &GetVertexArray() const { return m_vertices; }
    const std::vector<CColor> &GetColorArray() const { return m_colors; }
    int GetVertexCount() const { return static_cast<int>(m_vertices.size()); }
    int GetIndexCount() const { return static_cast<int>(m_indices.size()); }

    void GetVertexData(VertexData &data) const override;

private:
    std::vector<CVec3f> m_vertices;
    std::vector<CColor> m_colors;
    std::vector<CVec3f> m_normals;
    std::vector<CVec2f> m_texCoords;
    std::vector<std::uint32_t> m_indices;
};

} // namespace vmk
