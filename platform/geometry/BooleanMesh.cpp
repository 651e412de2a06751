/*
 * Turns a body into loose triangles for cutting and builds a body back from such polygons.
 * PolygonsOf splits faces into triangles that keep their face's plane; BodyOfPolygons welds the
 * points into shared corners, splits edges where another corner lies on them, drops rings without
 * area, and has MergeCoplanar join pieces of one plane before faces are written. The order
 * matters: CornerIndex keeps a reference to the corner list, so it is built once welding is over,
 * and merging needs rings whose edges already match corner for corner.
 */
#include "BooleanMesh.h"

#include "CPolyhedronBody.h"
#include "CoplanarMerge.h"
#include "FaceTriangles.h"
#include "VertexWelder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vmk {
namespace {

void addFace(const CPolyhedronBody &body, const CPolyhedralFace &face, std::vector<BspPolygon> &out)
{
    const CVec4 &plane = face.PlaneCoef();
    std::vector<int> corners;
    // The call fills corners before the first pass, and t holds positions in that list rather than
    // vertex indexes of the body, hence the double look-up.
    for (const EarClipper::Triangle &t : FaceTriangles(body, face, corners)) {
        BspPolygon polygon;
        polygon.points = {body.GetVertex(corners[t[0]]), body.GetVertex(corners[t[1]]),
                          body.GetVertex(corners[t[2]])};
        // The face's own plane, so that pieces of one face stay exactly coplanar.
        polygon.normal = CVec3(plane.x, plane.y, plane.z);
        // BspPolygon keeps the offset with the opposite sign to PlaneCoef: a plane.w of -5 becomes
        // 5.
        polygon.w = -plane.w;
        out.push_back(std::move(polygon));
    }
}

// Welded corners filed in a uniform grid, for finding those on an edge: a long straight edge
// passes few cells, where a sorted list would have it scan most corners.
class CornerIndex
{
public:
    explicit CornerIndex(const std::vector<CVec3> &corners)
        : m_corners(corners)
    {
        for (const CVec3 &p : corners)
            m_box.Extend(p);
        // As many cells along each axis, so that thin bodies get thin cells.
        const double perAxis = std::max(1.0, std::cbrt(double(corners.size())));
        const CVec3 size = m_box.Size();
        // A flat body has no extent along one axis; the 1e-12 floor keeps cellOf from dividing by
        // zero. A box 10 long with 1000 corners gets cells 1 long.
        m_cell = CVec3(std::max(size.x, 1e-12), std::max(size.y, 1e-12), std::max(size.z, 1e-12)) /
                 perAxis;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const CVec3 c = cellOf(corners[i]);
            m_cells[key(std::int64_t(c.x), std::int64_t(c.y), std::int64_t(c.z))].push_back(int(i));
        }
    }

    // Corners strictly inside segment a-b (within epsilon of it), ordered from a to b.
    std::vector<int> onSegment(int a, int b, double epsilon) const
    {
        const CVec3 &pa = m_corners[a], &pb = m_corners[b];
        const CVec3 d = pb - pa;
        const double lengthSq = d.LengthSq();
        std::vector<std::pair<double, int>> hits;
        auto test = [&](int i) {
            if (i == a || i == b)
                return;
            const CVec3 &p = m_corners[i];
            // t is the position of p's projection along the edge, 0 at a and 1 at b. The length
            // must not be zero, which holds for rings whose repeated neighbours were removed.
            const double t = (p - pa).Dot(d) / lengthSq;
            if (t > 0 && t < 1 && (pa + d * t).IsEqual(p, epsilon))
                hits.emplace_back(t, i);
        };
        CBox3 span;
        span.Extend(pa);
        span.Extend(pb);
        // A corner may lie up to epsilon beside the edge and so in a cell the edge itself misses;
        // hence the widened box.
        const CVec3 low = cellOf(span.min - CVec3(epsilon, epsilon, epsilon));
        const CVec3 high = cellOf(span.max + CVec3(epsilon, epsilon, epsilon));
        // Counted in double, so a huge span cannot overflow. With 1000 corners in cells 1 wide, a
        // diagonal through the whole box spans cells -1 to 10 on each axis, 1728 in all, so
        // testing the 1000 corners directly is cheaper.
        const double cells = (high.x - low.x + 1) * (high.y - low.y + 1) * (high.z - low.z + 1);
        if (cells > double(m_corners.size())) {
            for (std::size_t i = 0; i < m_corners.size(); ++i)
                test(int(i));
        } else {
            for (auto x = std::int64_t(low.x); x <= std::int64_t(high.x); ++x)
                for (auto y = std::int64_t(low.y); y <= std::int64_t(high.y); ++y)
                    for (auto z = std::int64_t(low.z); z <= std::int64_t(high.z); ++z) {
                        auto it = m_cells.find(key(x, y, z));
                        if (it != m_cells.end())
                            for (int i : it->second)
                                test(i);
                    }
        }
        // Sorting by t puts the corners in walking order from a to b, which the caller relies on
        // when it inserts them into a ring.
        std::sort(hits.begin(), hits.end());
        std::vector<int> result;
        for (const auto &hit : hits)
            result.push_back(hit.second);
        return result;
    }

private:
    CVec3 cellOf(const CVec3 &p) const
    {
        const CVec3 r = p - m_box.min;
        return {std::floor(r.x / m_cell.x), std::floor(r.y / m_cell.y), std::floor(r.z / m_cell.z)};
    }
    static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        return std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
               std::uint64_t(z) * 0x165667B19E3779F9ull;
    }

    // Held by reference: the list must outlive the index and stay unchanged, as the cells store
    // positions in it.
    const std::vector<CVec3> &m_corners;
    CBox3 m_box;
    CVec3 m_cell{1, 1, 1};
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};

