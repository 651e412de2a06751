/*
 * Stores a polyhedron as one vertex list and faces whose loops refer to it by index, and derives
 * planes, twins and volume from these. To merge corners while building, BuildVertexKDTree comes
 * before AddVertex; CalFacesPlaneCoef comes after the loops are filled, since adding a face
 * computes no plane. Twins are optional pointers between edges, so copying, reversing or adding
 * faces has to clear or rebuild them. The direction of the loops decides the sign of the volume,
 * the side of the normals and whether edges match.
 */
#include "CPolyhedronBody.h"

#include <bodies/VertexWelder.h>
#include <objects/GeometryType.h>
#include <streams/GeoStreamReader.h>
#include <streams/GeoStreamWriter.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vmk {
namespace {

// Packs the ends into one sortable number, from in the high half: edge 1-2 gives 4294967298. The
// cast to 32 bits first keeps a negative index from spreading its sign into the other half.
std::uint64_t edgeKey(int from, int to)
{
    return (std::uint64_t(std::uint32_t(from)) << 32) | std::uint32_t(to);
}

// Visits every edge of the body with its face and loop.
template<class Body, class Visit>
void forEachEdge(Body &faces, Visit visit)
{
    // Body is deduced as the const or mutable face list, so one walk serves both readers and
    // writers. The order is face, loop, edge.
    for (auto &face : faces)
        for (int l = 0; l < face.LoopCount(); ++l) {
            auto *loop = face.GetLoop(l);
            for (int e = 0; e < loop->EdgeCount(); ++e)
                visit(*loop->GetEdge(e));
        }
}

} // namespace

CPolyhedronBody::CPolyhedronBody() = default;

CPolyhedronBody::CPolyhedronBody(const CPolyhedronBody &other)
    : CBody()
    , m_vertices(other.m_vertices)
    , m_faces(other.m_faces)
{
    // The copied edges still point at twins inside the other body, which would dangle once that
    // body is freed. They are cleared, then found again among this body's own edges.
    clearTwins();
    if (other.m_hasTwins)
        SetTwinEdges(false);
}

CPolyhedronBody::~CPolyhedronBody() = default;

int CPolyhedronBody::Type() const
{
    return kPolyhedronBodyType;
}

CPolyhedronBody *CPolyhedronBody::Clone() const
{
    return new CPolyhedronBody(*this);
}

void CPolyhedronBody::Transform(const CMatrix4 &matrix)
{
    for (CVec3 &vertex : m_vertices)
        vertex = matrix.TransformPoint(vertex);
    if (matrix.Determinant3() < 0)
        ReverseFaces();
    // Planes are computed afresh from the moved points, replacing those that ReverseFaces has just
    // negated.
    CalFacesPlaneCoef();
    // The welder was built over the old positions. A later AddVertex appends without merging until
    // the tree is built again.
    FreeVertexKDTree();
}

void CPolyhedronBody::WriteContent(GeoStreamWriter &writer) const
{
    // Twins are pointers and cannot be stored, so only a flag goes out and the reader matches them
    // anew. Planes are not written either, as they follow from the vertices.
    writer.WriteU8(m_hasTwins ? 1 : 0);
    writer.WriteCount(m_vertices.size());
    for (const CVec3 &vertex : m_vertices)
        writer.WriteVec3(vertex);
    writer.WriteCount(m_faces.size());
    for (const CPolyhedralFace &face : m_faces) {
        writer.WriteCount(face.LoopCount());
        for (int l = 0; l < face.LoopCount(); ++l) {
            const CPolyhedralLoop *loop = face.GetLoop(l);
            writer.WriteCount(loop->EdgeCount());
            for (int e = 0; e < loop->EdgeCount(); ++e) {
                writer.WriteI32(loop->GetEdge(e)->From());
                writer.WriteI32(loop->GetEdge(e)->To());
            }
        }
    }
}

CPolyhedronBody *CPolyhedronBody::ReadContent(GeoStreamReader &reader)
{
    const bool twins = reader.ReadU8() != 0;
    std::unique_ptr<CPolyhedronBody, void (*)(CPolyhedronBody *)> body(
        new CPolyhedronBody, [](CPolyhedronBody *b) { b->Free(); });
    const std::size_t vertexCount = reader.ReadCount(24);
    body->m_vertices.reserve(vertexCount);
    for (std::size_t i = 0; i < vertexCount && reader.Ok(); ++i)
        body->m_vertices.push_back(reader.ReadVec3());
    const std::size_t faceCount = reader.ReadCount(4);
    for (std::size_t f = 0; f < faceCount && reader.Ok(); ++f) {
        CPolyhedralFace &face = body->m_faces.emplace_back();
        const std::size_t loopCount = reader.ReadCount(4);
        for (std::size_t l = 0; l < loopCount && reader.Ok(); ++l) {
            CPolyhedralLoop *loop = face.GetLoop(face.AddLoop());
            const std::size_t edgeCount = reader.ReadCount(8);
            loop->Reserve(static_cast<int>(edgeCount));
            for (std::size_t e = 0; e < edgeCount && reader.Ok(); ++e) {
                const std::int32_t from = reader.ReadI32();
                const std::int32_t to = reader.ReadI32();
                // Later code indexes m_vertices without a check, so an index out of range must
                // fail here. The bad edge is still added, but the body is dropped before its
                // planes are computed.
                if (from < 0 || to < 0 || std::size_t(from) >= vertexCount ||
                    std::size_t(to) >= vertexCount)
                    reader.Fail();
                loop->AddEdge(CPolyhedralEdge(from, to));
            }
        }
    }
    if (!reader.Ok())
        return nullptr;
    body->CalFacesPlaneCoef();
    if (twins)
        body->SetTwinEdges(false);
    return body.release();
}

