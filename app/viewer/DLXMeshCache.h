// The render meshes of geometry objects, made on first use and kept in the model data's caches,
// so that every view showing a geometry (the main 3D view, the simple viewer) shares them; a view
// of pieces made for it alone (the slice viewer) takes new ones.
#pragma once

#include <CRefPtr.h>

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
vmk::CRefPtr<DLXMesh> newSolidMesh(const vmk::CGeometry *geometry);
// The feature edges of a geometry as indexed line segments; null when it gives no edge.
vmk::CRefPtr<DLXMesh> newEdgeMesh(const vmk::CGeometry *geometry);

// The meshes above, made once per geometry object and kept in the model data.
DLXMesh *cachedSolidMesh(DLXModelDataManager &data, const vmk::CGeometry *geometry);
DLXMesh *cachedEdgeMesh(DLXModelDataManager &data, const vmk::CGeometry *geometry);
// The cached solid mesh, or an empty one (not kept, so that an edit is tried again) for a
// geometry that gives no triangle: its body still gets a node, to be found, selected and
// restyled as any other, and the nodes below it still show.
vmk::CRefPtr<DLXMesh> solidMeshOrEmpty(DLXModelDataManager &data, const vmk::CGeometry *geometry);
