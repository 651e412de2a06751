#pragma once

#include <CRefPtr.h>
#include <bodies/CPolyhedronBody.h>
#include <bodies/CTinyPolyhedronBody.h>
#include <curves/CPolygon.h>

#include <vector>

// Small bodies that the geometry tests share.
namespace fixtures {

// The faces of the unit cube [0,1]^3 as corner indexes (bit 0 x, bit 1 y, bit 2 z), outward.
inline const std::vector<std::vector<int>> &cubeFaces()
{
    static const std::vector<std::vector<int>> faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    return faces;
}

inline vmk::CVec3 cubeCorner(int i, const vmk::CVec3 &size = {1, 1, 1})
{
    return {(i & 1) ? size.x : 0.0, (i & 2) ? size.y : 0.0, (i & 4) ? size.z : 0.0};
}

// A box built face by face, each face adding its own corners, so that the body's vertex
// merging has to join them.
inline vmk::CRefPtr<vmk::CPolyhedronBody> weldedBox(const vmk::CVec3 &size)
{
    vmk::CRefPtr<vmk::CPolyhedronBody> body(new vmk::CPolyhedronBody);
    body->BuildVertexKDTree(1e-9);
    for (const std::vector<int> &face : cubeFaces()) {
        std::vector<int> loop;
        for (int corner : face)
            loop.push_back(body->AddVertex(cubeCorner(corner, size)));
        body->AddFace(loop);
    }
    body->CalFacesPlaneCoef();
    return body;
}

// The welded box spanning min to max.
inline vmk::CRefPtr<vmk::CPolyhedronBody> boxBetween(const vmk::CVec3 &min, const vmk::CVec3 &max)
{
    vmk::CRefPtr<vmk::CPolyhedronBody> body = weldedBox(max - min);
    body->Transform(vmk::CMatrix4::Translation(min));
    return body;
}

inline vmk::CRefPtr<vmk::CTinyPolyhedronBody> tinyCube()
{
    vmk::CRefPtr<vmk::CTinyPolyhedronBody> body(new vmk::CTinyPolyhedronBody);
    body->BuildVertexKDTree(1e-9);
    for (const std::vector<int> &face : cubeFaces()) {
        vmk::CTinyPolyhedralLoop *loop = body->AddFace()->AddLoop();
        for (int corner : face)
            loop->AddVertex(body->AddVertex(cubeCorner(corner)));
    }
    return body;
}

inline vmk::CRefPtr<vmk::CPolygon> rectangle(double x0, double y0, double x1, double y1)
{
    return vmk::CRefPtr<vmk::CPolygon>(new vmk::CPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}));
}

// An L of two 1-wide legs, 3 long and 2 high: area 4.
inline vmk::CRefPtr<vmk::CPolygon> lShape()
{
    return vmk::CRefPtr<vmk::CPolygon>(
        new vmk::CPolygon({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}));
}

} // namespace fixtures
