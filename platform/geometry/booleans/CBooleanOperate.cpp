/*
 * Carries out union, difference and intersection of two bodies, and finds where curves, lines and
 * planes meet a body. The three operations share one path: check the operands, choose a tolerance,
 * answer bodies with separate boxes directly, and otherwise cut, retrying with coarser tolerances
 * if none was set. Each attempt prefers a shortcut for a convex second operand and falls back on
 * two partition trees. A null body means failure, while a body without faces means that no
 * material is left.
 */
#include "CBooleanOperate.h"

#include <bodies/CPolyhedronBody.h>
#include <booleans/BooleanMesh.h>
#include <booleans/BspTree.h>
#include <booleans/ConvexCut.h>
#include <booleans/WholeFaceCut.h>
#include <curves/CCurve3d.h>
#include <curves/CLine3d.h>
#include <recognition/PolyhedronView.h>

#include <algorithm>

namespace vmk {
namespace {

// Without a set epsilon, points this close (relative to the operands' size) count as one.
constexpr double kRelativeEpsilon = 1e-9;
// A section this many tolerances clear of a face's outline leaves the outline alone.
constexpr double kWholeFaceMargin = 64;

// Marks the polygons that lie wholly outside the other operand's box.
void markFar(std::vector<BspPolygon>::iterator begin, std::vector<BspPolygon>::iterator end,
             const CBox3 &other, double epsilon)
{
    // The test uses boxes alone: a polygon left unmarked may still lie outside the other solid,
    // and clipping then settles it.
    for (auto it = begin; it != end; ++it)
        it->far = !BoxOf(*it).Intersects(other, epsilon);
}

// Keeps b's surface outside a, dropping what lies on a's faces the same way up, and joins it
// to a's tree: the common tail of union and difference.
void joinOutside(BspTree &a, BspTree &b)
{
    // The first clip removes b's parts inside a and its flush faces that look the opposite way.
    // Inverted, b's remaining flush faces look the opposite way in turn, so the second clip
    // removes them too. Where two cubes share part of their top plane, the common area thus stays
    // once, from a.
    b.ClipTo(a);
    b.Invert();
    b.ClipTo(a);
    b.Invert();
    a.Build(b.AllPolygons());
}

// The classic sequences of clips on two partition trees; a and b hold the operands.
std::vector<BspPolygon> combine(CBooleanOperate::Operation operation, BspTree &a, BspTree &b)
{
    switch (operation) {
    case CBooleanOperate::Operation::Unite:
        a.ClipTo(b);
        joinOutside(a, b);
        return a.AllPolygons();
    case CBooleanOperate::Operation::Subtract:
        // a minus b is the complement of (complement of a) united with b. So a is turned inside
        // out, the steps of the union follow, and the result is turned back.
        a.Invert();
        a.ClipTo(b);
        joinOutside(a, b);
        a.Invert();
        return a.AllPolygons();
    case CBooleanOperate::Operation::Intersect:
        // The intersection is the complement of the union of both complements. Clipping b by the
        // inverted a removes what lies outside a, and clipping a by the inverted b does the same
        // the other way round. The last clip of b removes flush duplicates before the surfaces are
        // joined.
        a.Invert();
        b.ClipTo(a);
        b.Invert();
        a.ClipTo(b);
        b.ClipTo(a);
        a.Build(b.AllPolygons());
        a.Invert();
        return a.AllPolygons();
    }
    return {};
}

// The first operand's polygons, marked far or whole: a face that the convex second operand
// (planesB non-empty) pierces clear of its outline is answered at once into wholeRings.
std::vector<BspPolygon> polygonsOfFirst(const CPolyhedronBody &a, const CPolyhedronBody &b,
                                        const std::vector<BspPolygon> &polygonsB,
                                        const std::vector<BspPolygon> &planesB, bool intersect,
                                        double epsilon, std::vector<BspPolygon> &wholeRings)
{
    std::vector<BspPolygon> polygonsA;
    for (int f = 0; f < a.FaceCount(); ++f) {
        const std::size_t first = polygonsA.size();
        AddPolygonsOf(a, *a.GetFace(f), polygonsA);
        // Taken after the triangles are appended, because growing the vector may invalidate
        // earlier iterators.
        const auto begin = polygonsA.begin() + std::ptrdiff_t(first);
        markFar(begin, polygonsA.end(), b.Box(), epsilon);
        const bool near = std::any_of(begin, polygonsA.end(),
                                      [](const BspPolygon &polygon) { return !polygon.far; });
        // A face whose triangles are all far is not worth testing. For the others the margin
        // scales with the tolerance: an epsilon of 1e-6 asks for 6.4e-5 of clearance from the
        // outline.
        if (near && !planesB.empty() &&
            CutFaceByConvex(a, *a.GetFace(f), polygonsB, planesB, intersect,
                            kWholeFaceMargin * epsilon, wholeRings))
            for (auto it = begin; it != polygonsA.end(); ++it)
                it->whole = true;
    }
    return polygonsA;
}

// One attempt at the operation with the given tolerance; null when the result does not close.
CPolyhedronBody *cut(CBooleanOperate::Operation operation, const CPolyhedronBody &a,
                     const CPolyhedronBody &b, double epsilon)
{
    std::vector<BspPolygon> polygonsB = PolygonsOf(b);
    markFar(polygonsB.begin(), polygonsB.end(), a.Box(), epsilon);
    const bool intersect = operation == CBooleanOperate::Operation::Intersect;
    std::vector<BspPolygon> planesB;
    // An empty planesB switches off both the whole-face answers and the convex cut, so a union
    // goes straight to the trees.
    if (operation != CBooleanOperate::Operation::Unite)
        planesB = ConvexFacePlanes(b, polygonsB, epsilon);
    std::vector<BspPolygon> wholeRings;
    std::vector<BspPolygon> polygonsA =
        polygonsOfFirst(a, b, polygonsB, planesB, intersect, epsilon, wholeRings);
    if (!planesB.empty()) {
        std::vector<BspPolygon> result =
            CutByConvex(polygonsA, polygonsB, planesB, intersect, epsilon);
        result.insert(result.end(), wholeRings.begin(), wholeRings.end());
        // If this surface does not close, the trees start afresh. Marking a face whole left its
        // triangles in polygonsA, so they still have the complete surface, and wholeRings is not
        // used there.
        if (CPolyhedronBody *body = BodyOfPolygons(result, epsilon))
            return body;
    }
    try {
        // The polygons are moved into the trees, so nothing after this point may use the two
        // lists. Too deep a tree or exhausted memory counts as a failed attempt, which lets the
        // caller try a coarser tolerance.
        BspTree treeA(std::move(polygonsA), epsilon);
        BspTree treeB(std::move(polygonsB), epsilon);
        return BodyOfPolygons(combine(operation, treeA, treeB), epsilon);
    } catch (const BspTooDeep &) {
        return nullptr;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

CPolyhedronBody *emptyBody()
{
    return new CPolyhedronBody;
}

// Both operands side by side, for a union of bodies that do not meet.
CPolyhedronBody *bothOf(const CPolyhedronBody &first, const CPolyhedronBody &second)
{
    CPolyhedronBody *body = first.Clone();
    // The second body's vertices follow the first's, so its edges shift by the first's count: with
    // 8 vertices in the first, edge 0 to 1 becomes 8 to 9.
    const int offset = body->VertexCount();
    for (const CVec3 &vertex : second.Vertices())
        body->AddVertex(vertex);
    for (int f = 0; f < second.FaceCount(); ++f) {
        const CPolyhedralFace *face = second.GetFace(f);
        CPolyhedralFace *copy = body->GetFace(body->AddFace());
        for (int l = 0; l < face->LoopCount(); ++l) {
            CPolyhedralLoop *loop = copy->GetLoop(copy->AddLoop());
            for (int e = 0; e < face->GetLoop(l)->EdgeCount(); ++e) {
                const CPolyhedralEdge *edge = face->GetLoop(l)->GetEdge(e);
                loop->AddEdge(CPolyhedralEdge(edge->From() + offset, edge->To() + offset));
            }
        }
    }
    body->CalFacesPlaneCoef();
    return body;
}

} // namespace

// The unnamed integer has no effect on the result, here and in the other operations that take one.
CPolyhedronBody *CBooleanOperate::Intersect(const CBody *first, const CBody *second, int) const
{
    return run(Operation::Intersect, first, second);
}

CPolyhedronBody *CBooleanOperate::Subtract(const CBody *first, const CBody *second, int) const
{
    return run(Operation::Subtract, first, second);
}

CPolyhedronBody *CBooleanOperate::Unite(const CBody *first, const CBody *second, int) const
{
    return run(Operation::Unite, first, second);
}

double CBooleanOperate::epsilonFor(const CBox3 &box) const
{
    if (m_distEpsilon > 0)
        return m_distEpsilon;
    // The diagonal is held to at least 1, so small or empty boxes still get 1e-9; a diagonal of
    // 500 gives 5e-7.
    return kRelativeEpsilon * std::max(1.0, box.IsEmpty() ? 0.0 : (box.max - box.min).Length());
}

CPolyhedronBody *CBooleanOperate::ShellIntersectBody(const CBody *shell, const CBody *body,
                                                     int) const
{
    const PolyhedronView surface(shell), solid(body);
    if (!surface.get() || !solid.get() || !surface.get()->HasFiniteVertices() ||
        !solid.get()->HasFiniteVertices())
        return nullptr;
    CBox3 both = surface.get()->Box();
    both.Extend(solid.get()->Box());
    const double epsilon = epsilonFor(both);
    try {
        // The solid's tree turned inside out removes what lies outside the solid.
        BspTree tree(PolygonsOf(*solid.get()), epsilon);
        tree.Invert();
        // The result is a piece of a surface and usually open, so closure is not demanded. No
        // polygon was marked far, so the whole shell passes through the tree.
        return BodyOfPolygons(tree.Clip(PolygonsOf(*surface.get())), epsilon, false);
    } catch (const BspTooDeep &) {
        return nullptr;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

int CBooleanOperate::Intersect(const CCurve3d *curve, const CBody *body,
                               std::vector<CCurveBodyIntersection> &hits) const
{
    const PolyhedronView polyhedron(body, PolyhedronView::CollapsedFaces::Skip);
    // Zero stands for unusable input as well as for a curve that misses the body.
    if (!curve || !polyhedron.get() || !polyhedron.get()->HasFiniteVertices())
        return 0;
    CBox3 box = polyhedron.get()->Box();
    box.Extend(curve->Box());
    const std::vector<CCurveBodyIntersection> found =
        CurveBodyHits(*curve, *polyhedron.get(), epsilonFor(box));
    // Hits are appended to what the caller already holds, and the returned count covers this
    // call's hits alone.
    hits.insert(hits.end(), found.begin(), found.end());
    return static_cast<int>(found.size());
}

int CBooleanOperate::Intersect(const CLine3d *line, const CBody *body,
                               std::vector<CLineBodyHit> &hits) const
{
    const PolyhedronView polyhedron(body, PolyhedronView::CollapsedFaces::Skip);
    if (!line || !polyhedron.get() || !polyhedron.get()->HasFiniteVertices())
        return 0;
    CBox3 box = polyhedron.get()->Box();
    box.Extend(line->Box());
    // The direction is the full span of the line, not a unit vector, so parameters 0 to 1 cover
    // exactly the segment. On a line from x = 0 to x = 8, a hit at x = 2 has parameter 0.25.
    const std::vector<CLineBodyHit> found =
        LineBodyHits(line->StartPoint(), line->EndPoint() - line->StartPoint(), 0.0, 1.0,
                     *polyhedron.get(), epsilonFor(box));
    hits.insert(hits.end(), found.begin(), found.end());
    return static_cast<int>(found.size());
}

bool CBooleanOperate::SplitBody(const CBody *body, const CPlane &plane,
                                std::vector<CCoedgeList *> &loops) const
{
    const PolyhedronView polyhedron(body);
    if (!polyhedron.get() || !polyhedron.get()->HasFiniteVertices())
        return false;
    // The body need not be watertight here; cut edges that do not close are reported by the false
    // that PlaneSection returns.
    return PlaneSection(*polyhedron.get(), plane, epsilonFor(polyhedron.get()->Box()), loops);
}

CPolyhedronBody *CBooleanOperate::run(Operation operation, const CBody *first,
                                      const CBody *second) const
{
    const PolyhedronView a(first), b(second);
    if (!a.get() || !b.get())
        return nullptr;
    if (!a.get()->HasFiniteVertices() || !b.get()->HasFiniteVertices())
        return nullptr;
    // Closure of the operands is tested only when checking is on; finite vertices are required
    // either way.
    if (m_checked && (!a.get()->IsWatertight() || !b.get()->IsWatertight()))
        return nullptr;
    const CBox3 boxA = a.get()->Box(), boxB = b.get()->Box();
    CBox3 both = boxA;
    both.Extend(boxB);
    const double epsilon = m_distEpsilon > 0
                               ? m_distEpsilon
                               : kRelativeEpsilon * std::max(1.0, (both.max - both.min).Length());
    // Boxes further apart than epsilon leave nothing to cut: the intersection is empty, the
    // difference is a copy of the first body, and the union is both bodies in one.
    if (!boxA.Intersects(boxB, epsilon)) {
        switch (operation) {
        case Operation::Intersect:
            return emptyBody();
        case Operation::Subtract:
            return a.get()->Clone();
        case Operation::Unite:
            return bothOf(*a.get(), *b.get());
        }
    }
    // Faces nearly but not quite flush can leave slivers too thin to close up; a coarser
    // tolerance then treats them as flush.
    for (double coarsen : {1.0, 1e2, 1e4}) {
        // Without a set epsilon, operands with a common diagonal of 100 are tried at 1e-7, 1e-5
        // and 1e-3, and the first closed result wins. A set epsilon gets a single attempt, so the
        // caller's tolerance is not exceeded.
        if (CPolyhedronBody *result = cut(operation, *a.get(), *b.get(), epsilon * coarsen))
            return result;
        if (m_distEpsilon > 0)
            break;
    }
    return nullptr;
}

} // namespace vmk