// Twice the area of a ring of corners (Newell).
double areaTwice(const std::vector<CVec3> &corners, const std::vector<int> &ring)
{
    const CVec3 &origin = corners[ring.front()];
    CVec3 sum;
    // A fan of triangles from the first corner; the vector sum lets parts outside a concave ring
    // cancel. A 2 by 2 square gives 4 + 4 = 8, twice its area. The ring must not be empty.
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        sum += (corners[ring[i]] - origin).Cross(corners[ring[i + 1]] - origin);
    return sum.Length();
}

} // namespace

std::vector<BspPolygon> PolygonsOf(const CPolyhedronBody &body)
{
    std::vector<BspPolygon> polygons;
    for (int f = 0; f < body.FaceCount(); ++f)
        addFace(body, *body.GetFace(f), polygons);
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
    std::vector<PlanarRing> rings;
    for (const BspPolygon &polygon : polygons) {
        std::vector<int> ring;
        for (const CVec3 &p : polygon.points) {
            // The first point seen at a place stands for later ones within epsilon, so
            // neighbouring polygons end up sharing corner indexes.
            int index = welder.Find(p, corners);
            if (index < 0) {
                index = static_cast<int>(corners.size());
                welder.Insert(p, index);
                corners.push_back(p);
            }
            if (ring.empty() || ring.back() != index)
                ring.push_back(index);
        }
        // Welding can also make the ends meet: points welded to 0, 0, 1, 2, 0 leave the ring 0, 1,
        // 2. A ring left with fewer than three corners is dropped, though its corners still take
        // part in the splitting below.
        while (ring.size() > 1 && ring.front() == ring.back())
            ring.pop_back();
        if (ring.size() >= 3)
            rings.push_back({std::move(ring), polygon.normal, polygon.w});
    }
    const CornerIndex index(corners);
    for (PlanarRing &ring : rings) {
        std::vector<int> split;
        const std::vector<int> &c = ring.corners;
        // If corner 9 lies on the edge from 4 to 7, the ring gets 4, 9, 7, so that it matches a
        // neighbour whose edges run 7 to 9 and 9 to 4. c refers to the ring's own list, which is
        // why the result is gathered apart and swapped in afterwards.
        for (std::size_t i = 0; i < c.size(); ++i) {
            split.push_back(c[i]);
            for (int between : index.onSegment(c[i], c[(i + 1) % c.size()], epsilon))
                split.push_back(between);
        }
        ring.corners.swap(split);
    }
    // Slivers that welding flattened to a line balance themselves; they add no area.
    rings.erase(std::remove_if(rings.begin(), rings.end(),
                               [&](const PlanarRing &ring) {
                                   // The doubled area is compared, so with epsilon 0.01 rings of
                                   // area up to 0.00005 go.
                                   return areaTwice(corners, ring.corners) <= epsilon * epsilon;
                               }),
                rings.end());
    // Only corners that a face still uses: cuts inside merged faces leave the rest behind.
    auto *body = new CPolyhedronBody;
    // Maps a welded corner to its vertex in the body, -1 until a face first uses it.
    std::vector<int> vertexOf(corners.size(), -1);
    for (const MergedFace &face : MergeCoplanar(corners, rings)) {
        CPolyhedralFace *target = body->GetFace(body->AddFace());
        for (const std::vector<int> &ring : face) {
            CPolyhedralLoop *loop = target->GetLoop(target->AddLoop());
            // The whole ring gets its vertices first, because each edge below also needs the
            // vertex of the corner after it.
            for (int corner : ring)
                if (vertexOf[corner] < 0)
                    vertexOf[corner] = body->AddVertex(corners[corner]);
            for (std::size_t i = 0; i < ring.size(); ++i)
                loop->AddEdge(
                    CPolyhedralEdge(vertexOf[ring[i]], vertexOf[ring[(i + 1) % ring.size()]]));
        }
    }
    // Having no rings at all is a valid empty result, not an open surface, so it yields a body
    // without faces rather than null.
    if (requireClosed && !rings.empty() && !body->IsWatertight()) {
        body->Free();
        return nullptr;
    }
    body->CalFacesPlaneCoef();
    return body;
}

} // namespace vmk
