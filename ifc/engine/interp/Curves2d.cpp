/*
 * Evaluates plane curves and flattens them into lists of points. A trimmed curve samples its basis
 * between two parameters, and a composite chains the points of its segments into one run. The make
 * functions at the end build trimmed curves whose parameter is a distance along a line or an angle
 * in radians on a circle.
 */
#include "Curves2d.h"

#include <algorithm>
#include <cmath>

namespace Stepweave {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// The single-precision 1e-8 the directions are compared with, widened.
const double kShortVector = static_cast<double>(1e-8f);

// Reports the length in either case, but returns a vector too short to divide by unscaled.
Point2 unitOrSame(const Point2 &v, double &length)
{
    length = std::hypot(v[0], v[1]);
    return length > kShortVector ? Point2{v[0] / length, v[1] / length} : v;
}

} // namespace

bool samePoint(const Point2 &a, const Point2 &b, double tolerance)
{
    // Each axis is compared alone, so points 0.9 apart in both x and y match at a tolerance of 1.
    return std::fabs(a[0] - b[0]) <= tolerance && std::fabs(a[1] - b[1]) <= tolerance;
}

QvLine2d::QvLine2d(const Point2 &location, const Point2 &direction)
    : m_location(location)
{
    double length = 0.0;
    // With a unit direction the line's parameter is a distance, which makeSegment relies on.
    m_direction = unitOrSame(direction, length);
}

Point2 QvLine2d::pointAt(double t) const
{
    return {m_location[0] + t * m_direction[0], m_location[1] + t * m_direction[1]};
}

double QvLine2d::signedDistance(const Point2 &p) const
{
    // Positive to the right of the direction: for a line from the origin along (1, 0), the point
    // (0, -1) gives 1.
    return (p[0] - m_location[0]) * m_direction[1] - (p[1] - m_location[1]) * m_direction[0];
}

Point2 QvCircle2d::pointAt(double t) const
{
    return {m_centre[0] + m_radius * std::cos(t), m_centre[1] + m_radius * std::sin(t)};
}

void QvPolyline2d::appendPoints(PointList2 &points) const
{
    points.insert(points.end(), m_points.begin(), m_points.end());
}

void QvPolyline2d::reverse()
{
    std::reverse(m_points.begin(), m_points.end());
}

void QvTrimmedCurve2d::appendPoints(PointList2 &points) const
{
    if (m_basis->type() == kLine2d) {
        points.push_back(startPoint());
        points.push_back(endPoint());
        return;
    }
    if (m_basis->type() != kCircle2d)
        return;
    const double sweep = m_end - m_start;
    // Steps span at most 10 degrees, and there are at least two: a sweep of 95 degrees gives 10
    // steps and 11 points. The sweep keeps its sign, so an end below the start runs clockwise.
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kTwoPi / 36.0))));
    for (int i = 0; i <= n; ++i)
        points.push_back(m_basis->pointAt(m_start + sweep / n * i));
}

void QvCompositeCurve2d::appendPoints(PointList2 &points) const
{
    for (const auto &segment : m_segments) {
        PointList2 piece;
        segment->appendPoints(piece);
        if (piece.empty())
            continue;
        auto first = piece.begin();
        if (!points.empty()) {
            const Point2 end = points.back();
            // A piece that ends where the chain ends is turned round: after (1, 0), the piece (2,
            // 0), (1, 0) becomes (1, 0), (2, 0), and the loop below drops its repeated first
            // point.
            if (samePoint(piece.back(), end))
                std::reverse(piece.begin(), piece.end());
            first = piece.begin();
            while (first != piece.end() && samePoint(*first, end))
                ++first;
        }
        points.insert(points.end(), first, piece.end());
    }
}

void QvCompositeCurve2d::reverse()
{
    for (auto &segment : m_segments)
        segment->reverse();
    // Turning each segment is not enough; their order must turn too for the chain to stay
    // connected.
    std::reverse(m_segments.begin(), m_segments.end());
}

std::unique_ptr<QvTrimmedCurve2d> makeArcAroundOrigin(const Point2 &a, const Point2 &b)
{
    double ra = 0.0;
    double rb = 0.0;
    const Point2 ua = unitOrSame(a, ra);
    const Point2 ub = unitOrSame(b, rb);
    double start = std::atan2(ua[1], ua[0]);
    double end = std::atan2(ub[1], ub[0]);
    if (start < 0)
        start += kTwoPi;
    // Lifting the end by whole turns makes the arc run counter-clockwise: from 270 to 90 degrees
    // the end becomes 450, a sweep of 180. Equal directions give a sweep of zero.
    while (end < start)
        end += kTwoPi;
    // The smaller distance is the radius, so the arc passes through the farther point only when
    // both distances agree.
    return makeArc({0.0, 0.0}, ra > rb ? rb : ra, start, end);
}

std::unique_ptr<QvTrimmedCurve2d> makeArc(const Point2 &centre, double radius, double start,
                                          double end)
{
    return std::make_unique<QvTrimmedCurve2d>(std::make_unique<QvCircle2d>(centre, radius), start,
                                              end);
}

std::unique_ptr<QvTrimmedCurve2d> makeSegment(const Point2 &a, const Point2 &b)
{
    const Point2 d{b[0] - a[0], b[1] - a[1]};
    const double length = std::hypot(d[0], d[1]);
    return std::make_unique<QvTrimmedCurve2d>(std::make_unique<QvLine2d>(a, d), 0.0, length);
}

std::unique_ptr<QvPolyline2d> makePolyline(const PointList2 &points)
{
    return std::make_unique<QvPolyline2d>(points);
}

} // namespace Stepweave
