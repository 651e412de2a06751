#pragma once

namespace vmk {

// Type codes that CGeometry::Type answers. Curves count from 1, bodies use the codes callers
// compare against.
enum GeometryType : int {
    kLine2dType = 1,
    kArc2dType = 2,
    kNurbsCurve2dType = 3,
    kLine3dType = 11,
    kArc3dType = 12,
    kCoedgeListType = 21,
    kLoopType = 22,
    kPolygonType = 23,
    kBrepBodyType = 1308,
    kCuboidBodyType = 1401,
    kExtrudedBodyType = 1403,
    kPolyhedronBodyType = 1505,
    kTinyPolyhedronBodyType = 1506,
};

} // namespace vmk
