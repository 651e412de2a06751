/*
 * Moves an ellipsoid through the scene's triangles and bends its path along what it touches. Every
 * position is divided by the radii, so the search deals with a unit sphere, and the answer is
 * multiplied back. A pass gathers the triangles around the move, then collideWithWorld sweeps the
 * sphere, lets checkTriangle record the nearest contact in m_packet, and calls itself with the
 * rest of the move turned along the surface. The fall is a second pass that starts where the first
 * one ended. m_packet and m_triangles carry the state between these steps, so one collider serves
 * one search at a time.
 */
#include "DLXWalkCollider.h"

#include <CFindObjectsInBoxVisitor.h>
#include <CGroupNode.h>
#include <CScene.h>
#include <CVisualNode.h>
#include <VertexData.h>
#include <values/CMatrix4.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Depths 0 to 5 are searched, so a move is swept at most six times; past that the person stays at
// the last place reached.
constexpr int kDeepestSlide = 5;

vmk::CVec3 scaledBy(const vmk::CVec3 &v, const vmk::CVec3 &radii)
{
    return {v.x / radii.x, v.y / radii.y, v.z / radii.z};
}

vmk::CVec3 unscaledBy(const vmk::CVec3 &v, const vmk::CVec3 &radii)
{
    return {v.x * radii.x, v.y * radii.y, v.z * radii.z};
}

// The smaller root of a t² + b t + c in (0, limit), else the larger one there.
bool walkLowestRoot(double a, double b, double c, double limit, double &root)
{
    const double disc = b * b - 4.0 * a * c;
    // For an edge, a is zero when the edge runs parallel to the move; its end points are tested on
    // their own as corners.
    if (disc < 0.0 || a == 0.0)
        return false;
    const double s = std::sqrt(disc);
    double r1 = (-b - s) / (2.0 * a);
    double r2 = (-b + s) / (2.0 * a);
    // The edge test passes a negative a, which makes the first root the larger one.
    if (r1 > r2)
        std::swap(r1, r2);
    for (const double r : {r1, r2}) {
        if (r > 0.0 && r < limit) {
            root = r;
            return true;
        }
    }
    return false;
}

// Expects p in the triangle's plane. For each edge p must lie on the same side as the opposite
// corner; a point exactly on an edge counts as inside.
bool pointInWalkTriangle(const vmk::CVec3 &p, const DLXWalkTriangle &t)
{
    const auto sameSide = [](const vmk::CVec3 &p1, const vmk::CVec3 &p2, const vmk::CVec3 &a,
                             const vmk::CVec3 &b) {
        return (b - a).Cross(p1 - a).Dot((b - a).Cross(p2 - a)) >= 0.0;
    };
    return sameSide(p, t[0], t[1], t[2]) && sameSide(p, t[1], t[0], t[2])
           && sameSide(p, t[2], t[0], t[1]);
}

vmk::CBox3 walkTriangleBox(const DLXWalkTriangle &t)
{
    vmk::CBox3 box;
    for (const vmk::CVec3 &p : t)
        box.Extend(p);
    return box;
}

} // namespace

vmk::CBox3 DLXWalkCollider::growSceneBox(const vmk::CBox3 &box, double margin)
{
    if (box.IsEmpty())
        return vmk::CBox3(vmk::CVec3(-margin, -margin, 0), vmk::CVec3(margin, margin, 2 * margin));
    // A flat box of 6000 by 8000 has a diagonal of 10000, so a margin of 18000 is cut to 5000. The
    // bottom keeps its height, which puts the ground at the scene's lowest point.
    const double m = std::min(margin, (box.max - box.min).Length() / 2);
    return vmk::CBox3(box.min - vmk::CVec3(m, m, 0), box.max + vmk::CVec3(m, m, 2 * m));
}

