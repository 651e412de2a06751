/*
 * Divides space by the planes of a solid's polygons and uses that division to cut away the parts
 * of other polygons that fall inside the solid. Building takes the first polygon's plane at a
 * node, keeps coplanar polygons there and passes the rest, split where needed, to the children.
 * Clipping sends polygons down the same planes and discards what ends behind a node without a back
 * child. Inverting swaps the meaning of inside and outside in place, so the same clip can then
 * remove what lies outside.
 */
#include "BspTree.h"

#include <algorithm>

namespace vmk {

namespace {

// The values are bit flags, so combining the sides of the corners classifies the polygon: front,
// coplanar and back give 1 | 0 | 2 = 3, spanning, while a coplanar corner changes nothing.
enum Side { kCoplanar = 0, kFront = 1, kBack = 2, kSpanning = 3 };

// Splits a polygon by a plane into the four lists the partition needs: coplanar ones go to
// the front or back list by the way they face.
void splitPolygon(const CVec3 &n, double w, double epsilon, const BspPolygon &polygon,
                  std::vector<BspPolygon> &coplanarFront, std::vector<BspPolygon> &coplanarBack,
                  std::vector<BspPolygon> &front, std::vector<BspPolygon> &back)
{
    int kind = kCoplanar;
    std::vector<int> sides(polygon.points.size());
    std::vector<double> distances(polygon.points.size());
    for (std::size_t i = 0; i < polygon.points.size(); ++i) {
        const double d = n.Dot(polygon.points[i]) - w;
        distances[i] = d;
        sides[i] = d < -epsilon ? kBack : (d > epsilon ? kFront : kCoplanar);
        kind |= sides[i];
    }
    switch (kind) {
    case kCoplanar:
        (n.Dot(polygon.normal) > 0 ? coplanarFront : coplanarBack).push_back(polygon);
        return;
    case kFront:
        front.push_back(polygon);
        return;
    case kBack:
        back.push_back(polygon);
        return;
    default:
        break;
    }
    std::vector<CVec3> f, b;
    const std::size_t count = polygon.points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1) % count;
        const CVec3 &vi = polygon.points[i], &vj = polygon.points[j];
        // A corner on the plane passes both this test and the next, so it ends up in both pieces.
        if (sides[i] != kBack)
            f.push_back(vi);
        if (sides[i] != kFront)
            b.push_back(vi);
        if ((sides[i] | sides[j]) == kSpanning) {
            // The two corners lie on opposite sides, each more than epsilon away, so the divisor
            // cannot be zero for a non-negative epsilon. Distances 3 and -1 give t = 3 / 4.
            const double t = distances[i] / (distances[i] - distances[j]);
            const CVec3 cut = vi + (vj - vi) * t;
            f.push_back(cut);
            b.push_back(cut);
        }
    }
    // The pieces keep the parent's plane: recomputing it from short edges would drift.
    if (f.size() >= 3)
        front.push_back({std::move(f), polygon.normal, polygon.w});
    if (b.size() >= 3)
        back.push_back({std::move(b), polygon.normal, polygon.w});
}

} // namespace

bool BspPolygon::Make(std::vector<CVec3> points, BspPolygon &out)
{
    if (points.size() < 3)
        return false;
    CVec3 normal, centre;
    // Newell's sum uses every edge, so a few collinear corners do no harm. The plane is then put
    // through the average of the corners, which spreads the error when they are not exactly
    // coplanar. On failure out is left untouched.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CVec3 &a = points[i], &b = points[(i + 1) % points.size()];
        normal +=
            CVec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        centre += a;
    }
    if (!normal.Normalize())
        return false;
    centre = centre / double(points.size());
    out.points = std::move(points);
    out.normal = normal;
    out.w = normal.Dot(centre);
    return true;
}

void BspPolygon::Flip()
{
    std::reverse(points.begin(), points.end());
    normal = -normal;
    w = -w;
}

struct BspTree::Node
{
    bool hasPlane = false;
    CVec3 normal;
    double w = 0.0;
    std::vector<BspPolygon> polygons;
    std::unique_ptr<Node> front;
    std::unique_ptr<Node> back;

