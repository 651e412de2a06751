// Subtraction of one closed polyhedron from another, as openings are cut out of elements: the
// faces of both are cut where they meet, every piece is classified as inside or outside the
// other solid, and the result is assembled from the first operand's outside pieces and the
// second's inside pieces turned over.
#pragma once

#include "EdgesByVertex.h"
#include "PointClassifier.h"
#include "Polyhedron.h"

#include <memory>
#include <vector>

namespace Stepweave {

// One boundary event of a face along the current intersection line.
struct IntersectionEvent
{
    enum Flag : int {
        kBegins = 1,   // the face's interior begins here, going along the line
        kEnds = 2,     // it ends here
        kAtVertex = 4, // the event sits at a vertex
        kRunBound = 8, // the face's boundary runs along the line from or to here
        kCancelled = 16
    };
    PolyhedronEdge *edge;
    int kind; // 1 at the edge's start, 2 inside the edge, 3 at its end
    double t;
    Vector3 point;
    int flags;
};

class BooleanContext
{
public:
    BooleanContext();
    ~BooleanContext();
    BooleanContext(const BooleanContext &) = delete;
    BooleanContext &operator=(const BooleanContext &) = delete;

    // a minus b, owned by the caller; a and b are only read. Operands whose faces point inwards
    // are turned over first. Null when the operation fails: a face whose pieces cannot be traced
    // into loops, or a result that is open although both operands were closed, or whose volume
    // lies outside what a and b allow. A result without faces is a valid result.
    std::unique_ptr<Polyhedron> subtract(const Polyhedron &a, const Polyhedron &b);

private:
    struct FaceCuts; // cut edges of one face with their start vertices, in the order recorded
    // A cut edge the context made; the edge's cutNumber is its place in m_cutEdges.
    struct CutEdge
    {
        PolyhedronEdge *edge; // null once deleted
        PolyhedronFace *face; // the face it cuts
        int32_t seed;         // its place in m_seeds, -1 when none
        bool loose;           // not in a loop yet: ours to delete
    };
    struct Seed
    {
        PolyhedronEdge *edge;
        KernelPlane plane;
        bool live;
    };
    struct Subdivision
    {
        PolyhedronEdge *edge;
        std::vector<double> parameters;
        bool forward;
    };

    // Cuts the two copies and assembles the result; the first copy itself when they are apart.
    std::unique_ptr<Polyhedron> cutAndAssemble(std::unique_ptr<Polyhedron> ca,
                                               std::unique_ptr<Polyhedron> cb);
    void reset();

    // Face pairs.
    void intersectFacePair(PolyhedronFace &fa, PolyhedronFace &fb);
    void intersectCrossingFaces(PolyhedronFace &fa, PolyhedronFace &fb);
    void intersectCoplanarFaces(PolyhedronFace &fa, PolyhedronFace &fb);
    void cutAlongEdgesOf(PolyhedronFace &f, PolyhedronFace &g, bool same,
                         std::vector<PolyhedronEdge *> &onLineEdges);
    void collectPlaneEvents(PolyhedronFace &f, const KernelPlane &plane,
                            std::vector<PolyhedronEdge *> &onLineEdges);
    bool runStartsOpen(const PolyhedronLoop &loop, size_t index, const KernelPlane &plane) const;
    void addEvent(double t, int kind, int flags, PolyhedronEdge *edge);
    void sortAndMergeEvents(const PolyhedronFace &first);
    void sweepEvents(PolyhedronFace &f, PolyhedronFace &g, bool coplanar, const KernelPlane &plane);
    void emitOverlapSegment(PolyhedronFace &f, PolyhedronFace &g, size_t startF, size_t startG,
                            size_t endF, size_t endG, bool coplanar, const KernelPlane &plane);
    double lineParameter(const Vector3 &p) const;
    Vector3 linePointAt(double t) const;

