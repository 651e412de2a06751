/*
 * Subtracts one polyhedron from another: overlapping face pairs leave cut edges on both faces,
 * each cut face is retraced into smaller loops, the resulting faces are classed as outside or
 * inside the other operand, and the wanted ones are copied into the result. For one pair the data
 * goes through m_events: collectPlaneEvents fills it along the current line, sortAndMergeEvents
 * orders it, sweepEvents finds the stretches inside both faces, and addSegmentToFace turns those
 * into edges. m_linePoint and m_lineDirection have to be set first, because event parameters are
 * measured along them. Splitting replaces edges that events, seeds and lists still point to, so a
 * deleted edge is first taken out of them by forgetEdge. Failures met while tracing are gathered
 * in m_failed and end in a null result.
 */
#include "BooleanContext.h"

#include "../interp/VectorMath.h"
#include "KernelTolerance.h"
#include "PlanarPredicates.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Stepweave {

namespace {

enum Side { kBelow = -1, kOn = 0, kAbove = 1 };

Side sideOf(const KernelPlane &plane, const Vector3 &p)
{
    // Both comparisons are strict, so a distance of exactly kKernelTolerance counts as on the
    // plane, and so does a NaN distance.
    const double d = plane.distance(p);
    return d > kKernelTolerance ? kAbove : (d < -kKernelTolerance ? kBelow : kOn);
}

// A cut edge has no loop until traceLoop puts it in one, so null is a normal answer here. Callers
// that compare the answer with a face then find no match.
PolyhedronFace *faceOf(const PolyhedronEdge *edge)
{
    return edge && edge->loop ? edge->loop->face : nullptr;
}

// A loop pointer alone is not taken as proof: the edge must also stand in that loop's list,
// because the splitting code replaces it at its position there. The search is linear in the size
// of the loop.
bool inLoop(const PolyhedronEdge *x)
{
    if (!x->loop)
        return false;
    const auto &edges = x->loop->edges;
    return std::find(edges.begin(), edges.end(), x) != edges.end();
}

// Appends the edges from a to b, in a's list order.
void addEdgesBetween(const PolyhedronVertex *a, const PolyhedronVertex *b,
                     std::vector<PolyhedronEdge *> &found)
{
    for (PolyhedronEdge *edge : a->edges) {
        if (edge->end == b)
            found.push_back(edge);
    }
}

// A copy with every face turned over, for an operand whose faces point inwards.
std::unique_ptr<Polyhedron> turnedOver(const Polyhedron &p)
{
    auto copy = std::make_unique<Polyhedron>();
    copy->reserve(p.vertexCount(), p.faces().size());
    Polyhedron::VertexMap copied(p, true);
    for (const auto &face : p.faces())
        copy->addFaceCopy(*face, true, &copied);
    // cutAndAssemble compares the operands' boxes before anything else, so the copy needs its box
    // before it is handed on.
    copy->computeBox();
    return copy;
}

} // namespace

// The cuts recorded for one face, held until splitFace traces them. Entries sit in the pool
// m_cutFaces, and face.cutNumber is the index of a face's entry. A segment is normally present as
// two edges, one for each direction.
struct BooleanContext::FaceCuts
{
    struct Cut
    {
        // Kept apart from the edge because splitFace groups the cuts by start vertex, and by then
        // the edge may be gone and its own start unreadable.
        const PolyhedronVertex *start;
        PolyhedronEdge *edge; // null once removed: the start keeps its place among the groups
    };
    PolyhedronFace *face = nullptr;
    std::vector<Cut> cuts;

    void add(PolyhedronEdge *edge) { cuts.push_back({edge->start, edge}); }
    void remove(const PolyhedronEdge *edge)
    {
        for (Cut &cut : cuts) {
            if (cut.edge == edge)
                cut.edge = nullptr;
        }
    }
};

// Constructor and destructor are defined here because m_cutFaces holds FaceCuts, which is a
// complete type only from this point on.
BooleanContext::BooleanContext() = default;

BooleanContext::~BooleanContext()
{
    reset();
}

void BooleanContext::reset()
{
    // Only loose edges are deleted. Once traceLoop has put a cut edge into a loop, the loop owns
    // it and may already have freed it, so the pointer of such an entry must not be followed.
    for (const CutEdge &cut : m_cutEdges) {
        if (cut.edge && cut.loose) {
            cut.edge->detach();
            delete cut.edge;
        }
    }
    m_cutEdges.clear();
    // Only the count of entries in use drops to zero. The entries of m_cutFaces stay for reuse,
    // and recordCutSegment clears one when it hands it out again.
    m_cutFaceCount = 0;
    m_seeds.clear();
    m_subdivisions.clear();
    m_events.clear();
    m_onLineEdgesFirst.clear();
    m_onLineEdgesSecond.clear();
}

// Returns a new polyhedron, or null when the tracing failed or the result breaks one of the checks
// at the end. The operands themselves are not changed.
std::unique_ptr<Polyhedron> BooleanContext::subtract(const Polyhedron &a, const Polyhedron &b)
{
    // The cut works on copies, turned over where an operand's faces point inwards; a copy has
    // the operand's structure, so everything below is judged on it.
    const double volumeA = a.signedVolume();
    const double volumeB = b.signedVolume();
    std::unique_ptr<Polyhedron> first = volumeA < 0.0 ? turnedOver(a) : a.clone();
    std::unique_ptr<Polyhedron> second = volumeB < 0.0 ? turnedOver(b) : b.clone();
    const bool bothClosed = first->isClosed() && second->isClosed();

    // A failure or the random draws of an earlier call must not carry over into this one.
    m_failed = false;
    m_random = KernelRandom();
    std::unique_ptr<Polyhedron> result = cutAndAssemble(std::move(first), std::move(second));
    reset();
    // Tested before anything reads the result, because cutAndAssemble returns null when m_failed
    // is set.
    if (m_failed)
        return nullptr;

    // A result must be closed when both operands were, and hold no more than the first
    // operand and no less than the first without the whole second.
    if (bothClosed && !result->isClosed())
        return nullptr;
    const double volume = result->signedVolume();
    // The slack has a part that grows with the first volume and a fixed part. With volumes 10 and
    // 3 it is 1e-8 + 1e-6, so a result volume from 7 to 10 passes, give or take 1.01e-6. Absolute
    // values are used because the volumes were measured before any operand was turned over.
    const double slack = 1e-9 * std::max(1.0, std::fabs(volumeA)) + 1e-6;
    if (volume > std::fabs(volumeA) + slack ||
        volume < std::fabs(volumeA) - std::fabs(volumeB) - slack)
        return nullptr;
    return result;
}

// Takes the copies over because it changes them. The phases depend on each other: all pairs are
// intersected before any face is split, since a face may gather cuts from many partners, and
// classes are given only to the faces that splitting leaves.
std::unique_ptr<Polyhedron> BooleanContext::cutAndAssemble(std::unique_ptr<Polyhedron> ca,
                                                           std::unique_ptr<Polyhedron> cb)
{
    // Numbering starts at 1 because 0 means that a face is in no group, and the sign is needed to
    // tell the direction a face looks in.
    m_nextCoplanarGroup = 1;
    // With the boxes apart the second operand cannot remove anything, so the first one is the
    // result as it stands.
    if (!boxesOverlap(ca->box(), cb->box(), kKernelTolerance))
        return ca;

    // Faces are only appended while pairs are intersected, so the counts taken here stay valid.
    const size_t facesA = ca->faces().size();
    const size_t facesB = cb->faces().size();
    for (size_t i = 0; i < facesA; ++i) {
        PolyhedronFace &fa = *ca->faces()[i];
        // One test against the whole second operand spares the inner loop for faces that lie far
        // from it.
        if (!boxesOverlap(fa.box, cb->box(), kKernelTolerance))
            continue;
        for (size_t j = 0; j < facesB; ++j) {
            PolyhedronFace &fb = *cb->faces()[j];
            if (boxesOverlap(fb.box, fa.box, kKernelTolerance))
                intersectFacePair(fa, fb);
        }
    }
    // Splitting can add faces to a polyhedron but no entries to m_cutFaces, so the count holds
    // during the loop. A failure does not stop it: the other faces are still traced, which gives
    // their cut edges an owner.
    for (size_t i = 0; i < m_cutFaceCount; ++i)
        splitFace(*m_cutFaces[i].face, m_cutFaces[i]);
    if (m_failed)
        return nullptr;

    classifyFaces(*ca, *cb);

    auto result = std::make_unique<Polyhedron>();
    result->reserve(ca->vertexCount() + cb->vertexCount(), ca->faces().size() + cb->faces().size());
    // The first operand's faces go in first: its copies meet nothing earlier.
    Polyhedron::VertexMap fromA(*ca, true), fromB(*cb, false);
    // Class 0 is outside the other operand and class 1 is inside it. What stays is the first
    // operand's surface outside the second, plus the second's surface inside the first, turned
    // over because it now bounds a hollow. A face still at -1 goes into neither part.
    for (const auto &face : ca->faces()) {
        if (face->classification == 0)
            result->addFaceCopy(*face, false, &fromA);
    }
    for (const auto &face : cb->faces()) {
        if (face->classification == 1)
            result->addFaceCopy(*face, true, &fromB);
    }
    result->computeBox();
    return result;
}

