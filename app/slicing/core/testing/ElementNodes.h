// Element nodes made in code, for tests and benchmarks: a node of an element showing one body.
#pragma once

#include "DLXSWBatchNode.h"

#include <CIndexBufferData.h>
#include <CRefPtr.h>
#include <CVertexBufferData.h>
#include <bodies/CCuboidBody.h>
#include <bodies/CPolyhedronBody.h>
#include <mesh/CMeshParameter.h>

namespace fixtures {

inline vmk::CRefPtr<vmk::CPolyhedronBody> boxBody(const vmk::CVec3 &min, const vmk::CVec3 &max)
{
    const vmk::CRefPtr<vmk::CCuboidBody> box(new vmk::CCuboidBody(vmk::CBox3(min, max)));
    return vmk::CRefPtr<vmk::CPolyhedronBody>(box->CreatePolyhedronBody());
}

// A node of the kind drawing the geometry's triangles, tagged with the id.
inline vmk::CRefPtr<DLXSWBatchNode> elementNode(vmk::CGeometry *geometry, std::uint64_t id,
                                                int kind = DLXSWBatchNode::Solid)
{
    vmk::CRefPtr<DLXSWBatchNode> node(new DLXSWBatchNode(kind));
    std::vector<vmk::CVec3f> positions, normals;
    std::vector<std::uint32_t> indices;
    vmk::CMeshParameter().GetMeshAndLines(geometry, positions, normals, indices, nullptr, 0.0);
    vmk::CRefPtr<vmk::CVertexBufferData> vertices(new vmk::CVertexBufferData);
    vertices->positions = positions;
    vertices->normals = normals;
    vmk::CRefPtr<vmk::CIndexBufferData> triangles(new vmk::CIndexBufferData);
    triangles->indices = indices;
    node->CreateBatchRenderable(vertices.get(), triangles.get(), vmk::ePrimitiveTriangles);
    node->addGeometry(geometry);
    node->Tag().SetObjID(id);
    return node;
}

inline vmk::CRefPtr<DLXSWBatchNode> boxNode(const vmk::CVec3 &min, const vmk::CVec3 &max,
                                            std::uint64_t id, int kind = DLXSWBatchNode::Solid)
{
    return elementNode(boxBody(min, max).get(), id, kind);
}

} // namespace fixtures
