/*
 * Turns the faces of a polyhedron into triangles that carry their face's plane, and builds an
 * indexed body back from loose polygons after they have been cut. The way back runs in a fixed
 * order: weld the corners, split edges at corners lying on them, drop rings without area, merge
 * coplanar rings, drop collinear corners, then create vertices and faces. Until that last step,
 * rings refer to a shared corner list rather than to vertices of the new body. The caller receives
 * a newly allocated body, or null when closure was demanded and not reached.
 */
#include "BooleanMesh.h"

#include <bodies/CPolyhedronBody.h>
#include <bodies/VertexWelder.h>
#include <booleans/CollinearCorners.h>
#include <booleans/CoplanarMerge.h>
#include <booleans/CornerIndex.h>
#include <mesh/FaceTriangles.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vmk {

void AddPolygonsOf(const CPolyhedronBody &body, const CPolyhedralFace &face,
                   std::vector<BspPolygon> &out)
{
    const CVec4 &plane = face.PlaneCoef();
    std::vector<int> corners;
    for (const EarClipper::Triangle &t : FaceTriangles(body, face, corners)) {
        BspPolygon polygon;
        polygon.points = {body.GetVertex(corners[t[0]]), body.GetVertex(corners[t[1]]),
                          body.GetVertex(corners[t[2]])};
        // The face's own plane, so that pieces of one face stay exactly coplanar.
        polygon.normal = CVec3(plane.x, plane.y, plane.z);
        // The body keeps its plane as n . p + d = 0 while BspPolygon keeps n . p = w, hence the
        // sign: the plane z = 5 arrives as (0, 0, 1, -5) and gives w = 5.
        polygon.w = -plane.w;
        out.push_back(std::move(polygon));
    }
}

namespace {

// Twice the area of a ring of corners (Newell).
double areaTwice(const std::vector<CVec3> &corners, const std::vector<int> &ring)
{
    const CVec3 &origin = corners[ring.front()];
    CVec3 sum;
    // The cross products are summed as vectors before taking the length, so triangles of the fan
    // that turn backwards at a reflex corner subtract. A unit square gives 1 + 1 = 2, a ring on
    // one line gives 0.
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        sum += (corners[ring[i]] - origin).Cross(corners[ring[i + 1]] - origin);
    return sum.Length();
}

} // namespace

std::vector<BspPolygon> PolygonsOf(const CPolyhedronBody &body)
{
    std::vector<BspPolygon> polygons;
    for (int f = 0; f < body.FaceCount(); ++f)
        AddPolygonsOf(body, *body.GetFace(f), polygons);
    return polygons;
}

CBox3 BoxOf(const BspPolygon &polygon)
{
    return CBox3::Of(polygon.points);
}

CPolyhedronBody *BodyOfPolygons(const std::vector<BspPolygon> &polygons, double epsilon,
                                bool requireClosed)
{
    std::vector<CVec3> corners;
    VertexWelder welder(epsilon);
    std::size_t points = 0;
    for (const BspPolygon &polygon : polygons)
        points += polygon.points.size();
    welder.Reserve(points);
    corners.reserve(points);
    std::vector<PlanarRing> rings;
    rings.reserve(polygons.size());
    for (const BspPolygon &polygon : polygons) {
        std::vector<int> ring;
        ring.reserve(polygon.points.size());
        for (const CVec3 &p : polygon.points) {
            // The welder is told the index this corner would take if it is new. A negative answer
            // means that no earlier corner was near enough, so the corner must be appended at
            // exactly that index.
            int index = welder.FindOrInsert(p, static_cast<int>(corners.size()), corners);
            if (index < 0) {
                index = static_cast<int>(corners.size());
                corners.push_back(p);
            }
            if (ring.empty() || ring.back() != index)
                ring.push_back(index);
        }
        // The ring is cyclic, so a last corner welded to the first is a repeat too.
        while (ring.size() > 1 && ring.front() == ring.back())
            ring.pop_back();
        if (ring.size() >= 3)
            rings.push_back({std::move(ring), polygon.normal, polygon.w});
    }
    const CornerIndex index(corners);
    // Most edges are met once each way: look each up once, from its lower corner.
    std::unordered_map<std::uint64_t, std::vector<int>> onEdge;
    onEdge.reserve(corners.size() * 2);
    for (PlanarRing &ring : rings) {
        std::vector<int> split;
        const std::vector<int> &c = ring.corners;
        split.reserve(c.size());
        for (std::size_t i = 0; i < c.size(); ++i) {
            split.push_back(c[i]);
            // Both directions of an edge share one key: 7 to 3 and 3 to 7 both become 3 in the
            // upper half and 7 in the lower.
            const int a = c[i], b = c[(i + 1) % c.size()];
            const auto [found, fresh] =
                onEdge.try_emplace((std::uint64_t(std::uint32_t(std::min(a, b))) << 32) |
                                   std::uint32_t(std::max(a, b)));
            if (fresh)
                index.OnSegment(std::min(a, b), std::max(a, b), epsilon, found->second);
            // The stored corners run from the lower index to the higher, so a ring walking the
            // edge downwards takes them reversed. Both neighbours then hold the same short edges
            // in opposite directions, which the closure test relies on.
            if (a < b)
                split.insert(split.end(), found->second.begin(), found->second.end());
            else
                split.insert(split.end(), found->second.rbegin(), found->second.rend());
        }
        ring.corners.swap(split);
    }
    // Slivers that welding flattened to a line balance themselves; they add no area.
    rings.erase(std::remove_if(rings.begin(), rings.end(),
                               [&](const PlanarRing &ring) {
                                   return areaTwice(corners, ring.corners) <= epsilon * epsilon;
                               }),
                rings.end());
    // Only corners that a face still uses: cuts inside merged faces leave the rest behind.
    auto *body = new CPolyhedronBody;
    std::vector<int> vertexOf(corners.size(), -1);
    std::vector<MergedFace> faces = MergeCoplanar(corners, rings);
    DropCollinearCorners(corners, faces, epsilon);
    for (const MergedFace &face : faces) {
        CPolyhedralFace *target = body->GetFace(body->AddFace());
        for (const std::vector<int> &ring : face) {
            CPolyhedralLoop *loop = target->GetLoop(target->AddLoop());
            for (int corner : ring)
                if (vertexOf[corner] < 0)
                    vertexOf[corner] = body->AddVertex(corners[corner]);
            for (std::size_t i = 0; i < ring.size(); ++i)
                loop->AddEdge(
                    CPolyhedralEdge(vertexOf[ring[i]], vertexOf[ring[(i + 1) % ring.size()]]));
        }
    }
    // With no rings at all the empty body is returned rather than null, so an empty result stays
    // distinct from a surface that fails to close.
    if (requireClosed && !rings.empty() && !body->IsWatertight()) {
        body->Free();
        return nullptr;
    }
    body->CalFacesPlaneCoef();
    return body;
}

} // namespace vmk
