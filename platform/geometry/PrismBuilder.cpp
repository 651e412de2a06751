/*
 * Sweeps a flat profile through a row of placements into a polyhedron. BuildPrism orients the
 * loops, places a copy of their points at each placement, joins successive copies with four-sided
 * faces and, unless the row closes on itself, caps both ends. Loop 0 is taken as the outline and
 * later ones as holes.
 */
#include "PrismBuilder.h"

#include "CPolyhedronBody.h"

#include <algorithm>

namespace vmk {
namespace {

// Shoelace sum, positive for an anticlockwise loop: the unit square gives 2, or -2 when listed
// clockwise.
double signedAreaTwice(const std::vector<CVec2> &points)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i)
        sum += points[i].Cross(points[(i + 1) % points.size()]);
    return sum;
}

// Outer loop anticlockwise, holes clockwise, so that side faces all face the same way.
std::vector<std::vector<CVec2>> orientedLoops(const std::vector<std::vector<CVec2>> &loops)
{
    std::vector<std::vector<CVec2>> result = loops;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const bool wantPositive = i == 0;
        if ((signedAreaTwice(result[i]) > 0) != wantPositive)
            std::reverse(result[i].begin(), result[i].end());
    }
    return result;
}

// One face carries the outline and the holes as separate loops, so the holes stay open in the cap.
void addCap(CPolyhedronBody &body, const std::vector<std::vector<int>> &rings, bool reversed)
{
    CPolyhedralFace *face = body.GetFace(body.AddFace());
    for (const std::vector<int> &ring : rings) {
        CPolyhedralLoop *loop = face->GetLoop(face->AddLoop());
        const std::size_t n = ring.size();
        loop->Reserve(static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i)
            loop->AddEdge(CPolyhedralEdge(ring[i], ring[(i + 1) % n]));
        if (reversed)
            loop->Reverse();
    }
}

} // namespace

CPolyhedronBody *BuildPrism(const std::vector<std::vector<CVec2>> &rawLoops,
                            const std::vector<CMatrix4> &placements, bool closedRing)
{
    if (rawLoops.empty() || placements.size() < 2)
        return nullptr;
    const std::vector<std::vector<CVec2>> loops = orientedLoops(rawLoops);
    auto *body = new CPolyhedronBody;
    std::size_t points = 0;
    for (const std::vector<CVec2> &loop : loops)
        points += loop.size();
    const std::size_t steps = closedRing ? placements.size() : placements.size() - 1;
    // Four points at 3 placements make 12 vertices and, for an open row, 2 steps of 4 sides plus 2
    // caps, 10 faces.
    body->Reserve(static_cast<int>(points * placements.size()),
                  static_cast<int>(points * steps + 2));
    // rings[p][l] holds the vertex indexes of loop l at placement p.
    std::vector<std::vector<std::vector<int>>> rings(placements.size());
    for (std::size_t p = 0; p < placements.size(); ++p)
        for (const std::vector<CVec2> &loop : loops) {
            std::vector<int> &ring = rings[p].emplace_back();
            ring.reserve(loop.size());
            for (const CVec2 &point : loop)
                ring.push_back(
                    body->AddVertex(placements[p].TransformPoint({point.x, point.y, 0})));
        }
    for (std::size_t p = 0; p < steps; ++p) {
        const std::size_t q = (p + 1) % placements.size();
        for (std::size_t l = 0; l < loops.size(); ++l) {
            const std::vector<int> &a = rings[p][l], &b = rings[q][l];
            const std::size_t n = a.size();
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t j = (i + 1) % n;
                // Neighbouring sides run along their shared edge in opposite directions: this one
                // from a[j] to b[j], the next from b[j] to a[j].
                body->AddFace({a[i], a[j], b[j], b[i]});
            }
        }
    }
    if (!closedRing) {
        // Sides run a[i] to a[j] along the first ring, so its cap must run backwards; along the
        // last ring they already run backwards, so that cap keeps the ring's order.
        addCap(*body, rings.front(), true);
        addCap(*body, rings.back(), false);
    }
    body->CalFacesPlaneCoef();
    // The faces agree with each other by now, but they all point inward when the placements run
    // against the profile's normal.
    body->OrientOutward();
    return body;
}

} // namespace vmk