// ---- face pairs ----------------------------------------------------------------------------

namespace {

// Whether the face's first loop has corners on both sides of the plane, or touches it while
// the rest lies on one side. allOn tells that every corner lies on the plane.
bool faceMeetsPlane(const PolyhedronFace &face, const KernelPlane &plane, bool &allOn)
{
    bool above = false, below = false, on = false;
    for (const PolyhedronEdge *edge : face.loops.front()->edges) {
        switch (sideOf(plane, edge->start->point)) {
        case kAbove:
            above = true;
            break;
        case kBelow:
            below = true;
            break;
        case kOn:
            on = true;
            break;
        }
        // Corners on both sides settle the answer, so the rest of the loop need not be looked at.
        if (above && below)
            return true;
    }
    if (above || below)
        return on;
    // The flag is set here but not cleared anywhere in the function, so the caller has to start it
    // at false.
    allOn = true;
    return false;
}

// Sorts a few elements keeping equal ones in their order, without the buffer std::stable_sort
// asks for; up to kFewEvents events are sorted this way.
constexpr size_t kFewEvents = 16;
template<typename Iterator, typename Less>
void stableInsertionSort(Iterator first, Iterator last, Less less)
{
    if (first == last)
        return;
    for (Iterator i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        Iterator j = i;
        // The test is strict, so a value stops behind an equal one and does not pass it. That is
        // what keeps the sort stable.
        for (; j != first && less(value, *std::prev(j)); --j)
            *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

// Whether the events' parameters never decrease (and none is NaN).
bool parametersInOrder(const std::vector<IntersectionEvent> &events)
{
    // eventParametersWithin may use binary search only if this holds. NaN gets its own test
    // because it compares false with everything and would slip through the order test.
    for (size_t i = 0; i < events.size(); ++i) {
        if (std::isnan(events[i].t) || (i > 0 && events[i].t < events[i - 1].t))
            return false;
    }
    return true;
}

// The line where two planes meet; false when they are parallel within tolerance.
bool intersectPlanes(const KernelPlane &p, const KernelPlane &q, double tolerance,
                     Vector3 &direction, Vector3 &point)
{
    direction = cross(p.normal, q.normal);
    // For unit normals this length is the sine of the angle between the planes, so it nears zero
    // as they become parallel.
    if (length(direction) <= tolerance)
        return false;
    const double ax = std::fabs(direction[0]), ay = std::fabs(direction[1]),
                 az = std::fabs(direction[2]);
    // The determinant below equals the component of the direction on the chosen axis. Taking the
    // largest one keeps the division well away from zero.
    int axis = ay > ax ? 1 : 0;
    if (az > std::max(ax, ay))
        axis = 2;
    // Zero on that axis; solve the two plane equations for the other two coordinates.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const double a1 = p.normal[u], b1 = p.normal[v], c1 = -p.d;
    const double a2 = q.normal[u], b2 = q.normal[v], c2 = -q.d;
    const double det = a1 * b2 - a2 * b1;
    // Example with p as z = 0 and q as x = 1: the normals (0,0,1) and (1,0,0) give direction
    // (0,1,0), so axis is 1, u is 2 and v is 0. The determinant is 1 and the point comes out as
    // (1,0,0), which lies on both planes.
    point = {0.0, 0.0, 0.0};
    point[u] = (c1 * b2 - c2 * b1) / det;
    point[v] = (a1 * c2 - a2 * c1) / det;
    // With a unit direction, line parameters are distances and can be compared with
    // kKernelTolerance.
    normalizeIfLonger(direction, 1e-12);
    return true;
}

} // namespace

// Faces that reach each other's planes are cut along the line the planes share. If all corners of
// fa's first loop lie on fb's plane, the pair is handled as coplanar. Other pairs leave no cut.
void BooleanContext::intersectFacePair(PolyhedronFace &fa, PolyhedronFace &fb)
{
    // faceMeetsPlane reads the first loop without checking that there is one.
    if (fa.loops.empty() || fb.loops.empty())
        return;
    bool allOn = false;
    if (faceMeetsPlane(fa, fb.plane, allOn)) {
        if (faceMeetsPlane(fb, fa.plane, allOn)) {
            // recordCutSegment reads this mode later, to decide whether a cut may tell inside from
            // outside.
            m_coplanarMode = false;
            intersectCrossingFaces(fa, fb);
        }
    } else if (allOn) {
        m_coplanarMode = true;
        intersectCoplanarFaces(fa, fb);
    }
}

void BooleanContext::intersectCrossingFaces(PolyhedronFace &fa, PolyhedronFace &fb)
{
    if (!intersectPlanes(fa.plane, fb.plane, kKernelParallel, m_lineDirection, m_linePoint))
        return; // parallel planes that still straddle each other: no line to cut along
    // Both calls append to the one list m_events, where faceOf later tells the two faces' events
    // apart. The edges lying on the line go into separate lists.
    collectPlaneEvents(fa, fb.plane, m_onLineEdgesFirst);
    collectPlaneEvents(fb, fa.plane, m_onLineEdgesSecond);
    sortAndMergeEvents(fa);
    sweepEvents(fa, fb, false, KernelPlane{});
    // Has to come after the sweep and before the clearing: it reads m_events to learn where the
    // other face meets the line.
    splitOnLineEdges();
    // Collecting only appends, so anything left here would show up as events of the next pair.
    m_events.clear();
    m_onLineEdgesFirst.clear();
    m_onLineEdgesSecond.clear();
}

// Signed distance from m_linePoint along the unit direction; a point off the line is projected
// onto it. With point (1,0,0) and direction (0,1,0), the position (1,3,0) gives 3, and
// linePointAt(3) leads back to it.
double BooleanContext::lineParameter(const Vector3 &p) const
{
    return dot(Stepweave::subtract(p, m_linePoint), m_lineDirection);
}

Vector3 BooleanContext::linePointAt(double t) const
{
    return add(m_linePoint, scaled(m_lineDirection, t));
}

void BooleanContext::addEvent(double t, int kind, int flags, PolyhedronEdge *edge)
{
    // An appended event may break the order, so the flag stays false until sortAndMergeEvents has
    // checked again.
    m_eventsInOrder = false;
    // The stored point is the one on the line, which can differ from the vertex behind it within
    // tolerance. For kinds 1 and 3 vertexForEvent therefore goes to the edge's own vertex.
    m_events.push_back({edge, kind, t, linePointAt(t), flags});
}

// collectPlaneEvents may begin its walk in the middle of a run of edges lying on the plane. This
// tells it whether the run already counts as opened at that edge.
bool BooleanContext::runStartsOpen(const PolyhedronLoop &loop, size_t index,
                                   const KernelPlane &plane) const
{
    // Walk back from the edge at index along the edges lying on the plane: the run is open
    // when its first vertex is reached without turning back on the way.
    const auto &edges = loop.edges;
    const size_t n = edges.size();
    size_t j = index;
    for (size_t steps = 0; steps < n; ++steps) {
        // Adding n before subtracting wraps the index round to the end of the loop. With 5 edges
        // and j = 0, the two edges looked at are 4 and 3.
        const PolyhedronEdge *onRun = edges[(j + n - 1) % n];
        const PolyhedronEdge *before = edges[(j + n - 2) % n];
        if (sideOf(plane, before->start->point) != kOn)
            return true;
        if (turnsBack(before->start->point, onRun->start->point, onRun->end->point))
            return false;
        j = (j + n - 1) % n;
    }
    return true; // the whole loop lies on the plane
}

// Walks each loop once and adds an event wherever the boundary crosses, touches, joins or leaves
// the plane. Kind 2 is a crossing within an edge, kind 1 lies at the edge's start and kind 3 at
// its end; vertexForEvent relies on this. Edges lying on the plane are listed in onLineEdges to be
// subdivided later.
void BooleanContext::collectPlaneEvents(PolyhedronFace &f, const KernelPlane &plane,
                                        std::vector<PolyhedronEdge *> &onLineEdges)
{
    const Vector3 &n = f.plane.normal;
    // The face's normal crossed with an edge's direction points into the face. With normal
    // (0,0,1), an edge running along -y has its inside towards +x. A line running along +x thus
    // enters the face there, and leaves it at an edge running along +y.
    const auto interiorSide = [&](const PolyhedronEdge *e) {
        const Vector3 inward = cross(n, Stepweave::subtract(e->end->point, e->start->point));
        return dot(inward, m_lineDirection) > 0.0 ? IntersectionEvent::kBegins
                                                  : IntersectionEvent::kEnds;
    };
    const auto leftTurn = [&](const Vector3 &p1, const Vector3 &p2, const Vector3 &p3) {
        return isLeftTurn(p1, p2, p3, n);
    };
    for (const auto &loop : f.loops) {
        const auto &edges = loop->edges;
        if (edges.empty())
            continue;
        PolyhedronEdge *prev = edges.back();
        Side prevSide = sideOf(plane, prev->start->point);
        bool open = false;
        bool started = false;
        Side sideS = sideOf(plane, edges.front()->start->point);
        for (size_t i = 0; i < edges.size(); ++i) {
            PolyhedronEdge *e = edges[i];
            const Vector3 &s = e->start->point;
            const Side sideE = sideOf(plane, e->end->point);
            if ((sideS == kAbove && sideE == kBelow) || (sideS == kBelow && sideE == kAbove)) {
                // Both ends lie farther than the tolerance from the plane, so the sum is not zero.
                // Distances of 1 and 3 put the crossing a quarter of the way from s to the end.
                const double dS = std::fabs(plane.distance(s));
                const double dE = std::fabs(plane.distance(e->end->point));
                const Vector3 x =
                    add(s, scaled(Stepweave::subtract(e->end->point, s), dS / (dS + dE)));
                addEvent(lineParameter(x), 2, interiorSide(e), e);
            } else if (sideS == kOn) {
                const double t = lineParameter(s);
                // The state is asked for once per loop, at the first corner found on the plane.
                // The corner before it can be on the plane too only if the walk started inside a
                // run; after that, open is kept up to date as the walk goes on.
                if (!started) {
                    started = true;
                    if (prevSide == kOn)
                        open = runStartsOpen(*loop, i, plane);
                }
                if (prevSide != kOn) {
                    if (sideE != kOn) {
                        // The boundary passes through the plane exactly at a corner. This is
                        // treated like a crossing within an edge, but it uses the existing vertex.
                        if (prevSide != sideE) {
                            addEvent(t, 1, interiorSide(e) | IntersectionEvent::kAtVertex, e);
                        } else if (leftTurn(prev->start->point, s, e->end->point)) {
                            // The corner only touches the line from one side and the face does not
                            // continue along it, so the event opens and closes nothing.
                            // sweepEvents passes over events that carry this flag alone.
                            addEvent(t, 1, IntersectionEvent::kAtVertex, e);
                        } else {
                            // At an inward corner the line runs through the face on both sides of
                            // it. Two events at one parameter let the sweep leave and enter the
                            // face there, so that a cut gets a stop at this vertex.
                            addEvent(t, 1, 6, e);
                            addEvent(t, 1, 5, e);
                        }
                    } else {
                        // The boundary joins the line here. If the corner is not a left turn, the
                        // line also runs through the face's interior on the side away from e, and
                        // that stretch needs a bound of its own. It is taken from the end of prev.
                        if (!leftTurn(prev->start->point, s, e->end->point))
                            addEvent(t, 3, interiorSide(prev) | IntersectionEvent::kAtVertex, prev);
                        if (!open) {
                            addEvent(t, 1, 12, e);
                            open = true;
                        }
                        onLineEdges.push_back(e);
                        // The mark keeps propagateClassification from carrying a class across this
                        // edge, where inside and outside may change.
                        e->flags |= kEdgeCut;
                    }
                } else if (sideE != kOn) {
                    if (open) {
                        addEvent(t, 3, 12, prev);
                        open = false;
                    }
                    // The mirror case of joining a run: past a corner that is not a left turn, the
                    // line goes on through the interior, so that stretch gets its bound from e.
                    if (!leftTurn(prev->start->point, s, e->end->point))
                        addEvent(t, 1, interiorSide(e) | IntersectionEvent::kAtVertex, e);
                } else {
                    // The boundary doubles back along the line while still on it. The run's state
                    // flips, and a further event tells, by the direction of the new edge, whether
                    // the face begins or ends here.
                    if (turnsBack(prev->start->point, s, e->end->point)) {
                        const int k =
                            dot(Stepweave::subtract(e->end->point, s), m_lineDirection) < 0.0
                                ? IntersectionEvent::kBegins
                                : IntersectionEvent::kEnds;
                        addEvent(t, 3, 12, prev);
                        open = !open;
                        addEvent(t, 1, k | IntersectionEvent::kAtVertex, e);
                    } else {
                        addEvent(t, 1, IntersectionEvent::kAtVertex, e);
                    }
                    onLineEdges.push_back(e);
                    e->flags |= kEdgeCut;
                }
            }
            // The side found for this edge's end serves as the next edge's start, which saves
            // measuring the corner again.
            prev = e;
            prevSide = sideS;
            sideS = sideE;
        }
    }
}

// Brings the events into the order the sweep needs. Events at one place are given one parameter,
// and those that would only switch a face on and off again are cancelled. Cancelled events stay in
// the list, because eventParametersWithin still takes their parameters as stops.
void BooleanContext::sortAndMergeEvents(const PolyhedronFace &first)
{
    if (m_events.empty())
        return;
    const auto byParameter = [](const IntersectionEvent &a, const IntersectionEvent &b) {
        return a.t < b.t;
    };
    // Both sorts are stable and give the same order; the choice affects only cost.
    if (m_events.size() <= kFewEvents)
        stableInsertionSort(m_events.begin(), m_events.end(), byParameter);
    else
        std::stable_sort(m_events.begin(), m_events.end(), byParameter);
    // At one place a face is left before it is entered, with run bounds in between. Events without
    // any of these marks come last.
    const auto priority = [](const IntersectionEvent &e) {
        if (e.flags & IntersectionEvent::kEnds)
            return 0;
        if (e.flags & IntersectionEvent::kRunBound)
            return 1;
        if (e.flags & IntersectionEvent::kBegins)
            return 2;
        return 3;
    };
    size_t begin = 0;
    while (begin < m_events.size()) {
        size_t end = begin + 1;
        // Each event is compared with the one before it, not with the first of the cluster, so a
        // cluster can grow wider than the tolerance. If the tolerance were 1, then 0, 0.8 and 1.6
        // would form one cluster.
        while (end < m_events.size() &&
               pointsCoincide(m_events[end].point, m_events[end - 1].point, kKernelTolerance))
            ++end;
        if (end - begin >= 2) {
            const auto first_ = m_events.begin() + long(begin);
            const auto last = m_events.begin() + long(end);
            // One parameter for the cluster: the vertices' mean, else the middle of the rest.
            double sum = 0.0;
            int vertexEvents = 0;
            double lo = DBL_MAX, hi = -DBL_MAX;
            for (auto it = first_; it != last; ++it) {
                if (it->flags & IntersectionEvent::kAtVertex) {
                    sum += it->t;
                    ++vertexEvents;
                }
                if (it->flags != IntersectionEvent::kAtVertex) {
                    lo = std::min(lo, it->t);
                    hi = std::max(hi, it->t);
                }
            }
            // Vertices outweigh computed crossings. Vertex events at 2.0 and 2.2 with a crossing
            // at 2.3 give 2.1, while crossings alone at 2.0 and 2.3 give 2.15. Only the parameter
            // changes; each event keeps its own point.
            const double t = vertexEvents ? sum / vertexEvents : (lo + hi) / 2.0;
            for (auto it = first_; it != last; ++it)
                it->t = t;
            // The two faces' events are told apart first, because cancelling is meaningful only
            // among events of the same face.
            const auto split = std::stable_partition(
                first_, last, [&](const IntersectionEvent &e) { return faceOf(e.edge) == &first; });
            for (const auto &[from, to] :
                 {std::make_pair(first_, split), std::make_pair(split, last)}) {
                stableInsertionSort(from, to,
                                    [&](const IntersectionEvent &a, const IntersectionEvent &b) {
                                        return priority(a) < priority(b);
                                    });
                int runBounds = 0;
                for (auto it = from; it != to; ++it) {
                    if (!(it->flags & (IntersectionEvent::kBegins | IntersectionEvent::kEnds |
                                       IntersectionEvent::kRunBound)))
                        it->flags |= IntersectionEvent::kCancelled;
                    if (it->flags & IntersectionEvent::kRunBound)
                        ++runBounds;
                }
                // Run bounds switch a face on and off, so two of them at one place undo each
                // other. Of three, two are cancelled and the last stays; a single one is kept.
                int toCancel = runBounds > 1 ? 2 * (runBounds / 2) : 0;
                for (auto it = from; it != to && toCancel > 0; ++it) {
                    if (it->flags & IntersectionEvent::kRunBound) {
                        it->flags |= IntersectionEvent::kCancelled;
                        --toCancel;
                    }
                }
                // Ends and begins left over cancel in pairs, the earliest first, until one of
                // each is left.
                size_t ends = 0, begins = 0;
                for (auto it = from; it != to; ++it) {
                    if (!(it->flags & IntersectionEvent::kCancelled)) {
                        ends += (it->flags & IntersectionEvent::kEnds) != 0;
                        begins += (it->flags & IntersectionEvent::kBegins) != 0;
                    }
                }
                // With two ends and two begins one pair goes and one of each stays. With three
                // ends and two begins one pair goes as well, leaving two ends and one begin.
                const size_t pairs = ends > 1 && begins > 1 ? std::min(ends, begins) - 1 : 0;
                size_t endsCancelled = 0, beginsCancelled = 0;
                for (auto it = from; it != to && pairs > 0; ++it) {
                    if (it->flags & IntersectionEvent::kCancelled)
                        continue;
                    const int flags = it->flags;
                    if ((flags & IntersectionEvent::kEnds) && endsCancelled < pairs) {
                        it->flags |= IntersectionEvent::kCancelled;
                        ++endsCancelled;
                    }
                    if ((flags & IntersectionEvent::kBegins) && beginsCancelled < pairs) {
                        it->flags |= IntersectionEvent::kCancelled;
                        ++beginsCancelled;
                    }
                }
            }
        }
        begin = end;
    }
    // Clusters have been given new parameters, so the order is checked again before anyone may
    // search by halves.
    m_eventsInOrder = parametersInOrder(m_events);
}

// Each live event flips its face between inside and outside. A stretch opens when both faces are
// inside and closes when either one leaves. With f inside from 1 to 5 and g from 2 to 4, it opens
// at 2 and closes at 4, and the end of f is the event found ahead at 5. Events are remembered by
// index, so m_events must not grow or shrink while a segment is emitted.
void BooleanContext::sweepEvents(PolyhedronFace &f, PolyhedronFace &g, bool coplanar,
                                 const KernelPlane &plane)
{
    constexpr size_t none = SIZE_MAX;
    bool insideF = false, insideG = false, open = false;
    size_t startF = none, startG = none, endF = none, endG = none;
    size_t segmentF = none, segmentG = none;
    for (size_t i = 0; i < m_events.size(); ++i) {
        const IntersectionEvent &ev = m_events[i];
        if ((ev.flags & IntersectionEvent::kCancelled) || ev.flags == IntersectionEvent::kAtVertex)
            continue;
        const PolyhedronFace *face = faceOf(ev.edge);
        if (face == &f) {
            insideF = !insideF;
            startF = insideF ? i : none;
            endF = insideF ? none : i;
        } else if (face == &g) {
            insideG = !insideG;
            startG = insideG ? i : none;
            endG = insideG ? none : i;
        }
        if (startF != none && startG != none) {
            open = true;
            segmentF = startF;
            segmentG = startG;
        } else if (open && (endF != none || endG != none)) {
            open = false;
            // The face that is still inside has its end further on. emitOverlapSegment needs that
            // event as well, both to pick the nearer end and to see whether the stretch runs along
            // a boundary.
            const auto laterEnd = [&](const PolyhedronFace *of) {
                for (size_t k = i + 1; k < m_events.size(); ++k) {
                    if (faceOf(m_events[k].edge) == of &&
                        (m_events[k].flags &
                         (IntersectionEvent::kRunBound | IntersectionEvent::kEnds)))
                        return k;
                }
                return none;
            };
            const size_t finalF = endF != none ? endF : laterEnd(&f);
            const size_t finalG = endG != none ? endG : laterEnd(&g);
            if (finalF != none && finalG != none)
                emitOverlapSegment(f, g, segmentF, segmentG, finalF, finalG, coplanar, plane);
        }
    }
}

// Narrows the two stretches to their overlap, from the later start to the earlier end, and records
// it on the faces it has to cut.
void BooleanContext::emitOverlapSegment(PolyhedronFace &f, PolyhedronFace &g, size_t startF,
                                        size_t startG, size_t endF, size_t endG, bool coplanar,
                                        const KernelPlane &plane)
{
    // References, not copies: splitting an edge for one end redirects the events on it, and
    // the other end must see that.
    const IntersectionEvent &sF = m_events[startF], &sG = m_events[startG];
    const IntersectionEvent &eF = m_events[endF], &eG = m_events[endG];
    // Each face's segment prefers its own event on a tie.
    const IntersectionEvent &startOfF = sG.t > sF.t ? sG : sF;
    const IntersectionEvent &endOfF = eG.t < eF.t ? eG : eF;
    const IntersectionEvent &startOfG = sF.t > sG.t ? sF : sG;
    const IntersectionEvent &endOfG = eF.t < eG.t ? eF : eG;
    // An overlap shorter than the tolerance, or one that runs backwards, leaves nothing to cut.
    if (pointsCoincide(startOfF.point, endOfF.point, kKernelTolerance) || startOfF.t > endOfF.t)
        return;
    // A run bound at either end means that the segment follows an edge the face already has. Such
    // a face gets no new cut; splitOnLineEdges divides the existing edge where needed.
    const bool fAlongBoundary = (sF.flags | eF.flags) & IntersectionEvent::kRunBound;
    const bool gAlongBoundary = (sG.flags | eG.flags) & IntersectionEvent::kRunBound;
    if (!fAlongBoundary)
        addSegmentToFace(f, startOfF, endOfF, coplanar ? plane : g.plane, gAlongBoundary);
    // In coplanar mode the segment is part of one of g's own edges, so only f is cut. g has its
    // turn when cutAlongEdgesOf is called with the faces exchanged.
    if (!coplanar && !gAlongBoundary)
        addSegmentToFace(g, startOfG, endOfG, f.plane, fAlongBoundary);
}

// Cuts each face along the other's edges, so that the shared area can end up as matching loops on
// both, then links the faces through a group number that resolveCoplanarFaces uses to pair them.
void BooleanContext::intersectCoplanarFaces(PolyhedronFace &fa, PolyhedronFace &fb)
{
    const bool same = dot(fa.plane.normal, fb.plane.normal) > 0.0;
    cutAlongEdgesOf(fa, fb, same, m_onLineEdgesFirst);
    cutAlongEdgesOf(fb, fa, same, m_onLineEdgesSecond);
    // The size of the number names the group and its sign the direction. If the first group is 3
    // and the faces look opposite ways, fa gets 3 and fb gets -3.
    if (fa.coplanarGroup == 0 && fb.coplanarGroup == 0) {
        const int32_t g = m_nextCoplanarGroup++;
        fa.coplanarGroup = g;
        fb.coplanarGroup = same ? g : -g;
    } else if (fa.coplanarGroup == 0) {
        fa.coplanarGroup = same ? fb.coplanarGroup : -fb.coplanarGroup;
    } else {
        fb.coplanarGroup = same ? fa.coplanarGroup : -fa.coplanarGroup;
    }
}

// Treats each edge of g as a cutting line through f. A plane through the edge, square to f, lets
// collectPlaneEvents and the sweep work as they do for crossing faces.
void BooleanContext::cutAlongEdgesOf(PolyhedronFace &f, PolyhedronFace &g, bool same,
                                     std::vector<PolyhedronEdge *> &onLineEdges)
{
    // The edge list may change as edges are split: take the edges as they are now.
    std::vector<PolyhedronEdge *> edges;
    for (const auto &loop : g.loops)
        edges.insert(edges.end(), loop->edges.begin(), loop->edges.end());
    for (PolyhedronEdge *e : edges) {
        if (!inLoop(e))
            continue;
        // The line starts at the edge's own start, so the edge covers the parameters from 0 to its
        // length.
        m_linePoint = e->start->point;
        m_lineDirection = Stepweave::subtract(e->end->point, e->start->point);
        normalizeIfLonger(m_lineDirection, 1e-12);
        KernelPlane cutting;
        // For faces looking the same way this points away from g's interior: direction (1,0,0) and
        // normal (0,0,1) give (0,-1,0), while the interior is towards +y. The flip below keeps
        // that true when f looks the other way.
        cutting.normal = cross(m_lineDirection, f.plane.normal);
        if (!same)
            cutting.normal = scaled(cutting.normal, -1.0);
        normalizeIfLonger(cutting.normal, 1e-12);
        cutting.d = -dot(cutting.normal, e->start->point);
        collectPlaneEvents(f, cutting, onLineEdges);
        // The line through an edge inside f still crosses f's boundary somewhere, so without
        // events there is no overlap to look for. Otherwise the edge's two ends are added as the
        // events of g.
        if (!m_events.empty()) {
            addEvent(0.0, 1, 5, e);
            addEvent(lineParameter(e->end->point), 3, 6, e);
            sortAndMergeEvents(f);
            sweepEvents(f, g, true, cutting);
            splitOnLineEdges();
        }
        m_events.clear();
        onLineEdges.clear();
    }
}

// ---- cut edges and subdivisions ------------------------------------------------------------

void BooleanContext::addSegmentToFace(PolyhedronFace &face, const IntersectionEvent &e1,
                                      const IntersectionEvent &e2, const KernelPlane &plane,
                                      bool otherOnBoundary)
{
    // Finding the first vertex can split an edge that the second event also lies on. The second
    // event has been redirected by then, because both are references into m_events.
    PolyhedronVertex *p = vertexForEvent(face, e1);
    PolyhedronVertex *q = vertexForEvent(face, e2);
    if (p == q)
        return;
    // The cut is recorded once in each direction, because the regions on its two sides run along
    // it in opposite directions.
    recordCutSegment(face, p, q, plane, otherOnBoundary);
    recordCutSegment(face, q, p, plane, otherOnBoundary);
}

// Turns an event into a vertex of the polyhedron that owns face. An event may lie on the other
// operand's edge, whose vertices must not be used here; they are looked up by position instead.
PolyhedronVertex *BooleanContext::vertexForEvent(PolyhedronFace &face,
                                                 const IntersectionEvent &event)
{
    // The edge is null when it was deleted after the event was made. The event's point still tells
    // where the vertex belongs.
    PolyhedronEdge *edge = event.edge;
    if (!edge)
        return face.owner->findOrAddVertex(event.point);
    const bool own = faceOf(edge) == &face;
    if (event.kind == 1 || event.kind == 3) {
        PolyhedronVertex *v = event.kind == 1 ? edge->start : edge->end;
        return own ? v : face.owner->findOrAddVertex(v->point);
    }
    PolyhedronVertex *v = face.owner->findOrAddVertex(event.point);
    // A crossing on one of the face's own edges has to become a corner of its boundary. One on the
    // other operand's edge falls within this face, where there is nothing to split.
    if (own)
        splitEdgeAndTwins(face, edge, v);
    return v;
}

void BooleanContext::splitEdgeAndTwins(PolyhedronFace &face, PolyhedronEdge *edge,
                                       PolyhedronVertex *v)
{
    if (v == edge->start || v == edge->end)
        return; // the point merged with an end: nothing to split
    // Neighbouring faces hold their own edges between the same two vertices. They have to be split
    // at the same point, or the shared border would no longer match and the solid would open. The
    // edge passed in is among those found, so it is deleted here too.
    m_twins.clear();
    addEdgesBetween(edge->start, edge->end, m_twins);
    addEdgesBetween(edge->end, edge->start, m_twins);
    for (PolyhedronEdge *x : m_twins)
        splitEdgeAt(face, x, v);
}

void BooleanContext::splitEdgeAt(PolyhedronFace &face, PolyhedronEdge *x, PolyhedronVertex *v)
{
    if (!inLoop(x))
        return;
    const bool own = faceOf(x) == &face;
    PolyhedronEdge *second = nullptr;
    {
        PolyhedronLoop *loop = x->loop;
        auto at = std::find(loop->edges.begin(), loop->edges.end(), x);
        auto *x1 = new PolyhedronEdge{loop, x->start, v, 0};
        second = new PolyhedronEdge{loop, v, x->end, 0};
        x->start->addEdge(x1);
        v->addEdge(second);
        *at = x1;
        loop->edges.insert(at + 1, second);
    }
    // Events on the old edge move to the second piece, whose start is the new vertex, so kind 1
    // now leads to it. This must happen before deleteEdge, which clears the edge from any event
    // still holding it.
    if (own) {
        for (IntersectionEvent &event : m_events) {
            if (event.edge == x) {
                event.edge = second;
                event.kind = 1;
            }
        }
    }
    x->loop = nullptr; // already out of its loop's list
    deleteEdge(x);
}

// Makes the edges of one directed segment and files the new ones under the face. Edges that were
// already there are not filed again.
void BooleanContext::recordCutSegment(PolyhedronFace &face, PolyhedronVertex *from,
                                      PolyhedronVertex *to, const KernelPlane &plane,
                                      bool otherOnBoundary)
{
    createCutEdges(face, from, to);
    for (PolyhedronEdge *c : m_newCutEdges) {
        CutEdge &cut = m_cutEdges[size_t(c->cutNumber)]; // made just now
        // A seed keeps the other face's plane, from which classifyFaces reads the side. Where the
        // cut follows the other face's boundary, or the faces are coplanar, that plane alone
        // cannot tell inside from outside, so no seed is made.
        if (!otherOnBoundary && !m_coplanarMode && cut.seed < 0) {
            cut.seed = int32_t(m_seeds.size());
            m_seeds.push_back({c, plane, true});
        }
        FaceCuts *cuts = cutsOf(face);
        // The face's first cut takes the next entry of the pool, which may still hold cuts from an
        // earlier subtraction and is therefore cleared.
        if (!cuts) {
            if (m_cutFaceCount == m_cutFaces.size())
                m_cutFaces.emplace_back();
            face.cutNumber = int32_t(m_cutFaceCount);
            cuts = &m_cutFaces[m_cutFaceCount++];
            cuts->face = &face;
            cuts->cuts.clear();
        }
        cuts->add(c);
    }
}

// Lays edges from one vertex to the other, with a stop wherever an event of another face falls
// strictly between them. Both directions of a segment get the same stops, so their edges pair up.
void BooleanContext::createCutEdges(PolyhedronFace &face, PolyhedronVertex *from,
                                    PolyhedronVertex *to)
{
    const double a = lineParameter(from->point), b = lineParameter(to->point);
    eventParametersWithin(face, std::min(a, b), std::max(a, b), m_parameters);
    m_chain.assign(1, from);
    for (const double t : m_parameters)
        m_chain.push_back(face.owner->findOrAddVertex(linePointAt(t)));
    // The parameters come in rising order, so the stops are turned round when the segment runs
    // down the line. From 5 to 1 with stops at 2 and 4, the chain becomes 5, 4, 2, and then the
    // end at 1. The first entry stays in place and the last is added only afterwards.
    if (a > b)
        std::reverse(m_chain.begin() + 1, m_chain.end());
    m_chain.push_back(to);

    m_newCutEdges.clear();
    for (size_t i = 0; i + 1 < m_chain.size(); ++i) {
        PolyhedronVertex *x = m_chain[i], *y = m_chain[i + 1];
        // Stops may have merged into one vertex, and an edge of no length must not be made.
        if (x == y)
            continue;
        // Only this face's own edges are reused: an edge of a neighbouring face between the
        // same vertices is not a cut of this one.
        PolyhedronEdge *edge = nullptr;
        for (PolyhedronEdge *candidate : x->edges) {
            if (candidate->end != y)
                continue;
            // A loose cut edge has no loop and so no face to ask; its entry in m_cutEdges tells
            // which face it was made for.
            const CutEdge *cut = cutEdgeOf(candidate);
            if (faceOf(candidate) == &face || (cut && cut->face == &face)) {
                edge = candidate;
                break;
            }
        }
        if (!edge) {
            edge = new PolyhedronEdge{nullptr, x, y, 0};
            x->addEdge(edge);
            edge->cutNumber = int32_t(m_cutEdges.size());
            // The entry starts without a seed and as loose, meaning that no loop owns the edge yet
            // and reset has to free it if that stays so.
            m_cutEdges.push_back({edge, &face, -1, true});
            m_newCutEdges.push_back(edge);
        }
        edge->flags |= kEdgeCut;
    }
}

// Collects the parameters where other faces meet the line between lo and hi, leaving out those
// within tolerance of either end and repeats of the last one taken. Events of the face itself are
// passed over. For 0 to 10, events of another face at 0, 3, 3 and 10 give just 3.
void BooleanContext::eventParametersWithin(const PolyhedronFace &face, double lo, double hi,
                                           std::vector<double> &parameters) const
{
    parameters.clear();
    const auto beyondLo = [&](double t) { return std::fabs(t - lo) > kKernelTolerance && t > lo; };
    const auto atOrBeyondHi = [&](double t) { return std::fabs(t - hi) <= kKernelTolerance || t > hi; };
    // In order, no event before the first one beyond lo can be taken, and none from the first
    // one at hi on: a stop there would have come again at the next event of another face.
    auto from = m_events.begin(), to = m_events.end();
    if (m_eventsInOrder) {
        from = std::partition_point(m_events.begin(), m_events.end(),
                                    [&](const IntersectionEvent &e) { return !beyondLo(e.t); });
        to = std::partition_point(from, m_events.end(),
                                  [&](const IntersectionEvent &e) { return !atOrBeyondHi(e.t); });
    }
    double last = -FLT_MAX;
    for (auto it = from; it != to; ++it) {
        const IntersectionEvent &event = *it;
        if (faceOf(event.edge) == &face)
            continue;
        const double t = event.t;
        if (std::fabs(t - last) <= kKernelTolerance)
            continue;
        if (atOrBeyondHi(t))
            break;
        if (beyondLo(t)) {
            parameters.push_back(t);
            last = t;
        }
    }
}

// Gathers all the divisions first and carries them out afterwards, since splitting deletes edges
// that the lists still name and changes the edges at the vertices.
void BooleanContext::splitOnLineEdges()
{
    for (auto *list : {&m_onLineEdgesFirst, &m_onLineEdgesSecond}) {
        for (PolyhedronEdge *x : *list) {
            // forgetEdge leaves null in place of an edge that was deleted while segments were
            // added.
            if (!x)
                continue;
            const double a = lineParameter(x->start->point), b = lineParameter(x->end->point);
            eventParametersWithin(*faceOf(x), std::min(a, b), std::max(a, b), m_parameters);
            const bool known = std::any_of(m_subdivisions.begin(), m_subdivisions.end(),
                                           [&](const Subdivision &s) { return s.edge == x; });
            if (!m_parameters.empty() && !known)
                m_subdivisions.push_back({x, m_parameters, b > a});
        }
    }
    // Splitting deletes edges; forgetEdge clears entries of the deleted ones as it goes.
    for (size_t i = 0; i < m_subdivisions.size(); ++i) {
        PolyhedronEdge *x = m_subdivisions[i].edge;
        if (!x)
            continue;
        const std::vector<double> parameters = m_subdivisions[i].parameters;
        const bool forward = m_subdivisions[i].forward;
        // Read before any splitting, because the edge itself is among those deleted in the first
        // pass below.
        PolyhedronVertex *start = x->start, *end = x->end;
        // The edges back are looked up only once those along are split.
        m_twins.clear();
        addEdgesBetween(start, end, m_twins);
        for (PolyhedronEdge *along : m_twins)
            splitEdgeAtParameters(along, parameters, forward);
        m_twins.clear();
        addEdgesBetween(end, start, m_twins);
        for (PolyhedronEdge *against : m_twins)
            splitEdgeAtParameters(against, parameters, !forward);
    }
    m_subdivisions.clear();
}

void BooleanContext::splitEdgeAtParameters(PolyhedronEdge *x, const std::vector<double> &parameters,
                                           bool forward)
{
    if (!inLoop(x))
        return;
    Polyhedron &polyhedron = *x->loop->face->owner;
    std::vector<PolyhedronVertex *> chain;
    for (const double t : parameters) {
        PolyhedronVertex *v = polyhedron.findOrAddVertex(linePointAt(t));
        if (chain.empty() || chain.back() != v)
            chain.push_back(v);
    }
    // The parameters rise, but this edge may run the other way. An edge from 4 to 0 with stops at
    // 1 and 3 needs the order 4, 3, 1, 0.
    if (!forward)
        std::reverse(chain.begin(), chain.end());
    if (chain.empty() || chain.front() != x->start)
        chain.insert(chain.begin(), x->start);
    if (chain.back() != x->end)
        chain.push_back(x->end);
    // A chain of two vertices means that the stops merged with the ends, and the edge can stay.
    if (chain.size() > 2)
        replaceEdgeByChain(x, chain);
}

void BooleanContext::replaceEdgeByChain(PolyhedronEdge *x,
                                        const std::vector<PolyhedronVertex *> &chain)
{
    PolyhedronLoop *loop = x->loop;
    std::vector<PolyhedronEdge *> pieces;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        if (chain[i] == chain[i + 1])
            continue;
        auto *piece = new PolyhedronEdge{loop, chain[i], chain[i + 1], 0};
        chain[i]->addEdge(piece);
        pieces.push_back(piece);
    }
    // The pieces go where the old edge stood, so each edge in the loop still ends where the next
    // one starts.
    auto at = std::find(loop->edges.begin(), loop->edges.end(), x);
    at = loop->edges.erase(at);
    loop->edges.insert(at, pieces.begin(), pieces.end());
    x->loop = nullptr;
    deleteEdge(x);
}

void BooleanContext::deleteEdge(PolyhedronEdge *edge)
{
    // The references must go first: forgetEdge reads the edge's cutNumber and compares pointers,
    // which is possible only while the edge exists.
    forgetEdge(edge);
    edge->detach();
    delete edge;
}

BooleanContext::CutEdge *BooleanContext::cutEdgeOf(const PolyhedronEdge *edge)
{
    const int32_t n = edge->cutNumber;
    // An edge can carry a number from an entry that was cleared or given to another edge. It
    // counts only if the entry points back to this edge.
    if (n < 0 || size_t(n) >= m_cutEdges.size() || m_cutEdges[size_t(n)].edge != edge)
        return nullptr;
    return &m_cutEdges[size_t(n)];
}

BooleanContext::FaceCuts *BooleanContext::cutsOf(const PolyhedronFace &face)
{
    const int32_t n = face.cutNumber;
    // The limit is the count in use, not the size of the pool, because entries beyond it are left
    // over from earlier work.
    if (n < 0 || size_t(n) >= m_cutFaceCount || m_cutFaces[size_t(n)].face != &face)
        return nullptr;
    return &m_cutFaces[size_t(n)];
}

// Takes an edge out of the places that refer to it, and must run before the edge is freed. Entries
// are blanked, not erased, because seeds and cut edges are found by index and the lists may be
// under iteration.
void BooleanContext::forgetEdge(PolyhedronEdge *edge)
{
    if (CutEdge *cut = cutEdgeOf(edge)) {
        if (cut->seed >= 0)
            m_seeds[size_t(cut->seed)].live = false;
        // Only a loose edge is still waiting in a face's cuts; after tracing it belongs to a loop.
        if (cut->loose) {
            if (FaceCuts *cuts = cutsOf(*cut->face))
                cuts->remove(edge);
        }
        *cut = {nullptr, nullptr, -1, false};
    }
    for (auto *list : {&m_onLineEdgesFirst, &m_onLineEdgesSecond})
        std::replace(list->begin(), list->end(), edge, static_cast<PolyhedronEdge *>(nullptr));
    for (Subdivision &s : m_subdivisions) {
        if (s.edge == edge)
            s.edge = nullptr;
    }
    // Events keep their places (a sweep holds their positions) and their points.
    for (IntersectionEvent &event : m_events) {
        if (event.edge == edge)
            event.edge = nullptr;
    }
}

// ---- face splitting ------------------------------------------------------------------------

void BooleanContext::splitFace(PolyhedronFace &face, FaceCuts &cuts)
{
    m_splitEdges.clear();
    for (const auto &loop : face.loops) {
        loop->ownsEdges = false; // the traced loops take the edges over
        m_splitEdges.insert(m_splitEdges.end(), loop->edges.begin(), loop->edges.end());
    }
    m_cutsByStart.clear();
    for (const FaceCuts::Cut &cut : cuts.cuts)
        m_cutsByStart.add(cut.start, cut.edge);
    m_cutsByStart.group();
    const std::vector<PolyhedronEdge *> &cutEdges = m_cutsByStart.grouped();
    m_splitEdges.insert(m_splitEdges.end(), cutEdges.begin(), cutEdges.end());
    // The graph holds boundary and cut edges together, grouped by start vertex, so that traceLoop
    // can look up the edges leaving a corner.
    m_splitGraph.clear();
    for (PolyhedronEdge *edge : m_splitEdges)
        m_splitGraph.add(edge->start, edge);
    m_splitGraph.group();
    std::vector<std::unique_ptr<PolyhedronLoop>> kept, slivers;
    // Each edge that no walk has reached starts a new one, so every edge ends up in one loop and
    // has one owner.
    for (PolyhedronEdge *edge : m_splitEdges) {
        if (edge->flags & kEdgeTraced)
            continue;
        std::unique_ptr<PolyhedronLoop> loop = traceLoop(face, edge, m_splitEdges.size());
        (loop->edges.size() > 2 ? kept : slivers).push_back(std::move(loop));
    }
    // Loops of one or two edges go only now: their edges are still listed above.
    for (auto &sliver : slivers)
        discardLoop(std::move(sliver));
    rebuildFaceFromLoops(face, std::move(kept));
}

// Follows edges from corner to corner until it is back at the first vertex. Where several edges
// leave a corner, chooseNextEdge picks one in the face's 2D projection; a single one is taken
// without looking at angles.
std::unique_ptr<PolyhedronLoop> BooleanContext::traceLoop(PolyhedronFace &face,
                                                          PolyhedronEdge *start, size_t edgeCount)
{
    const int axis = projectionAxis(face.plane.normal);
    const bool mirrored = projectionReversed(face.plane.normal);
    EdgeList chain{start};
    start->flags |= kEdgeTraced;
    PolyhedronEdge *current = start;
    bool closed = true;
    while (current->end != start->start) {
        const EdgeRange leaving = m_splitGraph.edgesAt(current->end);
        PolyhedronEdge *next = nullptr;
        if (!leaving.empty())
            next = leaving.size() < 2 ? leaving.front()
                                      : chooseNextEdge(leaving, *current, axis, mirrored);
        // A walk with nowhere to go, one that comes back to a traced edge (the edge would sit
        // in two loops) or one longer than the graph cannot close: the subtraction fails.
        if (!next || (next->flags & kEdgeTraced) || chain.size() > edgeCount) {
            closed = false;
            break;
        }
        next->flags |= kEdgeTraced;
        chain.push_back(next);
        current = next;
    }
    // Either way the chain's edges go into a loop, so that every edge has one owner.
    auto loop = std::make_unique<PolyhedronLoop>();
    for (PolyhedronEdge *edge : chain) {
        edge->loop = loop.get();
        if (CutEdge *cut = cutEdgeOf(edge))
            cut->loose = false;
    }
    loop->edges = std::move(chain);
    if (!closed)
        m_failed = true;
    return loop;
}

void BooleanContext::discardLoop(std::unique_ptr<PolyhedronLoop> loop)
{
    // Has to come before the loop is destroyed, so that no seed or cut entry keeps a pointer to a
    // freed edge.
    for (PolyhedronEdge *edge : loop->edges)
        forgetEdge(edge);
    loop.reset(); // owns its edges: they are detached and deleted
}

// Sorts the traced loops into outlines and holes and gives each outline a face, with the holes
// that lie in it. The face passed in keeps the smallest outline, or the only one; the others
// become new faces of the same polyhedron.
void BooleanContext::rebuildFaceFromLoops(PolyhedronFace &face,
                                          std::vector<std::unique_ptr<PolyhedronLoop>> loops)
{
    const Vector3 n = face.plane.normal;
    const int axis = projectionAxis(n);
    const bool mirrored = projectionReversed(n);
    struct Measured
    {
        std::unique_ptr<PolyhedronLoop> loop;
        double area;
    };
    std::vector<Measured> outers, holes;
    for (auto &loop : loops) {
        // A loop whose normal agrees with the face's is an outline, and one running the other way
        // is a hole. Area and normal are both read before the loop is moved away.
        const double area = loopArea2d(*loop, axis);
        (dot(newellNormal(*loop), n) > 0.0 ? outers : holes).push_back({std::move(loop), area});
    }
    if (m_failed || outers.empty()) {
        // Nothing oriented like the face: keep every traced loop so that the edges stay owned,
        // and let the subtraction fail.
        m_failed = true;
        std::vector<std::unique_ptr<PolyhedronLoop>> all;
        for (auto *group : {&outers, &holes}) {
            for (Measured &m : *group)
                all.push_back(std::move(m.loop));
        }
        face.replaceLoops(std::move(all));
        return;
    }
    // With one outline there is nothing to choose between, so it takes the holes without an inside
    // test.
    if (outers.size() == 1) {
        std::vector<std::unique_ptr<PolyhedronLoop>> all;
        all.push_back(std::move(outers.front().loop));
        for (Measured &hole : holes)
            all.push_back(std::move(hole.loop));
        face.replaceLoops(std::move(all));
        return;
    }
    const auto byArea = [](const Measured &a, const Measured &b) { return a.area < b.area; };
    // Going from small to large gives a hole to the smallest outline around it. With outlines of
    // area 4 and 100 that both contain a hole of area 1, the first takes it and the second finds
    // its pointer empty.
    std::stable_sort(outers.begin(), outers.end(), byArea);
    std::stable_sort(holes.begin(), holes.end(), byArea);
    for (size_t i = 0; i < outers.size(); ++i) {
        PolyhedronFace *target = &face;
        if (i > 0) {
            auto extra = std::make_unique<PolyhedronFace>();
            // The new face is part of the same surface, so it must stay in the group to be matched
            // with its twin.
            extra->coplanarGroup = face.coplanarGroup;
            target = face.owner->addFace(std::move(extra));
        }
        // The outline is projected before its loop is moved into the list, as the inside tests
        // below still need it.
        const Polygon2d outline = outers[i].loop->projectTo2d(axis, mirrored);
        std::vector<std::unique_ptr<PolyhedronLoop>> taken;
        taken.push_back(std::move(outers[i].loop));
        for (Measured &hole : holes) {
            if (hole.loop && hole.area < outers[i].area &&
                loopInsidePolygon(*hole.loop, outline, axis))
                taken.push_back(std::move(hole.loop));
        }
        target->replaceLoops(std::move(taken));
    }
    // Holes that no outline took bound no part of the face and are dropped along with their edges.
    for (Measured &hole : holes) {
        if (hole.loop)
            discardLoop(std::move(hole.loop));
    }
}

// ---- classification ------------------------------------------------------------------------

void BooleanContext::classifyFaces(Polyhedron &a, Polyhedron &b)
{
    // A seed is no longer live once its edge was deleted. The face is asked for only now, because
    // tracing decided which one the edge belongs to.
    for (const Seed &seed : m_seeds) {
        if (!seed.live)
            continue;
        PolyhedronFace *f = faceOf(seed.edge);
        if (!f || f->classification != -1)
            continue;
        const Vector3 along = Stepweave::subtract(seed.edge->end->point, seed.edge->start->point);
        if (length(along) <= kKernelTolerance)
            continue; // too short to tell a side
        // The first product points from the edge into the face. If it agrees with the other
        // plane's normal, the face lies outside. With face normal (0,0,1), edge (0,-1,0) and plane
        // normal (1,0,0) the value is 1, giving class 0; the reversed edge gives -1 and class 1.
        // This needs outward normals, hence the turning over in subtract.
        const double s = dot(cross(f->plane.normal, along), seed.plane.normal);
        f->classification = s > 0.0 ? 0 : 1;
    }
    resolveCoplanarFaces(a, b);
    for (Polyhedron *p : {&a, &b}) {
        for (const auto &face : p->faces()) {
            // Matched coplanar faces do not spread their class: it only decides which of the two
            // is kept and says nothing about their neighbours.
            if (face->classification != -1 && face->coplanarGroup == 0)
                propagateClassification(*face);
        }
    }
    // Reached by pieces that no cut or neighbour has classed, such as a shell lying wholly inside
    // the other operand. One tested face usually settles its neighbours, so few point tests are
    // needed.
    for (auto [p, other] : {std::make_pair(&a, &b), std::make_pair(&b, &a)}) {
        for (const auto &face : p->faces()) {
            if (face->classification == -1) {
                classifyByPoint(*face, *other);
                propagateClassification(*face);
            }
        }
    }
}

void BooleanContext::resolveCoplanarFaces(Polyhedron &a, Polyhedron &b)
{
    std::vector<PolyhedronFace *> gathered;
    for (Polyhedron *p : {&a, &b}) {
        for (const auto &face : p->faces()) {
            if (face->coplanarGroup != 0)
                gathered.push_back(face.get());
        }
    }
    for (PolyhedronFace *f : gathered) {
        if (f->coplanarGroup == 0)
            continue;
        PolyhedronFace *twin = nullptr;
        for (PolyhedronFace *t : gathered) {
            if (t->owner == f->owner || t->coplanarGroup == 0 ||
                std::abs(t->coplanarGroup) != std::abs(f->coplanarGroup) ||
                t->loops.size() != f->loops.size())
                continue;
            const bool sameDirection = (t->coplanarGroup > 0) == (f->coplanarGroup > 0);
            // The loop counts are equal already, so finding a partner for each loop of f is taken
            // as a match of the whole faces.
            const bool coincide = std::all_of(f->loops.begin(), f->loops.end(), [&](const auto &p) {
                return std::any_of(t->loops.begin(), t->loops.end(), [&](const auto &q) {
                    return loopsCoincide(*p, *q, sameDirection);
                });
            });
            if (coincide) {
                twin = t;
                break;
            }
        }
        if (!twin) {
            // Without a partner the face is an ordinary one again: leaving the group lets it
            // spread its class and be classed like any other.
            f->coplanarGroup = 0;
            continue;
        }
        PolyhedronFace *ofA = f->owner == &a ? f : twin;
        PolyhedronFace *ofB = f->owner == &a ? twin : f;
        const bool sameDirection = (twin->coplanarGroup > 0) == (f->coplanarGroup > 0);
        // Faces looking the same way have both solids behind them, so the material there is
        // removed: class 1 for the first and 0 for the second drops both. Looking opposite ways,
        // the solids only touch, so the first operand's face is kept with 0 and the second's is
        // dropped.
        ofA->classification = sameDirection ? 1 : 0;
        ofB->classification = 0;
    }
}

void BooleanContext::propagateClassification(PolyhedronFace &from)
{
    if (from.classification == -1)
        return;
    // An explicit stack keeps large meshes from recursing deeply, and the member vector keeps its
    // memory between calls.
    std::vector<PolyhedronFace *> &stack = m_faceStack;
    stack.assign(1, &from);
    while (!stack.empty()) {
        PolyhedronFace *f = stack.back();
        stack.pop_back();
        // A face passes its class on once: classes stay, so its neighbours keep theirs.
        if (f->classificationSpread)
            continue;
        f->classificationSpread = true;
        // The faces whose outer loop runs s -> t across an edge that is not a cut.
        const auto spreadOver = [&](const PolyhedronVertex *s, const PolyhedronVertex *t) {
            for (PolyhedronEdge *x : s->edges) {
                // Crossing a cut may lead from outside to inside, so the class must stop there.
                if (x->end != t || (x->flags & kEdgeCut))
                    continue;
                PolyhedronFace *g = faceOf(x);
                if (!g || g == f || g->loops.front().get() != x->loop || g->classification != -1)
                    continue;
                g->classification = f->classification;
                stack.push_back(g);
            }
        };
        // Neighbours normally run along a shared edge in the opposite direction, but both
        // directions are tried.
        for (const PolyhedronEdge *e : f->loops.front()->edges) {
            spreadOver(e->start, e->end);
            spreadOver(e->end, e->start);
        }
    }
}

void BooleanContext::classifyByPoint(PolyhedronFace &face, const Polyhedron &other)
{
    for (const PolyhedronEdge *edge : face.loops.back()->edges) {
        // Cut edges lie on the other operand's surface, where a point is neither inside nor
        // outside, so they cannot decide.
        if (edge->flags & kEdgeCut)
            continue;
        const PointClass c =
            classifyPoint(other, scaled(add(edge->start->point, edge->end->point), 0.5), m_random);
        if (c == kPointOutside || c == kPointInside) {
            // The point class is stored as it is, so kPointOutside and kPointInside have to equal
            // the 0 and 1 that cutAndAssemble selects by.
            face.classification = int16_t(c);
            return;
        }
    }
    // Used when all edges tried were cuts or gave no clear answer. If this point gives none
    // either, the face stays at -1 and is left out of the result.
    const PointClass c = classifyPoint(other, faceInteriorPoint(face), m_random);
    if (c == kPointOutside || c == kPointInside)
        face.classification = int16_t(c);
}

} // namespace Stepweave
