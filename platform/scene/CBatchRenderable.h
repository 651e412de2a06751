#pragma once

#include "CIndexBufferData.h"
#include "CRenderable.h"
#include "CVertexBufferData.h"

namespace vmk {

// A renderable over shared vertex and index data: every node showing the same geometry holds
// the same data, and the renderer draws them all instanced from one upload.
class CBatchRenderable : public CRenderable
{
public:
    CBatchRenderable(CVertexBufferData *vertices, CIndexBufferData *indices, int primitiveType);

    CVertexBufferData *VertexBuffer() const { return m_vertices.get(); }
    CIndexBufferData *IndexBuffer() const { return m_indices.get(); }

    void GetVertexData(VertexData &data) const override;
    const CReferenced *GeometryKey() const override;

private:
    CRefPtr<CVertexBufferData> m_vertices;
    CRefPtr<CIndexBufferData> m_indices;
};

} // namespace vmk
