/*
 * Clips convex polyhedra by planes, holding each as loose face polygons with their own copies of
 * the points. A clip trims the faces one by one, collects the points that fall on the plane, and
 * closes the opening with a cap made from them. Subtraction repeats this over the cutter's planes,
 * splitting off what lies beyond each and passing the rest on. Faces find their common vertices
 * again only when the pieces are written into one polyhedron body.
 */
#include "ConvexPiece.h"

#include <bodies/CPolyhedronBody.h>

#include <algorithm>
#include <cmath>

namespace Stepweave {

namespace {

// Negative on the inner side. The result is a length, comparable with epsilon, only while the
// plane's normal has unit length, as convexPlanes makes it.
double distance(const CutPlane &plane, const vmk::CVec3 &p)
{
    return plane.normal.Dot(p) + plane.offset;
}

// Distances within epsilon count as on the plane.
double snapped(double d, double epsilon)
{
    return std::fabs(d) <= epsilon ? 0.0 : d;
}

// Compares with the last point only, so a ring whose end meets its start still needs the check
// clip makes afterwards.
void appendDistinct(std::vector<vmk::CVec3> &points, const vmk::CVec3 &p, double epsilon)
{
    if (points.empty() || (points.back() - p).Length() > epsilon)
        points.push_back(p);
}

// The boundary of the section through the points, which all lie on it: near-duplicates merged,
// then ordered by angle about their centre, anticlockwise seen from the normal's side. Points
// along an edge are kept, as the neighbouring faces have them too.
std::vector<vmk::CVec3> sectionRing(const std::vector<vmk::CVec3> &points, const vmk::CVec3 &normal,
                                    double epsilon)
{
    std::vector<vmk::CVec3> distinct;
    // The same point arrives from each face that touches it: an edge crossing comes once from
    // either neighbour.
    for (const vmk::CVec3 &p : points) {
        const bool known = std::any_of(distinct.begin(), distinct.end(), [&](const vmk::CVec3 &q) {
            return (q - p).Length() <= epsilon;
        });
        if (!known)
            distinct.push_back(p);
    }
    // A plane that touches only a corner or an edge gives one or two points and needs no cap.
    if (distinct.size() < 3)
        return {};
    vmk::CVec3 centre;
    for (const vmk::CVec3 &p : distinct)
        centre += p;
    centre = centre / double(distinct.size());
    // The helper axis must not be nearly parallel to the normal, or the cross product would
    // vanish. For normal (0, 0, 1) this gives u = (0, -1, 0) and v = (1, 0, 0), and u cross v is
    // the normal again, so growing angles run anticlockwise.
    const vmk::CVec3 u = (std::fabs(normal.x) < 0.9 ? vmk::CVec3(1, 0, 0) : vmk::CVec3(0, 1, 0))
                             .Cross(normal)
                             .Normalized();
    const vmk::CVec3 v = normal.Cross(u);
    auto angle = [&](const vmk::CVec3 &p) {
        return std::atan2((p - centre).Dot(v), (p - centre).Dot(u));
    };
    std::sort(distinct.begin(), distinct.end(),
              [&](const vmk::CVec3 &a, const vmk::CVec3 &b) { return angle(a) < angle(b); });
    // A section of no area is no face.
    vmk::CVec3 area;
    // The cross products add up to twice the area vector of the ring.
    for (size_t i = 0; i < distinct.size(); ++i)
        area += distinct[i].Cross(distinct[(i + 1) % distinct.size()]);
    if (std::fabs(area.Dot(normal)) <= epsilon * epsilon)
        return {};
    return distinct;
}

} // namespace

// Reads loop 0 of each face only, hence the need for single-loop faces. Points are copied, so the
// body may be freed straight afterwards.
ConvexPiece ConvexPiece::fromBody(const vmk::CPolyhedronBody &body)
{
    ConvexPiece piece;
    for (int f = 0; f < body.FaceCount(); ++f) {
        Face face;
        const vmk::CPolyhedralLoop *loop = body.GetFace(f)->GetLoop(0);
        for (int e = 0; e < loop->EdgeCount(); ++e)
            face.points.push_back(body.GetVertex(loop->GetEdge(e)->From()));
        piece.m_faces.push_back(std::move(face));
    }
    return piece;
}

// Inside is decided first, so a piece wholly within epsilon of the plane counts as Inside,
// although both tests hold.
ConvexPiece::Side ConvexPiece::sideOf(const CutPlane &plane, double epsilon) const
{
    bool inside = true;
    bool outside = true;
    for (const Face &face : m_faces) {
        for (const vmk::CVec3 &p : face.points) {
            const double d = distance(plane, p);
            inside = inside && d <= epsilon;
            outside = outside && d >= -epsilon;
        }
    }
    return inside ? Side::Inside : (outside ? Side::Outside : Side::Crossing);
}

// Expects a plane that sideOf calls Crossing. A face lying in the plane would be kept whole and
// then covered a second time by the cap.
bool ConvexPiece::clip(const CutPlane &plane, double epsilon)
{
    std::vector<Face> kept;
    std::vector<vmk::CVec3> onPlane;
    for (const Face &face : m_faces) {
        Face cut;
        const size_t n = face.points.size();
        for (size_t i = 0; i < n; ++i) {
            const vmk::CVec3 &p = face.points[i];
            const vmk::CVec3 &q = face.points[(i + 1) % n];
            // Snapping gives a corner close to the plane the distance 0, so it is used itself and
            // no crossing is computed right beside it.
            const double dp = snapped(distance(plane, p), epsilon);
            const double dq = snapped(distance(plane, q), epsilon);
            if (dp <= 0)
                appendDistinct(cut.points, p, epsilon);
            if (dp == 0)
                onPlane.push_back(p);
            if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
                // The fraction along the edge where the distance is zero: dp = -1 and dq = 3 give
                // -1 / -4 = 0.25. The signs differ strictly here, so the divisor is never zero.
                const vmk::CVec3 x = p + (q - p) * (dp / (dp - dq));
                appendDistinct(cut.points, x, epsilon);
                onPlane.push_back(x);
            }
        }
        if (cut.points.size() >= 3 && (cut.points.front() - cut.points.back()).Length() <= epsilon)
            cut.points.pop_back();
        if (cut.points.size() >= 3)
            kept.push_back(std::move(cut));
    }
    // The plane's normal points away from the part kept, so a ring anticlockwise about it faces
    // outward like the other faces.
    Face cap{sectionRing(onPlane, plane.normal, epsilon)};
    if (cap.points.size() >= 3)
        kept.push_back(std::move(cap));
    m_faces.swap(kept);
    // A closed solid has at least four faces. The faces are replaced even when this is false, so
    // the caller has to drop the piece.
    return m_faces.size() >= 4;
}

