/*
 * Tessellates geometry objects into triangle or line meshes and keeps them in two caches of the
 * model data, one for solids and one for edges. The uncached makers build a mesh at each call; the
 * cached lookups go by the geometry's address and call a maker only on a miss. A null mesh is
 * passed up to the caller, except by solidMeshOrEmpty, which answers an unfilled one.
 */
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

vmk::CRefPtr<DLXMesh> newSolidMesh(const vmk::CGeometry *geometry)
{
    std::vector<vmk::CVec3f> positions, normals;
    std::vector<std::uint32_t> indices;
    // Success without indices counts as failure too, so a mesh returned from here has at least one
    // index.
    if (!programMeshParameter().GetMeshAndLines(geometry, positions, normals, indices, nullptr,
                                                0.0) ||
        indices.empty())
        return {};
    std::vector<vmk::CVec2f> coords;
    vmk::CTextureHelper::GenTextureCoords(positions, normals, coords, {1000.0f, 1000.0f},
                                          {0.0f, 0.0f}, {1.0f, 0.0f});
    vmk::CRefPtr<DLXMesh> mesh(new DLXMesh(geometry, true));
    // Taken before the positions are moved away, as the index helper still needs the vertex count
    // afterwards.
    const std::size_t count = positions.size();
    vmk::CVertexBufferDataHelper::Fill(*mesh->vertexData, std::move(positions), std::move(normals),
                                       std::move(coords));
    vmk::CIndexBufferDataHelper::Fill(*mesh->indexData, std::move(indices), count);
    return mesh;
}

vmk::CRefPtr<DLXMesh> newEdgeMesh(const vmk::CGeometry *geometry)
{
    std::vector<vmk::CVec3f> positions;
    std::vector<std::uint32_t> indices;
    if (!programMeshParameter().GetLines(geometry, positions, indices, 0.0) || indices.empty())
        return {};
    vmk::CRefPtr<DLXMesh> mesh(new DLXMesh(geometry, true));
    mesh->primitiveType = vmk::ePrimitiveLines;
    const std::size_t count = positions.size();
    vmk::CVertexBufferDataHelper::Fill(*mesh->vertexData, std::move(positions));
    vmk::CIndexBufferDataHelper::Fill(*mesh->indexData, std::move(indices), count);
    return mesh;
}

namespace {

// A geometry that gives no mesh is not kept, so that it is tried again after an edit.
DLXMesh *cachedMesh(DLXModelDataManager::MeshCache &cache,
                    const vmk::CGeometry *geometry,
                    vmk::CRefPtr<DLXMesh> (*make)(const vmk::CGeometry *))
{
    // Indexing adds an empty entry on a miss, which is why a failed make has to erase it again.
    vmk::CRefPtr<vmk::CReferenced> &cached = cache[geometry];
    if (!cached) {
        const vmk::CRefPtr<DLXMesh> mesh = make(geometry);
        if (!mesh) {
            cache.erase(geometry);
            return nullptr;
        }
        cached = mesh.get();
    }
    // The cache holds plain CReferenced pointers; the cast relies on its entries being DLXMesh
    // objects, as stored above.
    return static_cast<DLXMesh *>(cached.get());
}

} // namespace

// The pointer is borrowed from the cache; a caller that keeps it needs a reference of its own.
DLXMesh *cachedSolidMesh(DLXModelDataManager &data, const vmk::CGeometry *geometry)
{
    return cachedMesh(data.meshCache(), geometry, &newSolidMesh);
}

DLXMesh *cachedEdgeMesh(DLXModelDataManager &data, const vmk::CGeometry *geometry)
{
    return cachedMesh(data.edgeMeshCache(), geometry, &newEdgeMesh);
}

vmk::CRefPtr<DLXMesh> solidMeshOrEmpty(DLXModelDataManager &data, const vmk::CGeometry *geometry)
{
    if (DLXMesh *mesh = cachedSolidMesh(data, geometry))
        return vmk::CRefPtr<DLXMesh>(mesh);
    return vmk::CRefPtr<DLXMesh>(new DLXMesh(geometry, true));
}
