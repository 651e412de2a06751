// A placement record: origin and unit axes (lengths in millimetres), relative to a parent.
#pragma once

#include "MatrixHelpers.h"

#include <memory>

namespace Stepweave {

struct QvPlacement
{
    // Chains deeper than this are refused as cycles.
    static constexpr int kMaxDepth = 256;

    const QvPlacement *parent = nullptr;
    Vector3 origin{0, 0, 0};
    Vector3 xAxis{1, 0, 0};
    Vector3 yAxis{0, 1, 0};
    Vector3 zAxis{0, 0, 1};

    // A placement without parent at the point, its axes those of its parent's frame.
    static std::unique_ptr<QvPlacement> atPoint(const Vector3 &point)
    {
        auto placement = std::make_unique<QvPlacement>();
        placement->origin = point;
        return placement;
    }

    // Columns: the three axes and the origin.
    Matrix4 ownMatrix() const
    {
        return {xAxis[0], yAxis[0], zAxis[0], origin[0], xAxis[1], yAxis[1], zAxis[1], origin[1],
                xAxis[2], yAxis[2], zAxis[2], origin[2], 0,        0,        0,        1};
    }
};

// Deletes a placement only where its holder owns it: a local placement read through the cache
// stays the context's.
struct QvPlacementRelease
{
    bool owned = true;
    void operator()(const QvPlacement *placement) const
    {
        if (owned)
            delete placement;
    }
};
using QvPlacementPtr = std::unique_ptr<const QvPlacement, QvPlacementRelease>;

} // namespace Stepweave