CBox3 CPolyhedronBody::Box() const
{
    return CBox3::Of(m_vertices);
}

double CPolyhedronBody::Volume() const
{
    if (m_vertices.empty())
        return 0.0;
    // Divergence theorem over a fan of each loop; holes run the other way and subtract.
    // Measured from a vertex of the body: far from the origin the products would lose digits.
    const CVec3 reference = m_vertices.front();
    double sixTimes = 0.0;
    for (const CPolyhedralFace &face : m_faces)
        for (int l = 0; l < face.LoopCount(); ++l) {
            const CPolyhedralLoop *loop = face.GetLoop(l);
            if (loop->EdgeCount() < 3)
                continue;
            const CVec3 origin = m_vertices[loop->GetEdge(0)->From()] - reference;
            for (int e = 1; e + 1 < loop->EdgeCount(); ++e) {
                const CVec3 b = m_vertices[loop->GetEdge(e)->From()] - reference;
                const CVec3 c = m_vertices[loop->GetEdge(e + 1)->From()] - reference;
                // Each triangle adds six times the tetrahedron it spans with the reference. With
                // the reference at the origin, the triangle (1,0,0), (0,1,0), (0,0,1) adds 1, a
                // volume of 1/6. Faces in a plane through the reference add nothing.
                sixTimes += origin.Dot(b.Cross(c));
            }
        }
    return sixTimes / 6.0;
}

CPolyhedronBody *CPolyhedronBody::CreatePolyhedronBody() const
{
    return Clone();
}

void CPolyhedronBody::BuildVertexKDTree(double tolerance)
{
    m_welder = VertexWelder::Over(m_vertices, tolerance);
}

void CPolyhedronBody::FreeVertexKDTree()
{
    m_welder.reset();
}

int CPolyhedronBody::AddVertex(const CVec3 &point)
{
    if (m_welder) {
        // The welder is given the index that the point will have if it is new, so the append below
        // must follow directly. With 5 vertices a new point gets 5, while a match returns the
        // earlier index and adds nothing.
        const int existing = m_welder->FindOrInsert(point, VertexCount(), m_vertices);
        if (existing >= 0)
            return existing;
    }
    m_vertices.push_back(point);
    return VertexCount() - 1;
}

// True for a body without vertices.
bool CPolyhedronBody::HasFiniteVertices() const
{
    return std::all_of(m_vertices.begin(), m_vertices.end(), [](const CVec3 &p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    });
}

int CPolyhedronBody::AddFace()
{
    // Without twins every edge's twin is already null: clearing them all per face made
    // building a body quadratic in its faces.
    if (m_hasTwins)
        clearTwins();
    m_faces.emplace_back();
    return FaceCount() - 1;
}

void CPolyhedronBody::Reserve(int vertexCount, int faceCount)
{
    // A negative count is taken as 0, because the cast would otherwise turn it into a huge size.
    m_vertices.reserve(static_cast<std::size_t>(std::max(vertexCount, 0)));
    m_faces.reserve(static_cast<std::size_t>(std::max(faceCount, 0)));
}

// The last vertex is joined to the first: 4, 5, 7, 6 gives edges 4-5, 5-7, 7-6 and 6-4. Indexes
// are not checked, and an empty list gives a face with one empty loop.
int CPolyhedronBody::AddFace(const std::vector<int> &loopVertices)
{
    const int index = AddFace();
    CPolyhedralLoop *loop = m_faces.back().GetLoop(m_faces.back().AddLoop());
    loop->Reserve(static_cast<int>(loopVertices.size()));
    for (std::size_t i = 0; i < loopVertices.size(); ++i)
        loop->AddEdge(
            CPolyhedralEdge(loopVertices[i], loopVertices[(i + 1) % loopVertices.size()]));
    return index;
}

// Null when the index is out of range. The pointer may dangle after the next AddFace, which can
// move the face list.
CPolyhedralFace *CPolyhedronBody::GetFace(int index)
{
    return index >= 0 && index < FaceCount() ? &m_faces[index] : nullptr;
}

const CPolyhedralFace *CPolyhedronBody::GetFace(int index) const
{
    return index >= 0 && index < FaceCount() ? &m_faces[index] : nullptr;
}

