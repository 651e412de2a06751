#include "DLXMeshCache.h"

#include "DLXMesh.h"
#include "DLXModelDataManager.h"

#include <CIndexBufferDataHelper.h>
#include <CTextureHelper.h>
#include <CVertexBufferDataHelper.h>
#include <mesh/CMeshParameter.h>

#include <cmath>

const vmk::CMeshParameter &programMeshParameter()
{
    static const vmk::CMeshParameter parameter(100.0, M_PI / 6);
    return parameter;
}

DLXMesh *cachedSolidMesh(DLXModelDataManager &data, const vmk::CGeometry *geometry)
{
    vmk::CRefPtr<vmk::CReferenced> &cached = data.meshCache()[geometry];
    if (!cached) {
        std::vector<vmk::CVec3f> positions, normals;
        std::vector<std::uint32_t> indices;
        if (!programMeshParameter().GetMeshAndLines(geometry, positions, normals, indices, nullptr,
                                                    0.0) ||
            indices.empty()) {
            data.meshCache().erase(geometry);
            return nullptr;
        }
        std::vector<vmk::CVec2f> coords;
        vmk::CTextureHelper::GenTextureCoords(positions, normals, coords, {1000.0f, 1000.0f},
                                              {0.0f, 0.0f}, {1.0f, 0.0f});
        vmk::CRefPtr<DLXMesh> mesh(new DLXMesh(geometry, true));
        const std::size_t count = positions.size();
        vmk::CVertexBufferDataHelper::Fill(*mesh->vertexData, std::move(positions),
                                           std::move(normals), std::move(coords));
        vmk::CIndexBufferDataHelper::Fill(*mesh->indexData, std::move(indices), count);
        cached = mesh.get();
    }
    return static_cast<DLXMesh *>(cached.get());
}

DLXMesh *cachedEdgeMesh(DLXModelDataManager &data, const vmk::CGeometry *geometry)
{
    vmk::CRefPtr<vmk::CReferenced> &cached = data.edgeMeshCache()[geometry];
    if (!cached) {
        std::vector<vmk::CVec3f> positions;
        std::vector<std::uint32_t> indices;
        if (!programMeshParameter().GetLines(geometry, positions, indices, 0.0) ||
            indices.empty()) {
            data.edgeMeshCache().erase(geometry);
            return nullptr;
        }
        vmk::CRefPtr<DLXMesh> mesh(new DLXMesh(geometry, true));
        mesh->primitiveType = vmk::ePrimitiveLines;
        const std::size_t count = positions.size();
        vmk::CVertexBufferDataHelper::Fill(*mesh->vertexData, std::move(positions));
        vmk::CIndexBufferDataHelper::Fill(*mesh->indexData, std::move(indices), count);
        cached = mesh.get();
    }
    return static_cast<DLXMesh *>(cached.get());
}
