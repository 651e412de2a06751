#include "EarClipper.h"

#include <mesh/Predicates.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vmk {
namespace {

struct Ring
{
    const std::vector<CVec2> *points; // all points, by global index
    std::vector<int> order;           // global indexes around the ring
};

// Decisions of the clipper turn on these signs, so they are exact.
double cross(const CVec2 &a, const CVec2 &b, const CVec2 &c)
{
    return Orient2d(a, b, c);
}

double signedAreaTwice(const std::vector<CVec2> &points, const std::vector<int> &order)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < order.size(); ++i)
        sum += points[order[i]].Cross(points[order[(i + 1) % order.size()]]);
    return sum;
}

// Whether p lies inside or on triangle abc (anticlockwise).
bool inTriangle(const CVec2 &a, const CVec2 &b, const CVec2 &c, const CVec2 &p)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Where the hole's rightmost point m joins the outer ring: the ring vertex seen from m to the
// right that the standard bridge rule picks.
int bridgeVertex(const std::vector<CVec2> &pts, const std::vector<int> &ring, const CVec2 &m)
{
    double nearestX = std::numeric_limits<double>::infinity();
    int edge = -1;
    const int n = static_cast<int>(ring.size());
    for (int i = 0; i < n; ++i) {
        const CVec2 &a = pts[ring[i]], &b = pts[ring[(i + 1) % n]];
        if ((a.y > m.y) == (b.y > m.y) && !(a.y == m.y && b.y == m.y))
            continue;
        if (a.y == b.y)
            continue;
        const double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x >= m.x && x < nearestX)
            nearestX = x, edge = i;
    }
    // A vertex right on the ray is the nearest thing it meets when nothing comes sooner.
    int onRay = -1;
    for (int i = 0; i < n; ++i) {
        const CVec2 &v = pts[ring[i]];
        if (v.y == m.y && v.x >= m.x && v.x <= nearestX)
            nearestX = v.x, onRay = i;
    }
    if (onRay >= 0)
        return onRay;
    if (edge < 0)
        return -1;
    // The edge's end farther right; then any reflex vertex inside the triangle (m, hit, p)
    // that makes the smallest angle with the ray is a better, visible choice.
    const int ia = (edge) % n, ib = (edge + 1) % n;
    int best = pts[ring[ia]].x > pts[ring[ib]].x ? ia : ib;
    const CVec2 hit(nearestX, m.y);
    const CVec2 p = pts[ring[best]];
    double bestTan = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        const CVec2 &v = pts[ring[i]];
        if (i == best || v.x < m.x)
            continue;
        const bool inside = p.y >= m.y ? inTriangle(m, hit, p, v) : inTriangle(m, p, hit, v);
        if (!inside || v == p)
            continue;
        const double tan = std::abs(v.y - m.y) / std::max(v.x - m.x, 1e-300);
        if (tan < bestTan || (tan == bestTan && v.x > pts[ring[best]].x))
            bestTan = tan, best = i;
    }
    return best;
}

// Whether direction d from ring vertex i points into the region (left of an anticlockwise
// ring, inside the corner's angle).
bool pointsInside(const std::vector<CVec2> &pts, const std::vector<int> &ring, int i,
                  const CVec2 &d)
{
    const int n = static_cast<int>(ring.size());
    const CVec2 &v = pts[ring[i]];
    const CVec2 a = pts[ring[(i + n - 1) % n]] - v, b = pts[ring[(i + 1) % n]] - v;
    if (b.Cross(a) > 0)
        return b.Cross(d) > 0 && d.Cross(a) > 0;
    return b.Cross(d) > 0 || d.Cross(a) > 0;
}

// Bridges repeat ring points; of the copies of the chosen point, the bridge must leave from
// the one whose corner opens towards the hole, or it would cross an earlier bridge.
int pickCopy(const std::vector<CVec2> &pts, const std::vector<int> &ring, int chosen,
             const CVec2 &m)
{
    const CVec2 &target = pts[ring[chosen]];
    for (int i = 0; i < static_cast<int>(ring.size()); ++i)
        if (pts[ring[i]] == target && pointsInside(pts, ring, i, m - target))
            return i;
    return chosen;
}

void mergeHole(const std::vector<CVec2> &pts, std::vector<int> &ring, const std::vector<int> &hole)
{
    const int m =
        static_cast<int>(std::max_element(hole.begin(), hole.end(),
                                          [&](int a, int b) { return pts[a].x < pts[b].x; }) -
                         hole.begin());
    int at = bridgeVertex(pts, ring, pts[hole[m]]);
    if (at < 0)
        return;
    at = pickCopy(pts, ring, at, pts[hole[m]]);
    std::vector<int> merged(ring.begin(), ring.begin() + at + 1);
    for (std::size_t k = 0; k <= hole.size(); ++k)
        merged.push_back(hole[(m + k) % hole.size()]);
    merged.push_back(ring[at]);
    merged.insert(merged.end(), ring.begin() + at + 1, ring.end());
    ring.swap(merged);
}

