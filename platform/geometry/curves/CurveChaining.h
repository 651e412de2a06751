#pragma once

#include <vector>

namespace vmk {

class CCoedgeList;
class CCurve2d;

enum ChainResult : int {
    kChainEmpty = 0,
    kChainOpen = 1,
    kChainClosed = 3,
};

// Chains curves given in any order and direction into closed chains, joining ends closer than
// tolerance. Answers kChainClosed (3) when every curve went into a closed chain, and then
// appends the new chains (of copies of the curves) to out; otherwise out is left as it was.
// The given curves are not changed.
int Curve2dlistToCoedgelists(const std::vector<CCurve2d *> &curves, std::vector<CCoedgeList *> &out,
                             double tolerance);

} // namespace vmk