    // Cut edges and subdivisions.
    void addSegmentToFace(PolyhedronFace &face, const IntersectionEvent &e1,
                          const IntersectionEvent &e2, const KernelPlane &plane,
                          bool otherOnBoundary);
    PolyhedronVertex *vertexForEvent(PolyhedronFace &face, const IntersectionEvent &event);
    void splitEdgeAndTwins(PolyhedronFace &face, PolyhedronEdge *edge, PolyhedronVertex *v);
    void splitEdgeAt(PolyhedronFace &face, PolyhedronEdge *x, PolyhedronVertex *v);
    void recordCutSegment(PolyhedronFace &face, PolyhedronVertex *from, PolyhedronVertex *to,
                          const KernelPlane &plane, bool otherOnBoundary);
    // The cut edges from one vertex to the other, through the events between them; those made
    // now (not this face's own edges already there) in m_newCutEdges.
    void createCutEdges(PolyhedronFace &face, PolyhedronVertex *from, PolyhedronVertex *to);
    void eventParametersWithin(const PolyhedronFace &face, double lo, double hi,
                               std::vector<double> &parameters) const;
    void splitOnLineEdges();
    void splitEdgeAtParameters(PolyhedronEdge *x, const std::vector<double> &parameters,
                               bool forward);
    // Replaces x in its loop by the chain of vertices, then deletes x.
    void replaceEdgeByChain(PolyhedronEdge *x, const std::vector<PolyhedronVertex *> &chain);
    // Deletes an edge and forgets it wherever the context still refers to it.
    void deleteEdge(PolyhedronEdge *edge);
    void forgetEdge(PolyhedronEdge *edge);
    // The context's note on an edge it made as a cut edge, or on a face it recorded cuts of;
    // null for any other.
    CutEdge *cutEdgeOf(const PolyhedronEdge *edge);
    FaceCuts *cutsOf(const PolyhedronFace &face);

    // Face splitting.
    void splitFace(PolyhedronFace &face, FaceCuts &cuts);
    std::unique_ptr<PolyhedronLoop> traceLoop(PolyhedronFace &face, PolyhedronEdge *start,
                                              size_t edgeCount);
    void rebuildFaceFromLoops(PolyhedronFace &face,
                              std::vector<std::unique_ptr<PolyhedronLoop>> loops);
    void discardLoop(std::unique_ptr<PolyhedronLoop> loop);

    // Classification and assembly.
    void classifyFaces(Polyhedron &a, Polyhedron &b);
    void resolveCoplanarFaces(Polyhedron &a, Polyhedron &b);
    void propagateClassification(PolyhedronFace &from);
    void classifyByPoint(PolyhedronFace &face, const Polyhedron &other);

    // Insertion-ordered containers: results never depend on addresses. Edges and faces find
    // their entries through their cutNumber. The arrays keep their room from cut to cut.
    std::vector<FaceCuts> m_cutFaces; // the first m_cutFaceCount are in use
    size_t m_cutFaceCount = 0;
    std::vector<CutEdge> m_cutEdges;
    std::vector<Seed> m_seeds;
    std::vector<Subdivision> m_subdivisions;
    // A face's edges while it is split: its loops' edges, then its cut edges by start vertex;
    // the same grouped by start vertex to trace the new loops.
    std::vector<PolyhedronEdge *> m_splitEdges;
    EdgesByVertex m_cutsByStart;
    EdgesByVertex m_splitGraph;
    std::vector<IntersectionEvent> m_events;
    bool m_eventsInOrder = false; // sorted by parameter since the last event came
    std::vector<PolyhedronEdge *> m_onLineEdgesFirst;
    std::vector<PolyhedronEdge *> m_onLineEdgesSecond;
    // Scratch arrays, kept for their room from call to call.
    std::vector<double> m_parameters;
    std::vector<PolyhedronVertex *> m_chain;
    std::vector<PolyhedronEdge *> m_newCutEdges;
    std::vector<PolyhedronEdge *> m_twins;     // the edges between two vertices, either way
    std::vector<PolyhedronFace *> m_faceStack; // faces whose neighbours take their class
    bool m_coplanarMode = false;
    int32_t m_nextCoplanarGroup = 1;
    Vector3 m_lineDirection{0.0, 0.0, 0.0};
    Vector3 m_linePoint{0.0, 0.0, 0.0};
    KernelRandom m_random;
    bool m_failed = false;
};

} // namespace Stepweave
