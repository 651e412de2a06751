// Element nodes made in code, for tests and benchmarks: a node of an element showing one body.
#pragma once

#include "DLXSWBatchNode.h"

#include <CIndexBufferData.h>
#include <CRefPtr.h>
#include <CVertexBufferData.h>
#include <bodies/CCuboidBody.h>
#include <bodies/CPolyhedronBody.h>
#include <mesh/CMeshParameter.h>

#include <cmath>
#include <vector>

namespace fixtures {

// A prism over a ring of points in the xy plane (anticlockwise seen from above), from z0 up to z1.
inline vmk::CRefPtr<vmk::CPolyhedronBody> prismBody(const std::vector<vmk::CVec3> &ring, double z0,
                                                    double z1)
{
    vmk::CRefPtr<vmk::CPolyhedronBody> body(new vmk::CPolyhedronBody);
    const int n = int(ring.size());
    for (const double z : {z0, z1})
        for (const vmk::CVec3 &p : ring)
            body->AddVertex({p.x, p.y, z});
    std::vector<int> bottom, top;
    for (int i = 0; i < n; ++i) {
        bottom.push_back(n - 1 - i);
        top.push_back(n + i);
        body->AddFace({i, (i + 1) % n, n + (i + 1) % n, n + i});
    }
    body->AddFace(bottom);
    body->AddFace(top);
    body->CalFacesPlaneCoef();
    return body;
}

// The corners of a regular polygon about the centre, anticlockwise, the first on the x axis.
inline std::vector<vmk::CVec3> regularPolygon(const vmk::CVec3 &centre, double radius, int sides)
{
    std::vector<vmk::CVec3> ring;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / sides;
        ring.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0});
    }
    return ring;
}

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
