/*
 * Holds a face's loops and its plane, keeping the two in step when the face is turned over.
 */
#include "CPolyhedralFace.h"

#include <algorithm>

namespace vmk {

int CPolyhedralFace::AddLoop()
{
    m_loops.emplace_back();
    return LoopCount() - 1;
}

CPolyhedralLoop *CPolyhedralFace::GetLoop(int index)
{
    return index >= 0 && index < LoopCount() ? &m_loops[index] : nullptr;
}

const CPolyhedralLoop *CPolyhedralFace::GetLoop(int index) const
{
    return index >= 0 && index < LoopCount() ? &m_loops[index] : nullptr;
}

void CPolyhedralFace::Reverse()
{
    for (CPolyhedralLoop &loop : m_loops)
        loop.Reverse();
    // Negating all four keeps the same plane: z = 1 goes from (0, 0, 1, -1) to (0, 0, -1, 1).
    m_plane = CVec4(-m_plane.x, -m_plane.y, -m_plane.z, -m_plane.w);
}

} // namespace vmk
