#include "GuardBoxClip_p.h"

#include <array>

namespace plotbase::detail {

namespace {

// The point at t along a-b, as a weighted sum so that no difference of two far points can
// overflow.
vmk::CVec2 pointAt(const vmk::CVec2 &a, const vmk::CVec2 &b, double t)
{
    return {(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y};
}

// Where a-b crosses the line at value on the axis (0: x, 1: y); a and b lie on either side.
vmk::CVec2 crossing(const vmk::CVec2 &a, const vmk::CVec2 &b, int axis, double value)
{
    const double from = axis == 0 ? a.x : a.y;
    const double to = axis == 0 ? b.x : b.y;
    // Halves, for the same reason as pointAt.
    vmk::CVec2 p = pointAt(a, b, (value * 0.5 - from * 0.5) / (to * 0.5 - from * 0.5));
    (axis == 0 ? p.x : p.y) = value;
    return p;
}

// One side of the box: the axis, its value, and whether inside is above it.
struct BoxSide
{
    int axis;
    double value;
    bool insideAbove;

    bool contains(const vmk::CVec2 &p) const
    {
        const double v = axis == 0 ? p.x : p.y;
        return insideAbove ? v >= value : v <= value;
    }
};

std::array<BoxSide, 4> sidesOf(const vmk::CBox2 &box)
{
    return {BoxSide{0, box.min.x, true}, BoxSide{0, box.max.x, false}, BoxSide{1, box.min.y, true},
            BoxSide{1, box.max.y, false}};
}

std::vector<vmk::CVec2> clipToSide(const std::vector<vmk::CVec2> &points, const BoxSide &side)
{
    std::vector<vmk::CVec2> kept;
    if (points.empty())
        return kept;
    kept.reserve(points.size() + 4);
    vmk::CVec2 previous = points.back();
    bool previousInside = side.contains(previous);
    for (const vmk::CVec2 &p : points) {
        const bool inside = side.contains(p);
        if (inside != previousInside)
            kept.push_back(crossing(previous, p, side.axis, side.value));
        if (inside)
            kept.push_back(p);
        previous = p;
        previousInside = inside;
    }
    return kept;
}

} // namespace

bool clipSegment(const vmk::CBox2 &box, vmk::CVec2 &a, vmk::CVec2 &b)
{
    // Side by side, an end outside moved onto the side: each cut shortens the segment, and the
    // cut coordinate is the side's exactly however far the end lay.
    for (const BoxSide &side : sidesOf(box)) {
        const bool aInside = side.contains(a), bInside = side.contains(b);
        if (!aInside && !bInside)
            return false;
        if (!aInside)
            a = crossing(a, b, side.axis, side.value);
        else if (!bInside)
            b = crossing(a, b, side.axis, side.value);
    }
    return true;
}

std::vector<std::vector<vmk::CVec2>> clipPolyline(const vmk::CBox2 &box,
                                                  const std::vector<vmk::CVec2> &points)
{
    std::vector<std::vector<vmk::CVec2>> runs;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        vmk::CVec2 a = points[i], b = points[i + 1];
        if (!clipSegment(box, a, b))
            continue;
        // A segment that starts where the last one ended goes on with its run.
        if (runs.empty() || runs.back().back() != a)
            runs.push_back({a});
        runs.back().push_back(b);
    }
    return runs;
}

std::vector<vmk::CVec2> clipPolygon(const vmk::CBox2 &box, const std::vector<vmk::CVec2> &points)
{
    // Sutherland-Hodgman, one side of the box after the other.
    std::vector<vmk::CVec2> clipped = points;
    for (const BoxSide &side : sidesOf(box))
        clipped = clipToSide(clipped, side);
    return clipped;
}

} // namespace plotbase::detail
