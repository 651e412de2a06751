/*
 * Holds an extrusion as its profile loops plus two caps, each giving the extrusion parameter t as
 * an affine function of the profile point. A convex cutter is first turned into outward planes,
 * and the prism's corners are then classified against them. If exactly one plane crosses and it
 * meets the side lines between the caps, that plane becomes the new top or bottom; harder cuts are
 * declined and leave the prism unchanged. Loop directions are settled on construction, and the
 * faces of the resulting polyhedron depend on them.
 */
#include "PrismBody.h"

#include <bodies/CExtrudedBody.h>
#include <bodies/CPolyhedronBody.h>
#include <curves/CPolygon.h>
#include <objects/GeometryType.h>

#include <cmath>

namespace Stepweave {

namespace {

// Relative to the body's size, as the boolean operator's own tolerance.
constexpr double kRelativeEpsilon = 1e-9;

// Positive for an anticlockwise loop, negative for a clockwise one; the unit square taken
// anticlockwise gives 2.
double areaTwice(const std::vector<vmk::CVec2> &loop)
{
    double sum = 0.0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const vmk::CVec2 &p = loop[i];
        const vmk::CVec2 &q = loop[(i + 1) % loop.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

// The profile's loops in profile coordinates, arcs as the body's own polyhedral copy cuts them.
std::vector<std::vector<vmk::CVec2>> profileLoops(const vmk::CExtrudedBody &body)
{
    std::vector<std::vector<vmk::CVec2>> loops;
    if (body.GetPolygon())
        vmk::PolygonDiscrete(*body.GetPolygon(), loops, 0.0, vmk::CExtrudedBody::kArcAngleStep);
    return loops;
}

// Each turn must have the sign of the area, so either direction will do. Points along a straight
// edge turn by 0 and pass; a loop of no area is refused.
bool isConvex(const std::vector<vmk::CVec2> &loop)
{
    const double sign = areaTwice(loop);
    for (size_t i = 0; i < loop.size(); ++i) {
        const vmk::CVec2 &p = loop[i];
        const vmk::CVec2 &q = loop[(i + 1) % loop.size()];
        const vmk::CVec2 &r = loop[(i + 2) % loop.size()];
        const double turn = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
        if (turn * sign < 0)
            return false;
    }
    return sign != 0.0;
}

// The plane through `on` with the normal turned away from `inside`.
std::optional<CutPlane> planeThrough(const vmk::CVec3 &on, vmk::CVec3 normal,
                                     const vmk::CVec3 &inside)
{
    const double length = normal.Length();
    // Written as a negation so that a NaN length is refused too.
    if (!(length > 1e-12))
        return std::nullopt;
    normal = normal / length;
    if (normal.Dot(inside - on) > 0)
        normal = -normal;
    // The offset makes normal . on + offset zero, which puts `on` on the plane.
    return CutPlane{normal, -normal.Dot(on)};
}

} // namespace

std::optional<std::vector<CutPlane>> convexPlanes(const vmk::CBody &body)
{
    if (body.Type() != vmk::kExtrudedBodyType)
        return std::nullopt;
    const auto &extruded = static_cast<const vmk::CExtrudedBody &>(body);
    const std::vector<std::vector<vmk::CVec2>> loops = profileLoops(extruded);
    // A curved edge cut into chords gives more points than coedges, so such a profile is refused
    // rather than replaced by its chords. The size test comes first because a body without a
    // polygon has no loops, and GetPolygon is then not followed.
    if (loops.size() != 1 || !isConvex(loops.front()) ||
        extruded.GetPolygon()->GetLoop(0)->CoedgeCount() != static_cast<int>(loops.front().size()))
        return std::nullopt;
    const vmk::CCoordSystem &frame = extruded.GetCoordSystem();
    const vmk::CVec3 along = frame.ZAxis() * extruded.Depth();
    auto at = [&](const vmk::CVec2 &p) {
        return frame.Origin() + frame.XAxis() * p.x + frame.YAxis() * p.y;
    };
    vmk::CVec2 centre(0, 0);
    for (const vmk::CVec2 &p : loops.front())
        centre = centre + p;
    centre = centre / static_cast<double>(loops.front().size());
    // The mean of a convex loop's corners, raised half the depth, is strictly inside the solid, so
    // it can tell planeThrough which way is outward.
    const vmk::CVec3 inside = at(centre) + along * 0.5;
    std::vector<CutPlane> planes;
    const std::vector<vmk::CVec2> &loop = loops.front();
    for (size_t i = 0; i < loop.size(); ++i) {
        const vmk::CVec3 p = at(loop[i]);
        const vmk::CVec3 q = at(loop[(i + 1) % loop.size()]);
        // The normal is square to both the edge and the extrusion, which also holds for an oblique
        // extrusion. Two equal neighbouring points give no normal, and the whole body is declined.
        if (std::optional<CutPlane> side = planeThrough(p, (q - p).Cross(along), inside))
            planes.push_back(*side);
        else
            return std::nullopt;
    }
    // Taken from the profile's axes, as the extrusion direction need not be square to the profile.
    const vmk::CVec3 capNormal = frame.XAxis().Cross(frame.YAxis());
    const std::optional<CutPlane> bottom = planeThrough(frame.Origin(), capNormal, inside);
    const std::optional<CutPlane> top = planeThrough(frame.Origin() + along, capNormal, inside);
    if (!bottom || !top)
        return std::nullopt;
    planes.push_back(*bottom);
    planes.push_back(*top);
    return planes;
}

std::optional<PrismBody> PrismBody::fromExtrudedBody(const vmk::CExtrudedBody &body)
{
    PrismBody prism;
    prism.m_loops = profileLoops(body);
    const vmk::CCoordSystem &frame = body.GetCoordSystem();
    prism.m_origin = frame.Origin();
    prism.m_xAxis = frame.XAxis();
    prism.m_yAxis = frame.YAxis();
    prism.m_zAxis = frame.ZAxis();
    // Negative for a mirrored frame, and near zero when the extrusion lies in the profile's plane
    // and sweeps no volume.
    const double volumeSign = prism.m_xAxis.Cross(prism.m_yAxis).Dot(prism.m_zAxis);
    if (prism.m_loops.empty() || body.Depth() <= 0 || !(std::fabs(volumeSign) > 1e-12))
        return std::nullopt;
    // The first loop is taken as the outer one. With holes running the other way, one rule for the
    // side faces in toPolyhedronBody makes them all face out of the material.
    for (size_t i = 0; i < prism.m_loops.size(); ++i) {
        const bool outer = i == 0;
        if ((areaTwice(prism.m_loops[i]) > 0) != outer)
            std::reverse(prism.m_loops[i].begin(), prism.m_loops[i].end());
    }
    // The bottom cap keeps its zeros, so the prism starts out between t = 0 and t = depth.
    prism.m_top.a = body.Depth();
    const vmk::CBox3 box = body.Box();
    // A box diagonal of 5000 gives 5e-6; below a diagonal of 1 the value stays at 1e-9.
    prism.m_epsilon = kRelativeEpsilon * std::max(1.0, (box.max - box.min).Length());
    return prism;
}

// The parameter t counts lengths of the z axis, which is a distance only if that axis has unit
// length.
vmk::CVec3 PrismBody::point(const vmk::CVec2 &p, double t) const
{
    return m_origin + m_xAxis * p.x + m_yAxis * p.y + m_zAxis * t;
}

// Testing the corners is enough: caps and sides are flat, so the distance to a plane is greatest
// and least at a corner.
PrismBody::CutResult PrismBody::subtractConvex(const std::vector<CutPlane> &planes)
{
    const CutPlane *crossing = nullptr;
    for (const CutPlane &plane : planes) {
        bool allInside = true;
        bool allOutside = true;
        for (const auto &loop : m_loops) {
            for (const vmk::CVec2 &p : loop) {
                for (const double t : {m_bottom.at(p), m_top.at(p)}) {
                    const double d = plane.normal.Dot(point(p, t)) + plane.offset;
                    allInside = allInside && d <= m_epsilon;
                    allOutside = allOutside && d >= -m_epsilon;
                }
            }
        }
        // Wholly beyond one face of the cutter: nothing of the prism is inside it.
        if (allOutside)
            return CutResult::Unchanged;
        // This face has the whole prism on its inner side, so it does not limit the cut.
        if (allInside)
            continue;
        // With two faces crossing, what remains need not be a single prism between two caps.
        if (crossing)
            return CutResult::NotHandled;
        crossing = &plane;
    }
    // No face leaves any of the prism outside, so the cutter swallows it whole.
    if (!crossing)
        return CutResult::Emptied;
    // Only one face of the cutter passes through the prism: keep what lies beyond it.
    return clipBy(CutPlane{-crossing->normal, -crossing->offset}) ? CutResult::Cut
                                                                  : CutResult::NotHandled;
}

// Replaces one cap by the plane when the plane crosses every side line between the caps.
bool PrismBody::clipBy(const CutPlane &keepInside)
{
    const double along = keepInside.normal.Dot(m_zAxis);
    // A plane parallel to the side lines has no single t on them and cannot be a cap.
    if (!(std::fabs(along) > 1e-12))
        return false;
    // Solves the plane's equation at point(p, t) for t. With the origin at zero, unit axes, normal
    // (0, 0, 1) and offset -3, this is a = 3 with no slope: a level cap at t = 3.
    const Cap cut{-(keepInside.normal.Dot(m_origin) + keepInside.offset) / along,
                  -keepInside.normal.Dot(m_xAxis) / along, -keepInside.normal.Dot(m_yAxis) / along};
    // Epsilon is a distance, while t is measured in lengths of the z axis.
    const double tolerance = m_epsilon / m_zAxis.Length();
    // Kept below the plane when it faces along the extrusion, above it otherwise.
    const bool replacesTop = along > 0;
    for (const auto &loop : m_loops) {
        for (const vmk::CVec2 &p : loop) {
            const double t = cut.at(p);
            const double bottom = m_bottom.at(p);
            const double top = m_top.at(p);
            // The new cap may touch the one it replaces but must stay clear of the other, so no
            // side shrinks to nothing. Between caps at 0 and 10, a slanted top running from 4 to 8
            // is accepted, one from 4 to 12 is not. All points are checked before the cap changes,
            // so a refusal leaves the prism as it was.
            const bool ok = replacesTop ? (t <= top + tolerance && t > bottom + tolerance)
                                        : (t >= bottom - tolerance && t < top - tolerance);
            if (!ok)
                return false;
        }
    }
    (replacesTop ? m_top : m_bottom) = cut;
    return true;
}

bool PrismBody::isConvex() const
{
    return m_loops.size() == 1 && Stepweave::isConvex(m_loops.front());
}

// The caller owns the new body and has to free it or hand it on.
vmk::CPolyhedronBody *PrismBody::toPolyhedronBody() const
{
    auto *body = new vmk::CPolyhedronBody;
    std::vector<std::vector<int>> bottoms;
    std::vector<std::vector<int>> tops;
    for (const auto &loop : m_loops) {
        bottoms.emplace_back();
        tops.emplace_back();
        for (const vmk::CVec2 &p : loop) {
            // Each corner is added once and its index shared by sides and caps, which closes the
            // body without merging points.
            bottoms.back().push_back(body->AddVertex(point(p, m_bottom.at(p))));
            tops.back().push_back(body->AddVertex(point(p, m_top.at(p))));
        }
    }
    for (size_t l = 0; l < m_loops.size(); ++l) {
        const std::vector<int> &b = bottoms[l];
        const std::vector<int> &t = tops[l];
        for (size_t i = 0; i < b.size(); ++i) {
            const size_t j = (i + 1) % b.size();
            // Along an anticlockwise loop this order faces outward: for an edge in x with t rising
            // along z, the normal is -y.
            body->AddFace({b[i], b[j], t[j], t[i]});
        }
    }
    // One face takes all rings, the outer one first and the holes after it.
    auto addCap = [&](const std::vector<std::vector<int>> &rings, bool reversed) {
        vmk::CPolyhedralFace *face = body->GetFace(body->AddFace());
        for (const std::vector<int> &ring : rings) {
            vmk::CPolyhedralLoop *loop = face->GetLoop(face->AddLoop());
            const size_t n = ring.size();
            for (size_t i = 0; i < n; ++i) {
                const size_t from = reversed ? n - 1 - i : i;
                // Walks the ring backwards: for n = 4 the edges are 3 to 2, 2 to 1, 1 to 0 and 0
                // to 3. The bottom needs this to face away from the top.
                const size_t to = reversed ? (2 * n - 2 - i) % n : (i + 1) % n;
                loop->AddEdge(vmk::CPolyhedralEdge(ring[from], ring[to]));
            }
        }
    };
    addCap(tops, false);
    addCap(bottoms, true);
    // Faces face outward for a right-handed frame; a mirrored one turns them all.
    if (m_xAxis.Cross(m_yAxis).Dot(m_zAxis) < 0)
        body->ReverseFaces();
    // Left until the faces have their final direction.
    body->CalFacesPlaneCoef();
    return body;
}

} // namespace Stepweave