void CPolyhedronBody::CalFacesPlaneCoef()
{
    for (CPolyhedralFace &face : m_faces) {
        const CPolyhedralLoop *loop = face.GetLoop(0);
        CVec3 normal, centre;
        const int count = loop ? loop->EdgeCount() : 0;
        for (int e = 0; e < count; ++e) {
            const CVec3 &a = m_vertices[loop->GetEdge(e)->From()];
            const CVec3 &b = m_vertices[loop->GetEdge(e)->To()];
            // Newell's sum gives a normal twice the area long, and it also works for concave
            // boundaries. A unit square at z = 1, anticlockwise from above, sums to (0, 0, 2); its
            // centre has z = 1, so the plane is (0, 0, 1, -1). Holes are left out, as they lie in
            // the same plane.
            normal += CVec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                            (a.x - b.x) * (a.y + b.y));
            centre += a;
        }
        if (count > 0)
            centre = centre / double(count);
        normal.Normalize();
        face.SetPlaneCoef(CVec4(normal.x, normal.y, normal.z, -normal.Dot(centre)));
    }
}

void CPolyhedronBody::clearTwins()
{
    forEachEdge(m_faces, [](CPolyhedralEdge &edge) { edge.SetTwin(nullptr); });
    m_hasTwins = false;
}

// Answers whether the edges pair up one to one. If not, requireAll decides between removing all
// twins and keeping those found. A body without edges counts as complete.
bool CPolyhedronBody::SetTwinEdges(bool requireAll)
{
    clearTwins();
    // One sorted list of (ends, position) rather than a hash node per edge; where two edges
    // share their ends, the lower bound finds the first of them, as a first-come map would.
    std::vector<CPolyhedralEdge *> edges;
    forEachEdge(m_faces, [&](CPolyhedralEdge &edge) { edges.push_back(&edge); });
    std::vector<std::pair<std::uint64_t, std::size_t>> byEnds;
    byEnds.reserve(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i)
        byEnds.emplace_back(edgeKey(edges[i]->From(), edges[i]->To()), i);
    std::sort(byEnds.begin(), byEnds.end());
    // Two edges with the same ends and direction rule out a one to one pairing even if each finds
    // a reverse. With 1-2 once and 2-1 twice, both 2-1 edges point to the single 1-2, which points
    // to the first of them.
    bool complete =
        std::adjacent_find(byEnds.begin(), byEnds.end(), [](const auto &a, const auto &b) {
            return a.first == b.first;
        }) == byEnds.end();
    for (CPolyhedralEdge *edge : edges) {
        const std::uint64_t key = edgeKey(edge->To(), edge->From());
        // Position 0 sorts before any other entry with the same key, so the search lands on the
        // earliest edge with those ends.
        const auto it =
            std::lower_bound(byEnds.begin(), byEnds.end(), std::make_pair(key, std::size_t(0)));
        if (it == byEnds.end() || it->first != key)
            complete = false;
        else
            edge->SetTwin(edges[it->second]);
    }
    if (requireAll && !complete) {
        clearTwins();
        return false;
    }
    m_hasTwins = true;
    return complete;
}

// Stricter than IsWatertight: each directed edge must occur exactly once and so must its reverse.
// Two solids that touch along a shared edge use it twice each way, which fails here but passes
// there.
bool CPolyhedronBody::IsClosed() const
{
    std::unordered_map<std::uint64_t, int> count;
    forEachEdge(m_faces,
                [&](const CPolyhedralEdge &edge) { ++count[edgeKey(edge.From(), edge.To())]; });
    for (const auto &entry : count) {
        const int from = int(entry.first >> 32), to = int(entry.first & 0xFFFFFFFFu);
        auto twin = count.find(edgeKey(to, from));
        if (entry.second != 1 || twin == count.end() || twin->second != 1)
            return false;
    }
    return !count.empty();
}

bool CPolyhedronBody::IsWatertight() const
{
    // Sorted keys rather than a hash map: every boolean operation checks its operands and
    // its result, and sorting flat lists costs less than a node per edge. Every edge has as
    // many edges running back as forward exactly when the sorted edges equal the sorted
    // reversed edges.
    std::vector<std::uint64_t> keys, backs;
    forEachEdge(m_faces, [&](const CPolyhedralEdge &edge) {
        keys.push_back(edgeKey(edge.From(), edge.To()));
        backs.push_back(edgeKey(edge.To(), edge.From()));
    });
    // Two empty lists would compare equal, so a body without edges is ruled out first.
    if (keys.empty())
        return false;
    std::sort(keys.begin(), keys.end());
    std::sort(backs.begin(), backs.end());
    // A lone edge 1-2 puts 1-2 in one list and 2-1 in the other, so they differ; adding 2-1 evens
    // them out.
    return keys == backs;
}

void CPolyhedronBody::ReverseFaces()
{
    const bool twins = m_hasTwins;
    for (CPolyhedralFace &face : m_faces)
        face.Reverse();
    // Reversing a loop moves its edges to other slots, so the old pointers would lead to the wrong
    // edges. Twins are matched again, including where only some edges had one.
    if (twins)
        SetTwinEdges(false);
}

void CPolyhedronBody::OrientOutward()
{
    // The body is turned as a whole, so faces that disagree with each other still do so
    // afterwards. A volume of zero leaves it unchanged.
    if (Volume() < 0)
        ReverseFaces();
}

} // namespace vmk
