/*
 * Allocates the buffers unfilled; whoever makes the mesh fills them afterwards.
 */
#include "DLXMesh.h"

DLXMesh::DLXMesh(const vmk::CGeometry *source, bool withIndexBuffer)
    : vertexData(new vmk::CVertexBufferData)
    , indexData(withIndexBuffer ? new vmk::CIndexBufferData : nullptr)
    , m_source(source)
{}
