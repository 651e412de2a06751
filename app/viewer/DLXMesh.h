// The render data made once from one geometry object and shared by every body node that shows
// it: vertices, optional indices, the primitive type and a state set of its own.
#pragma once

#include <CIndexBufferData.h>
#include <CRefPtr.h>
#include <CStateSet.h>
#include <CVertexBufferData.h>
#include <VertexData.h>
#include <objects/CGeometry.h>

class DLXMesh : public vmk::CReferenced
{
public:
    // The mesh keeps its geometry, so that a cache keyed by the geometry's address never
    // meets a new object at an old address.
    DLXMesh(const vmk::CGeometry *source, bool withIndexBuffer);

    int primitiveType = vmk::ePrimitiveTriangles;
    const vmk::CRefPtr<vmk::CVertexBufferData> vertexData;
    const vmk::CRefPtr<vmk::CIndexBufferData> indexData; // null without an index buffer
    vmk::CRefPtr<vmk::CStateSet> stateSet;

protected:
    ~DLXMesh() override = default;

private:
    vmk::CRefPtr<const vmk::CGeometry> m_source;
};