    // Flipping a plane exchanges its front and back half-spaces, so the children must be swapped
    // as well as inverted.
    void invert()
    {
        for (BspPolygon &polygon : polygons)
            polygon.Flip();
        normal = -normal;
        w = -w;
        if (front)
            front->invert();
        if (back)
            back->invert();
        std::swap(front, back);
    }

    std::vector<BspPolygon> clip(std::vector<BspPolygon> input, double epsilon, int depth) const
    {
        if (depth > kMaxDepth)
            throw BspTooDeep();
        if (!hasPlane)
            return input;
        std::vector<BspPolygon> f, b;
        // Coplanar polygons join the ordinary lists: those facing as the plane does go to the
        // front, the others to the back. At a node without children a flush face with the same
        // direction therefore survives and an opposite one is dropped.
        for (const BspPolygon &polygon : input)
            splitPolygon(normal, w, epsilon, polygon, f, b, f, b);
        f = front ? front->clip(std::move(f), epsilon, depth + 1) : std::move(f);
        // A missing front child means open space, so those pieces stay; a missing back child means
        // solid, so those go.
        if (back)
            b = back->clip(std::move(b), epsilon, depth + 1);
        else
            b.clear();
        f.insert(f.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
        return f;
    }

    void clipTo(const BspTree &other, int depth)
    {
        if (depth > kMaxDepth)
            throw BspTooDeep();
        // The other tree starts from its own root for each node here, so this depth counts levels
        // of this tree alone.
        polygons = other.Clip(std::move(polygons));
        if (front)
            front->clipTo(other, depth + 1);
        if (back)
            back->clipTo(other, depth + 1);
    }

    void collect(std::vector<BspPolygon> &out) const
    {
        out.insert(out.end(), polygons.begin(), polygons.end());
        if (front)
            front->collect(out);
        if (back)
            back->collect(out);
    }

    void build(std::vector<BspPolygon> input, double epsilon, int depth)
    {
        if (input.empty())
            return;
        // A convex solid makes a chain, since the rest of its surface lies behind each face plane:
        // depth grows by about one per distinct plane.
        if (depth > kMaxDepth)
            throw BspTooDeep();
        // A node that already has a plane keeps it, which lets later polygons be added to a filled
        // tree.
        if (!hasPlane) {
            hasPlane = true;
            normal = input.front().normal;
            w = input.front().w;
        }
        std::vector<BspPolygon> f, b;
        for (const BspPolygon &polygon : input)
            splitPolygon(normal, w, epsilon, polygon, polygons, polygons, f, b);
        if (!f.empty()) {
            if (!front)
                front = std::make_unique<Node>();
            front->build(std::move(f), epsilon, depth + 1);
        }
        if (!b.empty()) {
            if (!back)
                back = std::make_unique<Node>();
            back->build(std::move(b), epsilon, depth + 1);
        }
    }
};

BspTree::BspTree(std::vector<BspPolygon> polygons, double epsilon)
    : m_root(std::make_unique<Node>())
    , m_epsilon(epsilon)
{
    m_root->build(std::move(polygons), m_epsilon, 0);
}

BspTree::~BspTree() = default;

void BspTree::Invert()
{
    m_root->invert();
    m_inverted = !m_inverted;
}

std::vector<BspPolygon> BspTree::Clip(std::vector<BspPolygon> polygons) const
{
    std::vector<BspPolygon> near, kept;
    // Far polygons bypass the planes and are put back after the clipped ones, so the input order
    // is not kept.
    for (BspPolygon &polygon : polygons) {
        if (!polygon.far)
            near.push_back(std::move(polygon));
        else if (!m_inverted)
            kept.push_back(std::move(polygon));
    }
    std::vector<BspPolygon> clipped = m_root->clip(std::move(near), m_epsilon, 0);
    clipped.insert(clipped.end(), std::make_move_iterator(kept.begin()),
                   std::make_move_iterator(kept.end()));
    return clipped;
}

void BspTree::ClipTo(const BspTree &other)
{
    m_root->clipTo(other, 0);
}

std::vector<BspPolygon> BspTree::AllPolygons() const
{
    std::vector<BspPolygon> out;
    m_root->collect(out);
    return out;
}

void BspTree::Build(std::vector<BspPolygon> polygons)
{
    m_root->build(std::move(polygons), m_epsilon, 0);
}

} // namespace vmk