bool isEar(const std::vector<CVec2> &pts, const std::vector<int> &ring, int i)
{
    const int n = static_cast<int>(ring.size());
    const int ia = (i + n - 1) % n, ic = (i + 1) % n;
    const CVec2 &a = pts[ring[ia]], &b = pts[ring[i]], &c = pts[ring[ic]];
    if (cross(a, b, c) <= 0)
        return false;
    const double minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const double minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Only a reflex corner of the ring can poke into the ear; a copy of a corner point made by
    // a bridge counts unless it is convex there.
    for (int k = 0; k < n; ++k) {
        if (k == ia || k == i || k == ic)
            continue;
        const CVec2 &p = pts[ring[k]];
        // Outside the ear's box a point cannot be in it: this spares most exact tests.
        if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY)
            continue;
        const CVec2 &prev = pts[ring[(k + n - 1) % n]], &next = pts[ring[(k + 1) % n]];
        if (cross(prev, p, next) > 0)
            continue;
        if (inTriangle(a, b, c, p))
            return false;
    }
    return true;
}

void clip(const std::vector<CVec2> &pts, std::vector<int> ring,
          std::vector<EarClipper::Triangle> &out)
{
    int miss = 0;
    int i = 0;
    while (ring.size() >= 3) {
        const int n = static_cast<int>(ring.size());
        i %= n;
        const int prev = (i + n - 1) % n, next = (i + 1) % n;
        const double turn = cross(pts[ring[prev]], pts[ring[i]], pts[ring[next]]);
        if (turn == 0.0 || isEar(pts, ring, i)) {
            // A collinear or repeated corner goes without a triangle.
            if (turn != 0.0)
                out.push_back({ring[prev], ring[i], ring[next]});
            ring.erase(ring.begin() + i);
            miss = 0;
            continue;
        }
        if (++miss > n) {
            // Rounding left no clean ear: cut the most convex corner so that work ends.
            int bestCorner = -1;
            double bestTurn = 0.0;
            for (int k = 0; k < n; ++k) {
                const double t =
                    cross(pts[ring[(k + n - 1) % n]], pts[ring[k]], pts[ring[(k + 1) % n]]);
                if (t > bestTurn)
                    bestTurn = t, bestCorner = k;
            }
            if (bestCorner < 0)
                return;
            out.push_back(
                {ring[(bestCorner + n - 1) % n], ring[bestCorner], ring[(bestCorner + 1) % n]});
            ring.erase(ring.begin() + bestCorner);
            miss = 0;
            continue;
        }
        ++i;
    }
}

} // namespace

std::vector<EarClipper::Triangle>
EarClipper::Triangulate(const std::vector<std::vector<CVec2>> &loops)
{
    std::vector<Triangle> triangles;
    if (loops.empty())
        return triangles;
    std::vector<CVec2> pts;
    std::vector<std::vector<int>> rings;
    for (const std::vector<CVec2> &loop : loops) {
        std::vector<int> &ring = rings.emplace_back();
        for (const CVec2 &p : loop) {
            ring.push_back(static_cast<int>(pts.size()));
            pts.push_back(p);
        }
        // Drop repeated neighbours, which have no direction.
        ring.erase(
            std::unique(ring.begin(), ring.end(), [&](int a, int b) { return pts[a] == pts[b]; }),
            ring.end());
        while (ring.size() > 1 && pts[ring.front()] == pts[ring.back()])
            ring.pop_back();
    }
    std::vector<int> outer = rings.front();
    if (outer.size() < 3)
        return triangles;
    if (signedAreaTwice(pts, outer) < 0)
        std::reverse(outer.begin(), outer.end());
    std::vector<std::vector<int>> holes;
    for (std::size_t h = 1; h < rings.size(); ++h) {
        if (rings[h].size() < 3)
            continue;
        if (signedAreaTwice(pts, rings[h]) > 0)
            std::reverse(rings[h].begin(), rings[h].end());
        holes.push_back(rings[h]);
    }
    // Rightmost holes first, so that later bridges never cross earlier holes.
    auto rightmost = [&](const std::vector<int> &ring) {
        double x = -std::numeric_limits<double>::infinity();
        for (int i : ring)
            x = std::max(x, pts[i].x);
        return x;
    };
    std::sort(holes.begin(), holes.end(),
              [&](const std::vector<int> &a, const std::vector<int> &b) {
                  return rightmost(a) > rightmost(b);
              });
    for (const std::vector<int> &hole : holes)
        mergeHole(pts, outer, hole);
    clip(pts, outer, triangles);
    return triangles;
}

} // namespace vmk
