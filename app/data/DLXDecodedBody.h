// One stored body of a chunk file, decoded once and shared by every EDO body that refers to it.
#pragma once

#include "CRefPtr.h"

#include <objects/CGeometry.h>

#include <vector>

using DLXGeometryRef = vmk::CRefPtr<vmk::CGeometry>;

struct DLXDecodedBody
{
    std::vector<DLXGeometryRef> m_geometries; // a slot is empty when nothing could be built
    bool m_isDrawing = false;                 // 2D curves and loops of a drawing rather than solids
    bool m_whole = true;                      // false when the stored bytes were no body
};