vmk::CVec3 DLXWalkCollider::collideAndSlide(const vmk::CVec3 &centre, const vmk::CVec3 &radii,
                                            const vmk::CVec3 &move, double veryCloseDistance,
                                            const vmk::CVec3 &fall, bool &falling)
{
    m_packet = DLXCollisionPacket();
    m_packet.radii = radii;
    m_packet.modelMove = move;
    m_packet.modelCentre = centre;
    // The distance is kept in model units along the narrowest radius, so the person stops that
    // far short whatever its size (one whole scaled unit would keep it a radius away and leave
    // every slide of a tick's length too short to follow).
    m_packet.veryCloseDistance = veryCloseDistance / std::min({radii.x, radii.y, radii.z});
    // Each pass has its own move and so its own query box; the flag makes the next sweep gather
    // afresh.
    m_gathered = false;
    vmk::CVec3 result = collideWithWorld(scaledBy(centre, radii), scaledBy(move, radii), 0);
    falling = false;
    if (fall.x != 0.0 || fall.y != 0.0 || fall.z != 0.0) {
        m_packet.modelCentre = unscaledBy(result, radii);
        m_packet.modelMove = fall;
        // Hits of the walking pass must not count here, because the fall is judged by this count
        // alone. Without a fall, falling stays false.
        m_packet.hitCount = 0;
        m_gathered = false;
        result = collideWithWorld(result, scaledBy(fall, radii), 0);
        falling = m_packet.hitCount == 0;
    }
    return unscaledBy(result, radii);
}

// Works in scaled space and returns the scaled centre. Each call restarts the nearest-contact
// record, while hitCount runs on through the whole pass.
vmk::CVec3 DLXWalkCollider::collideWithWorld(const vmk::CVec3 &start, const vmk::CVec3 &velocity,
                                             int depth)
{
    const double speed = velocity.Length();
    // The zero test also protects the division by speed below.
    if (depth > kDeepestSlide || speed == 0.0)
        return start;
    m_packet.velocity = velocity;
    m_packet.normalizedVelocity = velocity / speed;
    m_packet.basePoint = start;
    m_packet.foundCollision = false;
    m_packet.nearestDistance = std::numeric_limits<double>::max();
    gatherTriangles();
    for (const DLXWalkTriangle &triangle : m_triangles)
        checkTriangle(triangle);
    if (!m_packet.foundCollision)
        return start + velocity;

    // Stops the sphere e short of the contact and pulls the contact back by the same e, so the two
    // still touch. With a contact at 0.5 and e = 0.1 the sphere advances 0.4. If it is already
    // closer than e it stays where it is.
    const double e = m_packet.veryCloseDistance;
    const vmk::CVec3 destination = start + velocity;
    vmk::CVec3 newStart = start;
    vmk::CVec3 contact = m_packet.intersectionPoint;
    if (m_packet.nearestDistance >= e) {
        newStart = start + m_packet.normalizedVelocity * (m_packet.nearestDistance - e);
        contact -= m_packet.normalizedVelocity * e;
    }
    // The sliding plane is tangent to the sphere at the contact, so its normal points from the
    // contact to the centre. This also holds at edges and corners, where the triangle's own normal
    // would not fit.
    vmk::CVec3 normal = newStart - contact;
    if (!normal.Normalize())
        return newStart;
    // Dropping the destination's part along the normal leaves the motion along the plane, which
    // becomes the next velocity.
    const vmk::CVec3 slideDestination = destination - normal * (destination - contact).Dot(normal);
    const vmk::CVec3 slide = slideDestination - contact;
    // A slide shorter than the stopping distance is not followed, which ends the recursion in
    // corners.
    if (slide.Length() < e)
        return newStart;
    return collideWithWorld(newStart, slide, depth + 1);
}

