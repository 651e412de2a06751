/*
 * Keeps a solid as loose faces made of points and converts it to and from indexed polyhedra. Of
 * copies a polyhedron's loops out as points. The way back runs through weld, which merges near
 * points into shared vertices and drops collapsed faces: CreatePolyhedronBody refuses a result
 * that lost a face, CreateWeldedPolyhedron accepts it, and IsShell only tests its edges. A
 * polyhedron handed out is the caller's to release with Free.
 */
#include "CBrepBody.h"

#include <bodies/CPolyhedronBody.h>
#include <objects/GeometryType.h>
#include <streams/GeoStreamReader.h>
#include <streams/GeoStreamWriter.h>
#include <values/Tolerance.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vmk {
namespace {

// The loop's corners as welded vertex indexes, repeats in a row (closing one included) dropped.
std::vector<int> weldedCorners(CPolyhedronBody &body, const CBrepBody::Loop &loop)
{
    std::vector<int> corners;
    for (const CVec3 &point : loop) {
        const int vertex = body.AddVertex(point);
        if (corners.empty() || corners.back() != vertex)
            corners.push_back(vertex);
    }
    // A loop that repeats its first point at the end would give an edge of no length: A, B, B, C,
    // A is left as A, B, C. The size test stops at a single corner, which always equals itself.
    while (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    return corners;
}

// The modulo closes the ring: corners 5, 6, 7 become the edges 5-6, 6-7 and 7-5.
void addLoop(CPolyhedralFace &face, const std::vector<int> &corners)
{
    CPolyhedralLoop *loop = face.GetLoop(face.AddLoop());
    for (std::size_t i = 0; i < corners.size(); ++i)
        loop->AddEdge(CPolyhedralEdge(corners[i], corners[(i + 1) % corners.size()]));
}

} // namespace

CBrepBody::CBrepBody(const CBrepBody &other)
    : CBody()
    , m_faces(other.m_faces)
{}

CBrepBody::~CBrepBody() = default;

// Points are copied by value, so the polyhedron can be freed afterwards. Shared vertices become
// separate points: a cube's 8 vertices turn into 24.
CBrepBody *CBrepBody::Of(const CPolyhedronBody &polyhedron)
{
    auto *brep = new CBrepBody;
    brep->m_faces.reserve(polyhedron.FaceCount());
    for (int f = 0; f < polyhedron.FaceCount(); ++f) {
        const CPolyhedralFace &source = *polyhedron.GetFace(f);
        Face face;
        for (int l = 0; l < source.LoopCount(); ++l) {
            Loop loop;
            for (int vertex : source.GetLoop(l)->Vertices())
                loop.push_back(polyhedron.GetVertex(vertex));
            face.push_back(std::move(loop));
        }
        brep->m_faces.push_back(std::move(face));
    }
    return brep;
}

int CBrepBody::Type() const
{
    return kBrepBodyType;
}

CBrepBody *CBrepBody::Clone() const
{
    return new CBrepBody(*this);
}

void CBrepBody::Transform(const CMatrix4 &matrix)
{
    // A mirror turns anticlockwise loops clockwise, which would flip the sign of Volume.
    const bool mirrors = matrix.Determinant3() < 0;
    for (Face &face : m_faces)
        for (Loop &loop : face) {
            for (CVec3 &point : loop)
                point = matrix.TransformPoint(point);
            if (mirrors)
                std::reverse(loop.begin(), loop.end());
        }
}

void CBrepBody::WriteContent(GeoStreamWriter &writer) const
{
    writer.WriteCount(m_faces.size());
    for (const Face &face : m_faces) {
        writer.WriteCount(face.size());
        for (const Loop &loop : face) {
            writer.WriteCount(loop.size());
            for (const CVec3 &point : loop)
                writer.WriteVec3(point);
        }
    }
}

CBrepBody *CBrepBody::ReadContent(GeoStreamReader &reader)
{
    // The destructor is protected, so the holder releases through Free when reading fails.
    std::unique_ptr<CBrepBody, void (*)(CBrepBody *)> body(new CBrepBody,
                                                           [](CBrepBody *b) { b->Free(); });
    const std::size_t faceCount = reader.ReadCount(4);
    for (std::size_t f = 0; f < faceCount && reader.Ok(); ++f) {
        Face face(reader.ReadCount(4));
        for (Loop &loop : face) {
            loop.resize(reader.ReadCount(24));
            for (CVec3 &point : loop)
                point = reader.ReadVec3();
        }
        body->m_faces.push_back(std::move(face));
    }
    return reader.Ok() ? body.release() : nullptr;
}

CBox3 CBrepBody::Box() const
{
    CBox3 box;
    for (const Face &face : m_faces)
        for (const Loop &loop : face)
            for (const CVec3 &point : loop)
                box.Extend(point);
    return box;
}

double CBrepBody::Volume() const
{
    // Divergence over the planar faces: each loop fanned from a point of its face's plane.
    double sixfold = 0.0;
    for (const Face &face : m_faces) {
        if (face.empty() || face.front().empty())
            continue;
        // With apex in the face's plane, the fan sums to twice the face's area along its normal,
        // and the dot product scales that by the plane's signed distance from the origin. For a
        // unit cube with a corner at the origin, the three far faces give 2 each and the others 0,
        // so 6 / 6 = 1.
        const CVec3 &apex = face.front().front();
        for (const Loop &loop : face)
            for (std::size_t i = 0; i < loop.size(); ++i)
                sixfold += (loop[i] - apex).Cross(loop[(i + 1) % loop.size()] - apex).Dot(apex);
    }
    return sixfold / 6.0;
}

bool CBrepBody::IsShell() const
{
    if (IsEmpty())
        return false;
    bool everyFace = true;
    CPolyhedronBody *welded = weld(everyFace);
    // The everyFace answer is not used: only the edges of the faces that were welded decide.
    const bool shell = !welded->IsWatertight();
    welded->Free();
    return shell;
}

CPolyhedronBody *CBrepBody::CreatePolyhedronBody() const
{
    bool everyFace = true;
    CPolyhedronBody *welded = weld(everyFace);
    if (everyFace && welded->HasFiniteVertices())
        return welded;
    welded->Free();
    return nullptr;
}

CPolyhedronBody *CBrepBody::CreateWeldedPolyhedron() const
{
    bool everyFace = true;
    return weld(everyFace);
}

int CBrepBody::AddFace(const Face &loops)
{
    m_faces.push_back(loops);
    return FaceCount() - 1;
}

// The tree must exist before the first AddVertex: it gives neighbouring faces the same index for a
// shared corner, and without it no edge would find its reverse in another face. A collapsed hole
// is left out without clearing everyFace, while a collapsed boundary drops the face together with
// its holes.
CPolyhedronBody *CBrepBody::weld(bool &everyFace) const
{
    auto *body = new CPolyhedronBody;
    body->BuildVertexKDTree(g_DistEpsilon);
    everyFace = true;
    for (const Face &face : m_faces) {
        std::vector<std::vector<int>> loops;
        for (const Loop &loop : face) {
            std::vector<int> corners = weldedCorners(*body, loop);
            if (corners.size() >= 3)
                loops.push_back(std::move(corners));
            else if (loops.empty())
                break; // the boundary has collapsed: the face has no area
        }
        if (loops.empty()) {
            everyFace = false;
            continue;
        }
        CPolyhedralFace &target = *body->GetFace(body->AddFace());
        for (const std::vector<int> &corners : loops)
            addLoop(target, corners);
    }
    body->FreeVertexKDTree();
    body->CalFacesPlaneCoef();
    return body;
}

} // namespace vmk
