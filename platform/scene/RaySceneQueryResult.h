#pragma once

#include <values/CVec3.h>

#include <cstdint>

namespace vmk {

class CSceneNode;

// One hit of a ray: the distance from the ray's start, the node hit and where.
struct RaySceneQueryResult
{
    double distance = 0.0;
    std::uint64_t nodeId = 0;
    CSceneNode *node = nullptr;
    CVec3 point;
    CVec3 normal;
};

} // namespace vmk
