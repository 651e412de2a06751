// The render meshes of geometry objects, made on first use and kept in the model data's caches,
// so that every view showing a geometry (the main 3D view, the simple viewer) shares them.
#pragma once

class DLXMesh;
class DLXModelDataManager;

namespace vmk {
class CGeometry;
class CMeshParameter;
} // namespace vmk

// The program's tessellation settings: chord tolerance 100, angle 30 degrees.
const vmk::CMeshParameter &programMeshParameter();

// The filled triangles of a geometry with normals and texture coordinates (a 1000 x 1000
// texture tile); null when the geometry gives no triangle.
DLXMesh *cachedSolidMesh(DLXModelDataManager &data, const vmk::CGeometry *geometry);

// The feature edges of a geometry as indexed line segments; null when it gives no edge.
DLXMesh *cachedEdgeMesh(DLXModelDataManager &data, const vmk::CGeometry *geometry);
