/*
 * Turns a rectangle dragged on the screen into a box in the scene and tells where other boxes lie
 * against it. build() squares the frame corners with normalisedSliceFrame(), then derives the
 * eight corners, the keep planes and the view directions from that single winding. makeBody() and
 * classify() only read these results, so a successful build() has to come first. The winding
 * carries everything: an edge crossed with the view direction points into the frame, and the face
 * loops count on the same order.
 */
#include "DLXSliceBox.h"

#include <algorithm>
#include <cmath>

namespace {

// Frame corners closer than this (relative to their distance from the origin) make no frame.
constexpr double kSliceFrameEpsilon = 1e-9;

// The loops of the box's faces over corners 0-3 (near) and 4-7 (far), outward for a frame in
// the normalised winding.
constexpr int kSliceBoxFaces[6][4] = {{0, 1, 2, 3}, {0, 4, 5, 1}, {0, 3, 7, 4},
                                      {3, 2, 6, 7}, {2, 1, 5, 6}, {5, 4, 7, 6}};

vmk::CVec3f sliceUnitDirection(const vmk::CVec3 &v)
{
    return vmk::CVec3f(v.Normalized());
}

} // namespace

std::vector<vmk::CVec3> normalisedSliceFrame(const std::vector<vmk::CVec3> &corners,
                                             const vmk::CVec3 &direction)
{
    if (corners.size() < 4)
        return {};
    // Only the first four corners count. The tolerance grows with the distance from the origin: a
    // frame about 1e6 away needs edges longer than about 0.001.
    const vmk::CVec3 d = direction.Normalized();
    std::array<vmk::CVec3, 4> p = {corners[0], corners[1], corners[2], corners[3]};
    const double tiny = kSliceFrameEpsilon * (1.0 + p[0].Length());
    // Dropping the part along the direction makes the first edge square to it, so slightly uneven
    // picked depths do not tilt the frame.
    vmk::CVec3 u = (p[1] - p[0]) - d * (p[1] - p[0]).Dot(d);
    if (u.Length() <= tiny)
        return {};
    // A frame drawn along the other diagonal runs the other way round: swapping the corners of
    // each vertical edge turns it, and the left edge stays first.
    if ((p[2] - p[1]).Dot(u.Cross(d)) < 0) {
        // Looking along (0,0,-1), corners (0,0), (0,2), (3,2), (3,0) have an upward first edge and
        // a product of -6; swapped they start (0,2), (0,0) and the width comes out as +3.
        std::swap(p[0], p[1]);
        std::swap(p[2], p[3]);
        u = (p[1] - p[0]) - d * (p[1] - p[0]).Dot(d);
    }
    const double height = u.Length();
    u = u * (1.0 / height);
    const vmk::CVec3 v = u.Cross(d);
    // The mean of both cross edges evens out corners that are not quite a rectangle; a result not
    // above the tolerance means no area.
    const double width = ((p[2] - p[1]).Dot(v) + (p[3] - p[0]).Dot(v)) / 2;
    if (width <= tiny)
        return {};
    const vmk::CVec3 c0 = p[0];
    return {c0, c0 + u * height, c0 + u * height + v * width, c0 + v * width};
}

std::vector<QPoint> sliceFrameScreenCorners(const QPoint &first, const QPoint &pointer)
{
    const int x0 = first.x(), y0 = first.y(), x1 = pointer.x(), y1 = pointer.y();
    if (x0 <= x1)
        return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    // Dragging leftwards from (10,10) to (4,20) gives (4,20), (4,10), (10,10), (10,20): the edge
    // at x = 4 comes first, here running upwards, which normalisedSliceFrame() turns round later.
    return {{x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}};
}

bool DLXSliceBox::build(const std::vector<vmk::CVec3f> &framePoints, float nearOffset,
                        float farOffset, const vmk::CVec3f &viewDirection)
{
    m_valid = false;
    const vmk::CVec3 d = vmk::CVec3(viewDirection).Normalized();
    // Written as a negated comparison so that a NaN offset is refused too.
    if (d.Length() == 0.0 || !(farOffset > nearOffset))
        return false;
    std::vector<vmk::CVec3> points;
    for (const vmk::CVec3f &point : framePoints)
        points.emplace_back(point);
    const std::vector<vmk::CVec3> frame = normalisedSliceFrame(points, d);
    if (frame.empty())
        return false;
    for (int i = 0; i < 4; ++i) {
        m_corners[i] = frame[i] + d * double(nearOffset);
        m_corners[4 + i] = frame[i] + d * double(farOffset);
    }
    for (int i = 0; i < 4; ++i) {
        const vmk::CVec3 &from = m_corners[i];
        // Each side normal points into the box, and the offset makes the plane's value zero on its
        // own edge.
        const vmk::CVec3 normal = (m_corners[(i + 1) % 4] - from).Cross(d).Normalized();
        m_planes[i] = {normal, -normal.Dot(from)};
    }
    // With the far plane 10 beyond the near one, a point 3 deep gets 3 from this plane and 7 from
    // the next.
    m_planes[4] = {d, -d.Dot(m_corners[0])};
    m_planes[5] = {d * -1.0, d.Dot(m_corners[4])};
    const auto side = [&](int from, int to) {
        return sliceUnitDirection((m_corners[to] - m_corners[from]).Cross(d));
    };
    // These point inwards like the plane normals but in another order: the side planes run left,
    // bottom, right, top.
    m_directions = {vmk::CVec3f(d), vmk::CVec3f(d * -1.0), side(0, 1), side(2, 3), side(1, 2),
                    side(3, 0)};
    m_valid = true;
    return true;
}

vmk::CRefPtr<vmk::CPolyhedronBody> DLXSliceBox::makeBody() const
{
    vmk::CRefPtr<vmk::CPolyhedronBody> body(new vmk::CPolyhedronBody);
    body->Reserve(8, 6);
    for (const vmk::CVec3 &corner : m_corners)
        body->AddVertex(corner);
    for (const auto &face : kSliceBoxFaces)
        body->AddFace(std::vector<int>(std::begin(face), std::end(face)));
    // Comes after the vertices and loops are in, as the face planes depend on them.
    body->CalFacesPlaneCoef();
    return body;
}

DLXSliceBox::Side DLXSliceBox::classify(const vmk::CVec3 &min, const vmk::CVec3 &max,
                                        double tolerance) const
{
    const vmk::CBox3 bounds(min, max);
    std::array<vmk::CVec3, 8> boxCorners;
    for (int i = 0; i < 8; ++i)
        boxCorners[i] = bounds.Corner(i);
    bool inside = true;
    for (const KeepPlane &plane : m_planes) {
        double lowest = plane.valueAt(boxCorners[0]), highest = lowest;
        for (const vmk::CVec3 &corner : boxCorners) {
            lowest = std::min(lowest, plane.valueAt(corner));
            highest = std::max(highest, plane.valueAt(corner));
        }
        // Tested before the inside case, so a flat box lying on a plane is Outside. A box that
        // misses the slice near an edge, with no single plane separating them, is still reported
        // as Crossing.
        if (highest <= tolerance)
            return Side::Outside;
        inside = inside && lowest >= -tolerance;
    }
    return inside ? Side::Inside : Side::Crossing;
}
