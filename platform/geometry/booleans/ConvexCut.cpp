#include "ConvexCut.h"

#include <bodies/CPolyhedronBody.h>
#include <values/CBox3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace vmk {
namespace {

enum PlaneSide { kOnPlane = 0, kInFront = 1, kBehind = 2, kAcross = 3 };

int sideOf(const BspPolygon &polygon, const CVec3 &n, double w, double epsilon)
{
    int side = kOnPlane;
    for (const CVec3 &p : polygon.points) {
        const double d = n.Dot(p) - w;
        side |= d > epsilon ? kInFront : (d < -epsilon ? kBehind : kOnPlane);
    }
    return side;
}

// Splits a convex polygon by a plane into its front and back parts.
void split(const BspPolygon &polygon, const CVec3 &n, double w, double epsilon,
           std::vector<BspPolygon> &front, std::vector<BspPolygon> &back)
{
    std::vector<CVec3> f, b;
    const std::size_t count = polygon.points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CVec3 &p = polygon.points[i], &q = polygon.points[(i + 1) % count];
        const double dp = n.Dot(p) - w, dq = n.Dot(q) - w;
        const int sp = dp > epsilon ? kInFront : (dp < -epsilon ? kBehind : kOnPlane);
        const int sq = dq > epsilon ? kInFront : (dq < -epsilon ? kBehind : kOnPlane);
        if (sp != kBehind)
            f.push_back(p);
        if (sp != kInFront)
            b.push_back(p);
        if ((sp | sq) == kAcross) {
            const CVec3 cut = p + (q - p) * (dp / (dp - dq));
            f.push_back(cut);
            b.push_back(cut);
        }
    }
    if (f.size() >= 3)
        front.push_back({std::move(f), polygon.normal, polygon.w, polygon.far});
    if (b.size() >= 3)
        back.push_back({std::move(b), polygon.normal, polygon.w, polygon.far});
}

// Clips a polygon of A by the convex B: pieces outside B go to outside, the rest to inside.
// A piece on a face of B that faces the same way is inside (the faces coincide); one facing
// the other way is outside (the solids only touch there).
void clipByConvex(const BspPolygon &polygon, const std::vector<BspPolygon> &planes, double epsilon,
                  std::vector<BspPolygon> &outside, std::vector<BspPolygon> &inside)
{
    std::vector<BspPolygon> remaining{polygon};
    for (const BspPolygon &plane : planes) {
        std::vector<BspPolygon> next;
        for (const BspPolygon &piece : remaining) {
            const int side = sideOf(piece, plane.normal, plane.w, epsilon);
            if (side == kOnPlane)
                (plane.normal.Dot(piece.normal) > 0 ? next : outside).push_back(piece);
            else if (side == kInFront)
                outside.push_back(piece);
            else if (side == kBehind)
                next.push_back(piece);
            else
                split(piece, plane.normal, plane.w, epsilon, outside, next);
        }
        remaining.swap(next);
    }
    inside.insert(inside.end(), remaining.begin(), remaining.end());
}

// Distinct planes of the polygons, so that B's faces are cut once per plane.
std::vector<std::pair<CVec3, double>> distinctPlanes(const std::vector<BspPolygon> &polygons)
{
    std::map<std::array<double, 4>, std::pair<CVec3, double>> planes;
    for (const BspPolygon &p : polygons)
        planes.emplace(std::array<double, 4>{p.normal.x, p.normal.y, p.normal.z, p.w},
                       std::make_pair(p.normal, p.w));
    std::vector<std::pair<CVec3, double>> result;
    for (const auto &entry : planes)
        result.push_back(entry.second);
    return result;
}

CVec3 centroidOf(const BspPolygon &polygon)
{
    CVec3 sum;
    for (const CVec3 &p : polygon.points)
        sum += p;
    return sum / double(polygon.points.size());
}

// Whether the point lies on one of the polygons (within epsilon).
bool onSurface(const CVec3 &point, const std::vector<BspPolygon> &polygons, double epsilon)
{
    for (const BspPolygon &polygon : polygons) {
        if (std::abs(polygon.normal.Dot(point) - polygon.w) > epsilon)
            continue;
        bool inside = true;
        const std::size_t n = polygon.points.size();
        for (std::size_t i = 0; i < n && inside; ++i) {
            const CVec3 &a = polygon.points[i], &b = polygon.points[(i + 1) % n];
            const CVec3 edgeNormal = (b - a).Cross(polygon.normal);
            const double length = edgeNormal.Length();
            inside = length == 0.0 || edgeNormal.Dot(point - a) <= epsilon * length;
        }
        if (inside)
            return true;
    }
    return false;
}

// The ray of the inside test: it leans off the axes so that it passes edges and corners only
// by rare chance.
const CVec3 kRay = CVec3(1.0, 0.0012345678, 0.0023456789).Normalized();

