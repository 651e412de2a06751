/*
 * Cuts convex solids, held as plain face loops, with planes, and builds the difference between
 * such solids and a convex cutter. A plane keeps the side where normal · p + offset is at most
 * zero, so the cutter's planes must have normals pointing out of it. Pieces are read from a body,
 * each is taken past the cutter's planes in turn by subtractConvex, and the parts left over are
 * written together into one new body. The same epsilon should serve the whole run, since it
 * decides when points touch a plane or coincide.
 */
#include "ConvexPiece.h"

#include <CPolyhedronBody.h>

#include <algorithm>

namespace Stepweave {

namespace {

// Signed, and positive on the normal's side. It is a true length, comparable with epsilon, only
// for a unit normal. With normal (0, 0, 1) and offset -5, a point at z = 8 gives 3 and one at z =
// 2 gives -3.
double distance(const CutPlane &plane, const vmk::CVec3 &p)
{
    return plane.normal.Dot(p) + plane.offset;
}

// Distances within epsilon count as on the plane.
double snapped(double d, double epsilon)
{
    // An exact zero lets clip compare with 0 and sort each point into below, on or above without
    // testing epsilon again.
    return std::fabs(d) <= epsilon ? 0.0 : d;
}

// Compares with the last point only, so a loop whose end meets its start has to be closed by the
// caller.
void appendDistinct(std::vector<vmk::CVec3> &points, const vmk::CVec3 &p, double epsilon)
{
    if (points.empty() || (points.back() - p).Length() > epsilon)
        points.push_back(p);
}

// The points' convex hull in the plane, anticlockwise seen from the normal's side.
std::vector<vmk::CVec3> hullInPlane(const std::vector<vmk::CVec3> &points, const vmk::CVec3 &normal,
                                    double epsilon)
{
    // The helper axis must not be nearly parallel to the normal, or the cross product would be
    // close to zero. u, v and the normal form a right-handed system, so anticlockwise in (u, v) is
    // anticlockwise seen from the normal's side.
    const vmk::CVec3 u = (std::fabs(normal.x) < 0.9 ? vmk::CVec3(1, 0, 0) : vmk::CVec3(0, 1, 0))
                             .Cross(normal)
                             .Normalized();
    const vmk::CVec3 v = normal.Cross(u);
    std::vector<std::pair<vmk::CVec2, size_t>> flat;
    for (size_t i = 0; i < points.size(); ++i)
        flat.push_back({{points[i].Dot(u), points[i].Dot(v)}, i});
    std::sort(flat.begin(), flat.end(), [](const auto &a, const auto &b) {
        return a.first.x < b.first.x || (a.first.x == b.first.x && a.first.y < b.first.y);
    });
    auto cross = [](const vmk::CVec2 &o, const vmk::CVec2 &a, const vmk::CVec2 &b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Monotone chain; turns within epsilon of straight are dropped.
    std::vector<std::pair<vmk::CVec2, size_t>> hull(2 * flat.size());
    size_t k = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = k;
        for (size_t n = 0; n < flat.size(); ++n) {
            const auto &p = pass == 0 ? flat[n] : flat[flat.size() - 1 - n];
            // The cross product is the edge length times the distance of p from the edge's line,
            // so scaling epsilon by that length makes this a test of distance. Repeated points
            // give 0 and are dropped too.
            while (k >= start + 2 && cross(hull[k - 2].first, hull[k - 1].first, p.first) <=
                                         epsilon * (hull[k - 1].first - hull[k - 2].first).Length())
                --k;
            hull[k++] = p;
        }
        // The last point of a pass is the first of the next, and the second pass ends on the very
        // first point, so it is taken off.
        --k;
    }
    std::vector<vmk::CVec3> ring;
    // The original points are returned, not ones rebuilt from u and v, so the cap's corners match
    // those of the cut faces exactly.
    for (size_t i = 0; i < k; ++i)
        ring.push_back(points[hull[i].second]);
    return ring;
}

} // namespace

ConvexPiece ConvexPiece::fromBody(const vmk::CPolyhedronBody &body)
{
    ConvexPiece piece;
    for (int f = 0; f < body.FaceCount(); ++f) {
        Face face;
        // Only the first loop is read, so the faces must have no holes.
        const vmk::CPolyhedralLoop *loop = body.GetFace(f)->GetLoop(0);
        for (int e = 0; e < loop->EdgeCount(); ++e)
            face.points.push_back(body.GetVertex(loop->GetEdge(e)->From()));
        piece.m_faces.push_back(std::move(face));
    }
    return piece;
}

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
    // Touching within epsilon does not count as crossing. A piece lying wholly within epsilon of
    // the plane meets both conditions and is reported as Inside.
    return inside ? Side::Inside : (outside ? Side::Outside : Side::Crossing);
}

