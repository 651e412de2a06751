#pragma once

#include <bodies/CPolyhedralLoop.h>
#include <values/CVec4.h>

#include <vector>

namespace vmk {

// A planar face: its first loop is the boundary, the others are holes. A pointer from GetLoop
// stays valid until the next AddLoop on the same face.
class CPolyhedralFace
{
public:
    // Appends an empty loop and answers its index.
    int AddLoop();
    int LoopCount() const { return static_cast<int>(m_loops.size()); }
    CPolyhedralLoop *GetLoop(int index);
    const CPolyhedralLoop *GetLoop(int index) const;
    // The plane a x + b y + c z + d = 0 with (a, b, c) the unit outward normal; set by the
    // body's CalFacesPlaneCoef.
    const CVec4 &PlaneCoef() const { return m_plane; }
    void SetPlaneCoef(const CVec4 &plane) { m_plane = plane; }
    void Reverse();

private:
    std::vector<CPolyhedralLoop> m_loops;
    CVec4 m_plane;
};

} // namespace vmk