void ConvexPiece::addTo(vmk::CPolyhedronBody &body) const
{
    for (const Face &face : m_faces) {
        std::vector<int> loop;
        for (const vmk::CVec3 &p : face.points)
            loop.push_back(body.AddVertex(p));
        body.AddFace(loop);
    }
}

// A bar from x = 0 to 10 less a cutter from 4 to 6 that is larger across it: the face at 4 splits
// off 0 to 4, the face at 6 splits off 6 to 10, and the remaining 4 to 6 is inside all faces and
// is dropped.
void subtractConvex(std::vector<ConvexPiece> &pieces, const std::vector<CutPlane> &planes,
                    double epsilon)
{
    std::vector<ConvexPiece> result;
    for (ConvexPiece &remaining : pieces) {
        bool left = true;
        for (size_t j = 0; j < planes.size() && left; ++j) {
            const ConvexPiece::Side side = remaining.sideOf(planes[j], epsilon);
            if (side == ConvexPiece::Side::Inside)
                continue;
            // Wholly beyond one face means clear of the cutter. Parts split off by earlier faces
            // stay separate; together they still make up the same volume.
            if (side == ConvexPiece::Side::Outside) {
                result.push_back(std::move(remaining));
                left = false;
                break;
            }
            // The part beyond this face of the cutter stays; the rest goes on to the next.
            ConvexPiece beyond = remaining;
            if (beyond.clip(CutPlane{-planes[j].normal, -planes[j].offset}, epsilon))
                result.push_back(std::move(beyond));
            left = remaining.clip(planes[j], epsilon);
        }
    }
    pieces.swap(result);
}

vmk::CPolyhedronBody *bodyOfPieces(const std::vector<ConvexPiece> &pieces, double epsilon)
{
    if (pieces.empty())
        return nullptr;
    auto *body = new vmk::CPolyhedronBody;
    // The tree has to exist before the first vertex is added, as it is what lets pieces share
    // vertices within epsilon.
    body->BuildVertexKDTree(epsilon);
    for (const ConvexPiece &piece : pieces)
        piece.addTo(*body);
    body->FreeVertexKDTree();
    body->CalFacesPlaneCoef();
    return body;
}

} // namespace Stepweave