// Trims every face to the kept side, then closes the opening with a cap. The faces are replaced
// even when the result is false, so the piece must not be used as a solid after that.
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
            const double dp = snapped(distance(plane, p), epsilon);
            const double dq = snapped(distance(plane, q), epsilon);
            if (dp <= 0)
                appendDistinct(cut.points, p, epsilon);
            if (dp == 0)
                onPlane.push_back(p);
            if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
                // With dp = 3 and dq = -1 the factor is 3 / 4, so the new point lies three
                // quarters of the way from p to q.
                const vmk::CVec3 x = p + (q - p) * (dp / (dp - dq));
                appendDistinct(cut.points, x, epsilon);
                onPlane.push_back(x);
            }
        }
        // The loop may have come back to its first point, which appendDistinct does not notice.
        if (cut.points.size() >= 3 && (cut.points.front() - cut.points.back()).Length() <= epsilon)
            cut.points.pop_back();
        if (cut.points.size() >= 3)
            kept.push_back(std::move(cut));
    }
    // The kept part lies behind the plane, so the plane's normal points out of it and gives the
    // cap its winding. Neighbouring faces supply the same points twice; the hull drops the
    // repeats.
    Face cap{hullInPlane(onPlane, plane.normal, epsilon)};
    if (cap.points.size() >= 3)
        kept.push_back(std::move(cap));
    m_faces.swap(kept);
    // A closed solid needs at least four faces, as a tetrahedron has.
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

// Take a piece from x = 0 to 10 and cutter planes at x = 6 and x = 4 facing outwards. The first
// plane sets aside 6 to 10, the second 0 to 4, and the remaining 4 to 6 lies in the cutter and is
// dropped.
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
            if (side == ConvexPiece::Side::Outside) {
                // Lying beyond a single plane is enough to miss the convex cutter, so the rest is
                // kept whole and no further plane is tried.
                result.push_back(std::move(remaining));
                left = false;
                break;
            }
            // The part beyond this face of the cutter stays; the rest goes on to the next.
            ConvexPiece beyond = remaining;
            // Negating both normal and offset turns the same plane round, so this clip keeps the
            // far side.
            if (beyond.clip(CutPlane{-planes[j].normal, -planes[j].offset}, epsilon))
                result.push_back(std::move(beyond));
            left = remaining.clip(planes[j], epsilon);
        }
    }
    pieces.swap(result);
}

// Returns null when nothing is left; otherwise the caller takes over the new body.
vmk::CPolyhedronBody *bodyOfPieces(const std::vector<ConvexPiece> &pieces, double epsilon)
{
    if (pieces.empty())
        return nullptr;
    auto *body = new vmk::CPolyhedronBody;
    // The vertex tree has to exist before the first piece adds its vertices and is freed only
    // after the last.
    body->BuildVertexKDTree(epsilon);
    for (const ConvexPiece &piece : pieces)
        piece.addTo(*body);
    body->FreeVertexKDTree();
    body->CalFacesPlaneCoef();
    return body;
}

} // namespace Stepweave
