#pragma once

#include <values/CVec3.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vmk {

class CSceneNode;

// One hit of a ray: the distance from the ray's start, the node hit (with the object id of its
// tag) and where. A hit on lines names the renderable, the segment (edge) and, when the hit
// lies within the pick tolerance of one of the segment's ends, that vertex; -1 where nothing
// applies.
struct RaySceneQueryResult
{
    double distance = 0.0;
    std::uint64_t nodeId = 0;
    CSceneNode *node = nullptr;
    CVec3 point;
    CVec3 normal;
    int renderableIndex = -1;
    int edgeIndex = -1;
    int vertexIndex = -1;
};

// Nearest first; hits at one distance keep their order.
inline void SortNearestFirst(std::vector<RaySceneQueryResult> &hits)
{
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaySceneQueryResult &a, const RaySceneQueryResult &b) {
                         return a.distance < b.distance;
                     });
}

} // namespace vmk
