#pragma once

#include <mesh/EarClipper.h>

#include <vector>

namespace vmk {

class CPolyhedronBody;
class CPolyhedralFace;

// Cuts a face (with its holes) into triangles anticlockwise about the face's normal. corners
// receives the body's vertex index of each corner of the face's loops in order; the triangles
// index into corners. Nothing for a face without a plane.
std::vector<EarClipper::Triangle>
FaceTriangles(const CPolyhedronBody &body, const CPolyhedralFace &face, std::vector<int> &corners);

} // namespace vmk