void DLXWalkCollider::gatherTriangles()
{
    // Slides of the same pass reuse the list. The corners are scaled in place below, so working on
    // the same list twice would divide them by the radii twice.
    if (m_gathered)
        return;
    m_triangles.clear();
    const vmk::CVec3 &p = m_packet.modelCentre;
    // The query box is in model units: it spans the move, lengthened by 5 percent, and is widened
    // by the radii to hold the whole body.
    const vmk::CVec3 end = p + m_packet.modelMove * 1.05;
    const vmk::CVec3 &r = m_packet.radii;
    const vmk::CVec3 low(std::min(p.x, end.x), std::min(p.y, end.y), std::min(p.z, end.z));
    const vmk::CVec3 high(std::max(p.x, end.x), std::max(p.y, end.y), std::max(p.z, end.z));
    addSceneTriangles(vmk::CBox3(low - r, high + r));
    addGroundTriangles();
    for (DLXWalkTriangle &triangle : m_triangles) {
        for (vmk::CVec3 &v : triangle)
            v = scaledBy(v, r);
    }
    m_gathered = true;
}

// Triangles in world coordinates: element bodies repeated in a model share one renderable in
// their own frame, placed by their node. Only triangles meeting the query box are kept.
void DLXWalkCollider::addSceneTriangles(const vmk::CBox3 &query)
{
    // Without a scene the ground triangles are still added, so the walker keeps a floor.
    if (!m_scene)
        return;
    std::vector<vmk::CSceneNode *> found;
    vmk::CFindObjectsInBoxVisitor visitor(vmk::CBox3f(query), found);
    m_scene->GetRootNode()->Accept(visitor);
    for (vmk::CSceneNode *node : found) {
        const auto *visual = dynamic_cast<vmk::CVisualNode *>(node);
        if (!visual)
            continue;
        const vmk::CMatrix4f world = node->GetWorldTransform();
        // Corners of an unplaced node are already in world coordinates and skip the transform.
        const bool placed = !world.IsIdentity();
        for (int i = 0; i < visual->GetRenderableCount(); ++i) {
            vmk::VertexData data;
            visual->GetRenderable(i)->GetVertexData(data);
            if (data.primitiveType != vmk::ePrimitiveTriangles || !data.positions)
                continue;
            // Leftover elements that make no full triangle are dropped: 8 elements give 6, two
            // triangles.
            const std::size_t count = data.ElementCount() / 3 * 3;
            for (std::size_t k = 0; k < count; k += 3) {
                DLXWalkTriangle triangle;
                for (std::size_t j = 0; j < 3; ++j) {
                    const std::uint32_t index = data.Element(k + j);
                    if (index >= data.vertexCount)
                        break;
                    const vmk::CVec3f &v = data.positions[index];
                    triangle[j] = vmk::CVec3(placed ? world.TransformPoint(v) : v);
                }
                // The visitor returns whole nodes, so this box test thins out their triangles; the
                // exact test is left to checkTriangle.
                if (walkTriangleBox(triangle).Intersects(query))
                    m_triangles.push_back(triangle);
            }
        }
    }
}

// The walker always finds a floor: two triangles across the bottom of the grown scene box.
void DLXWalkCollider::addGroundTriangles()
{
    const vmk::CBox3 scene =
        m_scene ? vmk::CBox3(m_scene->GetBoundingBox()) : vmk::CBox3();
    const vmk::CBox3 b = growSceneBox(scene, 18000);
    const vmk::CVec3 p00(b.min.x, b.min.y, b.min.z), p10(b.max.x, b.min.y, b.min.z),
        p01(b.min.x, b.max.y, b.min.z), p11(b.max.x, b.max.y, b.min.z);
    // Both triangles are wound so that their normals point up; checkTriangle would ignore them for
    // a falling person otherwise.
    m_triangles.push_back({p00, p10, p01});
    m_triangles.push_back({p11, p01, p10});
}