// Whether the ray from point can meet anything in the box: it runs towards +x, with y and z
// growing by fixed slopes. The margin covers rounding, so that no hit is ever skipped.
bool rayMayMeet(const CVec3 &point, const CBox3 &box, double margin)
{
    if (box.max.x < point.x - margin)
        return false;
    const double from = std::max(box.min.x - point.x, 0.0), to = box.max.x - point.x + margin;
    for (int axis = 1; axis < 3; ++axis) {
        const double slope = kRay[axis] / kRay.x;
        if (point[axis] + to * slope < box.min[axis] - margin ||
            point[axis] + from * slope > box.max[axis] + margin)
            return false;
    }
    return true;
}

// Whether the point is inside the closed surface, by the parity of the ray's crossings. The
// boxes of the polygons spare testing those the ray passes far from.
bool insideSolid(const CVec3 &point, const std::vector<BspPolygon> &polygons,
                 const std::vector<CBox3> &boxes, double margin)
{
    int crossings = 0;
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        if (!rayMayMeet(point, boxes[k], margin))
            continue;
        const BspPolygon &polygon = polygons[k];
        const double facing = polygon.normal.Dot(kRay);
        if (facing == 0.0)
            continue;
        const double t = (polygon.w - polygon.normal.Dot(point)) / facing;
        if (t <= 0)
            continue;
        const CVec3 hit = point + kRay * t;
        bool inside = true;
        const std::size_t n = polygon.points.size();
        for (std::size_t i = 0; i < n && inside; ++i) {
            const CVec3 &a = polygon.points[i], &b = polygon.points[(i + 1) % n];
            inside = (b - a).Cross(hit - a).Dot(polygon.normal) >= 0;
        }
        crossings += inside;
    }
    return crossings % 2 == 1;
}

} // namespace

std::vector<BspPolygon> ConvexFacePlanes(const CPolyhedronBody &body,
                                         const std::vector<BspPolygon> &faces, double epsilon)
{
    std::vector<BspPolygon> planes;
    for (const auto &[normal, w] : distinctPlanes(faces)) {
        for (const CVec3 &v : body.Vertices())
            if (normal.Dot(v) - w > epsilon)
                return {};
        planes.push_back({{}, normal, w, false});
    }
    return planes;
}

std::vector<BspPolygon> CutByConvex(const std::vector<BspPolygon> &polygonsA,
                                    const std::vector<BspPolygon> &polygonsB,
                                    const std::vector<BspPolygon> &planesB, bool intersect,
                                    double epsilon)
{
    std::vector<BspPolygon> result, outside, inside, nearA;
    for (const BspPolygon &polygon : polygonsA) {
        if (polygon.whole) {
            if (!polygon.far)
                nearA.push_back(polygon);
            continue;
        }
        if (polygon.far) {
            if (!intersect)
                result.push_back(polygon);
            continue;
        }
        nearA.push_back(polygon);
        clipByConvex(polygon, planesB, epsilon, outside, inside);
    }
    const std::vector<BspPolygon> &keptA = intersect ? inside : outside;
    result.insert(result.end(), keptA.begin(), keptA.end());

    // B's faces cut by every plane of A near B: no piece then crosses A's surface, so one
    // point of each piece tells whether it is inside A.
    std::vector<BspPolygon> pieces;
    for (const BspPolygon &polygon : polygonsB)
        if (!polygon.far)
            pieces.push_back(polygon);
    for (const auto &[normal, w] : distinctPlanes(nearA)) {
        std::vector<BspPolygon> next;
        for (const BspPolygon &piece : pieces) {
            const int side = sideOf(piece, normal, w, epsilon);
            if (side == kAcross)
                split(piece, normal, w, epsilon, next, next);
            else
                next.push_back(piece);
        }
        pieces.swap(next);
    }
    std::vector<CBox3> boxesA;
    boxesA.reserve(polygonsA.size());
    CBox3 boxA;
    for (const BspPolygon &polygon : polygonsA) {
        boxesA.push_back(CBox3::Of(polygon.points));
        boxA.Extend(boxesA.back());
    }
    // Far above what rounding can move a hit by at the operands' coordinates.
    const double margin =
        1e-6 * (1.0 + std::max({std::abs(boxA.min.x), std::abs(boxA.min.y), std::abs(boxA.min.z),
                                std::abs(boxA.max.x), std::abs(boxA.max.y), std::abs(boxA.max.z)}));
    for (BspPolygon &piece : pieces) {
        const CVec3 centre = centroidOf(piece);
        // On A's surface the pieces of A already stand for the face.
        if (onSurface(centre, nearA, epsilon) || !insideSolid(centre, polygonsA, boxesA, margin))
            continue;
        if (!intersect)
            piece.Flip();
        result.push_back(std::move(piece));
    }
    return result;
}

} // namespace vmk
