#include "BooleanMesh.h"

#include "CPolyhedronBody.h"
#include "FaceTriangles.h"
#include "VertexWelder.h"

#include <algorithm>
#include <cstdint>

namespace vmk {
namespace {

void addFace(const CPolyhedronBody &body, const CPolyhedralFace &face,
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
        polygon.w = -plane.w;
        out.push_back(std::move(polygon));
    }
}

// Indexes of welded corners, by x, for finding those on an edge.
class CornerIndex
{
public:
    explicit CornerIndex(const std::vector<CVec3> &corners) : m_corners(corners)
    {
        m_byX.resize(corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i)
            m_byX[i] = static_cast<int>(i);
        std::sort(m_byX.begin(), m_byX.end(),
                  [&](int a, int b) { return corners[a].x < corners[b].x; });
    }

    // Corners strictly inside segment a-b (within epsilon of it), ordered from a to b.
    std::vector<int> onSegment(int a, int b, double epsilon) const
    {
        const CVec3 &pa = m_corners[a], &pb = m_corners[b];
        const CVec3 d = pb - pa;
        const double lengthSq = d.LengthSq();
        std::vector<std::pair<double, int>> hits;
        const double low = std::min(pa.x, pb.x) - epsilon, high = std::max(pa.x, pb.x) + epsilon;
        auto it = std::lower_bound(m_byX.begin(), m_byX.end(), low,
                                   [&](int i, double x) { return m_corners[i].x < x; });
        for (; it != m_byX.end() && m_corners[*it].x <= high; ++it) {
            if (*it == a || *it == b)
                continue;
            const CVec3 &p = m_corners[*it];
            const double t = (p - pa).Dot(d) / lengthSq;
            if (t <= 0 || t >= 1)
                continue;
            if ((pa + d * t).IsEqual(p, epsilon))
                hits.emplace_back(t, *it);
        }
        std::sort(hits.begin(), hits.end());
        std::vector<int> result;
        for (const auto &hit : hits)
            result.push_back(hit.second);
        return result;
    }

private:
    const std::vector<CVec3> &m_corners;
    std::vector<int> m_byX;
};

// Twice the area of a ring of corners (Newell).
double areaTwice(const std::vector<CVec3> &corners, const std::vector<int> &ring)
{
    const CVec3 &origin = corners[ring.front()];
    CVec3 sum;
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
    CBox3 box;
    for (const CVec3 &p : polygon.points)
        box.Extend(p);
    return box;
}

CPolyhedronBody *BodyOfPolygons(const std::vector<BspPolygon> &polygons, double epsilon)
{
    std::vector<CVec3> corners;
    VertexWelder welder(epsilon);
    std::vector<std::vector<int>> rings;
    for (const BspPolygon &polygon : polygons) {
        std::vector<int> ring;
        for (const CVec3 &p : polygon.points) {
            int index = welder.Find(p, corners);
            if (index < 0) {
                index = static_cast<int>(corners.size());
                welder.Insert(p, index);
                corners.push_back(p);
            }
            if (ring.empty() || ring.back() != index)
                ring.push_back(index);
        }
        while (ring.size() > 1 && ring.front() == ring.back())
            ring.pop_back();
        if (ring.size() >= 3)
            rings.push_back(std::move(ring));
    }
    const CornerIndex index(corners);
    for (std::vector<int> &ring : rings) {
        std::vector<int> split;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            split.push_back(ring[i]);
            for (int between : index.onSegment(ring[i], ring[(i + 1) % ring.size()], epsilon))
                split.push_back(between);
        }
        ring.swap(split);
    }
    // Slivers that welding flattened to a line balance themselves; they add no area.
    rings.erase(std::remove_if(rings.begin(), rings.end(),
                               [&](const std::vector<int> &ring) {
                                   return areaTwice(corners, ring) <= epsilon * epsilon;
                               }),
                rings.end());
    auto *body = new CPolyhedronBody;
    for (const CVec3 &corner : corners)
        body->AddVertex(corner);
    for (const std::vector<int> &ring : rings)
        body->AddFace(ring);
    if (!rings.empty() && !body->IsWatertight()) {
        body->Free();
        return nullptr;
    }
    body->CalFacesPlaneCoef();
    return body;
}

} // namespace vmk
