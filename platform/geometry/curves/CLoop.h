#pragma once

#include <curves/CCoedgeList.h>

namespace vmk {

// A closed chain of 2D curves: a polygon's boundary or hole.
class CLoop : public CCoedgeList
{
public:
    CLoop() = default;
    CLoop(const CLoop &other) = default;
    // A loop of the same curves (copied) as the chain.
    explicit CLoop(const CCoedgeList &chain)
        : CCoedgeList(chain)
    {}

    // Whether the loop is one whole circle: closed, of arcs only, all about one centre with one
    // radius (within g_DistEpsilon) and one turning sense, sweeping a full turn together.
    bool IsCircle() const;

    int Type() const override;
    CLoop *Clone() const override;
};

} // namespace vmk
