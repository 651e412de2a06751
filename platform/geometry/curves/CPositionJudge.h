#pragma once

#include <values/CVec2.h>

namespace vmk {

class CCoedgeList;
class CCurve2d;

// Where a point lies against a closed chain or a body, the codes of the position judge.
enum ValuePosition : int { kPointInside = 1, kPointOnBoundary = 2, kPointOutside = 3 };

// The point of a line or an arc nearest to p; p itself for other curve kinds.
CVec2 ClosestPointOnCurve(const CCurve2d &curve, const CVec2 &p);

// Answers where points, segments and loops lie against closed chains (each treated as closed).
// The segment and loop answers use the judge's distance tolerance (g_DistEpsilon unless set).
class CPositionJudge
{
public:
    CPositionJudge();

    void SetDistEpsilon(double tolerance) { m_distEpsilon = tolerance; }
    double GetDistEpsilon() const { return m_distEpsilon; }

    // A point within tolerance of the chain is on its boundary; otherwise inside or outside by
    // the winding of the chain. An empty chain has every point outside.
    ValuePosition GetPointCoedgeListPosition(const CVec2 &p, const CCoedgeList &loop,
                                             double tolerance) const;
    // -1 when the segment from a to b meets the area of the loop (crosses or touches its
    // boundary, or lies inside), 1 when it stays apart.
    int GetLoopAxisPosition(const CCoedgeList &loop, const CVec2 &a, const CVec2 &b) const;
    // 1 when the areas of the two loops are apart; -1 when their boundaries meet; 2 when the
    // first lies inside the second; 3 when the second lies inside the first.
    int GetLoopLoopPosition(const CCoedgeList &first, const CCoedgeList &second) const;

private:
    double m_distEpsilon;
};

} // namespace vmk
