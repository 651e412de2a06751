#include "WholeFaceCut.h"

#include <bodies/CPolyhedronBody.h>
#include <mesh/Predicates.h>
#include <values/CBox2.h>
#include <values/CCoordSystem.h>
#include <values/CVec2.h>

#include <algorithm>
#include <cmath>

namespace vmk {
namespace {

// The part of a convex polygon behind the plane n . p = w (kept points and cut points in
// order); nothing when the polygon lies on the plane.
std::vector<CVec3> behind(const std::vector<CVec3> &polygon, const CVec3 &n, double w,
                          double margin)
{
    std::vector<CVec3> kept;
    const std::size_t count = polygon.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CVec3 &p = polygon[i], &q = polygon[(i + 1) % count];
        const double dp = n.Dot(p) - w, dq = n.Dot(q) - w;
        if (dp <= 0)
            kept.push_back(p);
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0))
            kept.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    // Slivers thinner than the margin count as missing.
    bool deep = false;
    for (const CVec3 &p : kept)
        deep = deep || n.Dot(p) - w < -margin;
    return deep ? kept : std::vector<CVec3>{};
}

// Distance from p to segment a-b.
double distanceToSegment(const CVec2 &p, const CVec2 &a, const CVec2 &b)
{
    const CVec2 d = b - a;
    const double lengthSq = d.Dot(d);
    const double t = lengthSq > 0 ? std::clamp((p - a).Dot(d) / lengthSq, 0.0, 1.0) : 0.0;
    const CVec2 nearest = a + d * t;
    return std::sqrt((p - nearest).Dot(p - nearest));
}

// Whether segments p-q and r-s cross or touch.
bool segmentsMeet(const CVec2 &p, const CVec2 &q, const CVec2 &r, const CVec2 &s, double margin)
{
    auto side = [](const CVec2 &a, const CVec2 &b, const CVec2 &c) { return (b - a).Cross(c - a); };
    const double d1 = side(p, q, r), d2 = side(p, q, s), d3 = side(r, s, p), d4 = side(r, s, q);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return distanceToSegment(r, p, q) <= margin || distanceToSegment(s, p, q) <= margin ||
           distanceToSegment(p, r, s) <= margin || distanceToSegment(q, r, s) <= margin;
}

// Whether the section lies inside the face clear of its outline by more than the margin, with
// no corner of the face inside it.
bool clearInside(const std::vector<std::vector<CVec2>> &loops, const std::vector<CVec2> &section,
                 double margin)
{
    for (const CVec2 &s : section) {
        if (!InsideRing(loops.front(), s))
            return false;
        for (std::size_t l = 1; l < loops.size(); ++l)
            if (InsideRing(loops[l], s))
                return false;
    }
    // Edges of the face away from the section's box cannot come near it.
    CBox2 near;
    for (const CVec2 &p : section)
        near.Extend(p);
    for (const std::vector<CVec2> &loop : loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
            CBox2 edge;
            edge.Extend(loop[i]);
            edge.Extend(loop[(i + 1) % loop.size()]);
            if (!edge.Intersects(near, 2 * margin))
                continue;
            if (InsideRing(section, loop[i]))
                return false;
            for (std::size_t k = 0; k < section.size(); ++k)
                if (segmentsMeet(loop[i], loop[(i + 1) % loop.size()], section[k],
                                 section[(k + 1) % section.size()], margin))
                    return false;
        }
    return true;
}

} // namespace

bool CutFaceByConvex(const CPolyhedronBody &body, const CPolyhedralFace &face,
                     const std::vector<BspPolygon> &polygonsB,
                     const std::vector<BspPolygon> &planesB, bool intersect, double margin,
                     std::vector<BspPolygon> &rings)
{
    const CVec4 &coef = face.PlaneCoef();
    const CVec3 n(coef.x, coef.y, coef.z);
    const double w = -coef.w;
    if (n.LengthSq() == 0.0 || face.LoopCount() == 0)
        return false;
    // B must cross the plane cleanly: no corner of it on or near the plane.
    bool front = false, back = false;
    for (const BspPolygon &polygon : polygonsB)
        for (const CVec3 &p : polygon.points) {
            const double d = n.Dot(p) - w;
            if (std::abs(d) <= margin)
                return false;
            (d > 0 ? front : back) = true;
        }
    if (!front || !back)
        return false;
    const CCoordSystem frame = CCoordSystem::FromNormal({}, n);
    auto flat = [&](const CVec3 &p) { return CVec2(p.Dot(frame.XAxis()), p.Dot(frame.YAxis())); };
    std::vector<std::vector<CVec2>> loops;
    std::vector<std::vector<CVec3>> loops3d;
    CVec2 low(1e300, 1e300), high(-1e300, -1e300);
    for (int l = 0; l < face.LoopCount(); ++l) {
        std::vector<CVec2> &loop = loops.emplace_back();
        std::vector<CVec3> &loop3d = loops3d.emplace_back();
        for (int v : face.GetLoop(l)->Vertices()) {
            loop3d.push_back(body.GetVertex(v));
            loop.push_back(flat(loop3d.back()));
            low = CVec2(std::min(low.x, loop.back().x), std::min(low.y, loop.back().y));
            high = CVec2(std::max(high.x, loop.back().x), std::max(high.y, loop.back().y));
        }
        if (loop.size() < 3)
            return false;
    }
    // The section: a rectangle around the face in its plane, cut down by every plane of B.
    const CVec2 grow = (high - low) * 0.5 + CVec2(1, 1);
    low = low - grow;
    high = high + grow;
    auto lift = [&](double u, double v) { return frame.XAxis() * u + frame.YAxis() * v + n * w; };
    std::vector<CVec3> section = {lift(low.x, low.y), lift(high.x, low.y), lift(high.x, high.y),
                                  lift(low.x, high.y)};
    for (const BspPolygon &plane : planesB) {
        section = behind(section, plane.normal, plane.w, margin);
        if (section.size() < 3)
            return false;
    }
    std::vector<CVec2> section2d;
    for (const CVec3 &p : section)
        section2d.push_back(flat(p));
    if (!clearInside(loops, section2d, margin))
        return false;
    auto ring = [&](std::vector<CVec3> points) {
        BspPolygon polygon;
        polygon.points = std::move(points);
        polygon.normal = n;
        polygon.w = w;
        rings.push_back(std::move(polygon));
    };
    if (intersect) {
        ring(std::move(section));
        return true;
    }
    for (std::vector<CVec3> &loop : loops3d)
        ring(std::move(loop));
    std::reverse(section.begin(), section.end());
    ring(std::move(section));
    return true;
}

} // namespace vmk
