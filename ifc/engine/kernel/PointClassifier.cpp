#include "PointClassifier.h"

#include "../interp/VectorMath.h"
#include "KernelTolerance.h"
#include "PlanarPredicates.h"

#include <cmath>

namespace Stepweave {

namespace {

constexpr int kMaxAttempts = 64;

enum FaceHit { kMissed, kCrossed, kGrazed };

// Where the plane point h lies against the face: inside an outer loop and in no hole is a
// crossing; on any loop's boundary grazes it. Loops of positive projected area are outer ones.
FaceHit faceHit(const PolyhedronFace &face, const Vector3 &h)
{
    const Point2d q = projectPoint(h, projectionAxis(face.plane.normal));
    bool inOuter = false;
    bool inHole = false;
    for (const Polygon2d &polygon : face.projectLoops()) {
        const PolygonPosition position = pointInPolygon2d(polygon, q);
        if (position >= kOnPolygonEdge)
            return kGrazed;
        if (position == kInsidePolygon)
            (signedArea2d(polygon) > 0.0 ? inOuter : inHole) = true;
    }
    return inOuter && !inHole ? kCrossed : kMissed;
}

bool hasNormal(const PolyhedronFace &face)
{
    return dot(face.plane.normal, face.plane.normal) > 0.25;
}

} // namespace

uint32_t KernelRandom::next15Bits()
{
    // A 32-bit linear congruential step; the high bits are the well-mixed ones.
    m_state = m_state * 1103515245u + 12345u;
    return (m_state >> 16) & 0x7FFF;
}

Vector3 KernelRandom::rayDirection()
{
    for (;;) {
        const double z = next15Bits();
        const double y = next15Bits();
        const double x = next15Bits();
        Vector3 d{x, y, z};
        if (x != 0.0 || y != 0.0 || z != 0.0) {
            normalizeIfLonger(d, 1e-12);
            return d;
        }
    }
}

PointClass classifyPoint(const Polyhedron &polyhedron, const Vector3 &p, KernelRandom &random)
{
    if (!boxContainsPoint(polyhedron.box(), p, kKernelTolerance))
        return kPointOutside;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const Vector3 d = random.rayDirection();
        int crossings = 0;
        bool abandoned = false;
        for (const auto &face : polyhedron.faces()) {
            if (!hasNormal(*face))
                continue;
            const double distance = face->plane.distance(p);
            const double s = dot(d, face->plane.normal);
            if (std::fabs(s) <= kKernelParallel) {
                // A ray within the plane of a face p lies on tells nothing: draw another.
                if (std::fabs(distance) <= kKernelTolerance) {
                    abandoned = true;
                    break;
                }
                continue;
            }
            // On the face's plane is judged along the ray: a point just off a face counts as
            // on it only when the ray meets the plane within the tolerance.
            const double t = -distance / s;
            const bool onPlane = std::fabs(t) <= kKernelTolerance;
            if (!onPlane && t < 0.0)
                continue;
            const FaceHit hit = faceHit(*face, add(p, scaled(d, t)));
            if (onPlane) {
                if (hit != kMissed)
                    return kPointOnSurface;
                continue;
            }
            if (hit == kGrazed) {
                abandoned = true;
                break;
            }
            if (hit == kCrossed)
                ++crossings;
        }
        if (!abandoned)
            return crossings % 2 ? kPointInside : kPointOutside;
    }
    return kPointUndecided;
}

} // namespace Stepweave