// Finds when the unit sphere, moving by the packet's velocity, first touches the triangle, and
// records the contact if it is nearer than the one held. Times are fractions of the move, from 0
// to 1.
void DLXWalkCollider::checkTriangle(const DLXWalkTriangle &t)
{
    DLXCollisionPacket &k = m_packet;
    vmk::CVec3 normal = (t[1] - t[0]).Cross(t[2] - t[0]);
    // Triangles without area have no normal, and those facing along the move are passed through,
    // so surfaces stop the person from their front side.
    if (!normal.Normalize() || normal.Dot(k.normalizedVelocity) > 0.0)
        return;
    const vmk::CVec3 &start = k.basePoint;
    const vmk::CVec3 &velocity = k.velocity;
    // d is the centre's signed distance from the plane and nv its change over the whole move.
    const double d = (start - t[0]).Dot(normal);
    const double nv = normal.Dot(velocity);
    double t0 = 0.0;
    bool embedded = false;
    if (std::fabs(nv) <= 1e-6) {
        // Moving parallel to the plane, the sphere either misses it throughout or cuts it
        // throughout; in the second case just corners and edges are tested.
        if (std::fabs(d) >= 1.0)
            return;
        embedded = true;
    } else {
        // These are the times at which the centre is one radius from the plane on either side.
        // With d = 3 and nv = -4 they are 1 and 0.5, so contact starts at 0.5 after the swap.
        t0 = (-1.0 - d) / nv;
        double t1 = (1.0 - d) / nv;
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > 1.0 || t1 < 0.0)
            return;
        t0 = std::clamp(t0, 0.0, 1.0);
    }

    bool hit = false;
    double time = 1.0;
    vmk::CVec3 point;
    if (!embedded) {
        // This is the point of the sphere that meets the plane first. If it lies inside the
        // triangle, no corner or edge can be touched earlier, so their tests are skipped.
        const vmk::CVec3 planePoint = start - normal + velocity * t0;
        if (pointInWalkTriangle(planePoint, t)) {
            hit = true;
            time = t0;
            point = planePoint;
        }
    }
    if (!hit) {
        // Corner test: solves |start + velocity t - p| = 1 for t.
        const double a = velocity.LengthSq();
        for (const vmk::CVec3 &p : t) {
            double root = 0.0;
            if (walkLowestRoot(a, 2.0 * velocity.Dot(start - p), (p - start).LengthSq() - 1.0, 1.0,
                               root)) {
                hit = true;
                time = root;
                point = p;
                break;
            }
        }
        for (int i = 0; i < 3; ++i) {
            const vmk::CVec3 &from = t[i];
            const vmk::CVec3 edge = t[(i + 1) % 3] - from;
            const vmk::CVec3 base = from - start;
            const double edgeSq = edge.LengthSq();
            const double ev = edge.Dot(velocity);
            const double eb = edge.Dot(base);
            // The same distance condition against the edge's infinite line, multiplied by edgeSq
            // to avoid divisions. Passing time as the limit lets an edge win just when it is
            // touched before the contact found so far.
            const double ea = edgeSq * -velocity.LengthSq() + ev * ev;
            const double eb2 = edgeSq * 2.0 * velocity.Dot(base) - 2.0 * ev * eb;
            const double ec = edgeSq * (1.0 - base.LengthSq()) + eb * eb;
            double root = 0.0;
            if (edgeSq > 0.0 && walkLowestRoot(ea, eb2, ec, time, root)) {
                // f is the contact's place along the edge, 0 at from and 1 at the next corner;
                // outside that range the line was touched beyond the edge.
                const double f = (ev * root - eb) / edgeSq;
                if (f >= 0.0 && f <= 1.0) {
                    hit = true;
                    time = root;
                    point = from + edge * f;
                }
            }
        }
    }
    if (!hit)
        return;
    const double distance = time * velocity.Length();
    // On equal distances the triangle found first stays.
    if (k.foundCollision && distance >= k.nearestDistance)
        return;
    k.intersectionPoint = point;
    k.nearestDistance = distance;
    k.foundCollision = true;
    k.lastTriangle = t;
    // Counts improvements of the nearest contact, not touched triangles; callers may rely on it
    // being zero or not.
    ++k.hitCount;
}
