// The polyhedral kernel's linked boundary structure: a polyhedron of faces, each face of loops,
// each loop of directed edges between vertices that the faces share. Openings are cut out of
// elements on this structure; kernel bodies turn themselves into it and back.
#pragma once

#include "KernelBox.h"
#include "ThreadRecycler.h"
#include "VertexWelder.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Stepweave {

struct PolyhedronEdge;
class PolyhedronLoop;
class PolyhedronFace;
class Polyhedron;

// Edge lists are short and made by the thousand: their arrays come from the thread's recyclers.
using EdgeList = std::vector<PolyhedronEdge *, RecyclingAllocator<PolyhedronEdge *>>;
// So are a face's loop lists, most of them of one loop.
using LoopList = std::vector<std::unique_ptr<PolyhedronLoop>,
                             RecyclingAllocator<std::unique_ptr<PolyhedronLoop>>>;
using Point2d = std::array<double, 2>;
using Polygon2d = std::vector<Point2d>; // closed implicitly

struct PolyhedronVertex
{
    Vector3 point;
    // The edges that start here, in the order they were added; not owned.
    EdgeList edges;
    // The vertex's place in its polyhedron, in the order vertices were added.
    size_t number = 0;

    void addEdge(PolyhedronEdge *edge)
    {
        if (edges.empty())
            edges.reserve(4); // a vertex of a solid starts three edges or more: grow once
        edges.push_back(edge);
    }
};

enum PolyhedronEdgeFlag : uint8_t {
    kEdgeTraced = 1, // put into a traced loop while a face is split
    kEdgeCut = 2     // lies on an intersection line
};

struct PolyhedronEdge final
{
    PolyhedronLoop *loop = nullptr;
    PolyhedronVertex *start = nullptr;
    PolyhedronVertex *end = nullptr;
    uint8_t flags = 0;
    // While a boolean context cuts: the number it gave the edge when it made it as a cut edge,
    // -1 for every other edge. Kept on the edge so that the cut needs no map by address.
    int32_t cutNumber = -1;

    // Leaves the start vertex's edge list and forgets loop and vertices.
    void detach();

    STEPWEAVE_RECYCLED(PolyhedronEdge)
};

class PolyhedronLoop
{
public:
    PolyhedronLoop() = default;
    PolyhedronLoop(const PolyhedronLoop &) = delete;
    PolyhedronLoop &operator=(const PolyhedronLoop &) = delete;
    // Detaches and deletes the edges while the loop owns them.
    ~PolyhedronLoop();
    STEPWEAVE_RECYCLED(PolyhedronLoop)

    // A new edge start -> end at the end of the loop, registered at its start vertex.
    PolyhedronEdge *appendEdge(PolyhedronVertex *start, PolyhedronVertex *end);
    // The corners projected by dropping the axis (0: (y, z), 1: (z, x), 2: (x, y)); reversed,
    // the same corners in the opposite order, still beginning with the first edge's start.
    Polygon2d projectTo2d(int axis, bool reversed) const;

    PolyhedronFace *face = nullptr;
    EdgeList edges; // each ends where the next starts
    bool ownsEdges = true;
};

// The unit normal (a, b, c) and d with a*x + b*y + c*z + d = 0 on the face.
struct KernelPlane
{
    Vector3 normal{0.0, 0.0, 0.0};
    double d = 0.0;

    double distance(const Vector3 &p) const;
};

class PolyhedronFace
{
public:
    PolyhedronFace() = default;
    explicit PolyhedronFace(std::unique_ptr<PolyhedronLoop> loop);
    PolyhedronFace(const PolyhedronFace &) = delete;
    PolyhedronFace &operator=(const PolyhedronFace &) = delete;
    ~PolyhedronFace();
    STEPWEAVE_RECYCLED(PolyhedronFace)

    void addLoop(std::unique_ptr<PolyhedronLoop> loop);
    // Destroys the current loops without their edges, takes the given ones and computes plane
    // and box again.
    void replaceLoops(std::vector<std::unique_ptr<PolyhedronLoop>> loops);
    // Newell's normal of the first loop (left unnormalised when it is no longer than 1e-12).
    void computePlane();
    // The box of the first loop's corners.
    void computeBox();
    // Each loop projected by the face normal's projection axis, reversed when the dropped
    // component is negative.
    std::vector<Polygon2d> projectLoops() const;

    Polyhedron *owner = nullptr;
    LoopList loops; // the first is the outer boundary
    KernelPlane plane;
    KernelBox box = emptyKernelBox();
    int16_t classification = -1;       // -1 undecided, 0 outside, 1 inside the other operand
    bool classificationSpread = false; // the neighbours took the class already
    int32_t coplanarGroup = 0;
    // While a boolean context cuts: the number of the face's cut edge list, -1 before it has one.
    int32_t cutNumber = -1;
};

class Polyhedron
{
public:
    Polyhedron() = default;
    Polyhedron(const Polyhedron &) = delete;
    Polyhedron &operator=(const Polyhedron &) = delete;
    ~Polyhedron();

    // The earliest vertex within 1e-4 of p in every coordinate, or a new one at p.
    PolyhedronVertex *findOrAddVertex(const Vector3 &p);
    // Makes room for this many vertices and faces in all, so that adding them does not rehash
    // or move the face list.
    void reserve(size_t vertices, size_t faces)
    {
        m_welder.reserve(vertices);
        m_faces.reserve(faces);
    }
    // Appends the face and makes this polyhedron its owner. The polyhedron's box stays.
    PolyhedronFace *addFace(std::unique_ptr<PolyhedronFace> face);
    // The vertices of one source polyhedron already found here, by the source vertex's number
    // (null where not yet looked up). A source's vertices lie more than the tolerance apart, so
    // each needs looking up once for all the faces it is on.
    struct VertexMap
    {
        // sourceOnly: every vertex here is and will be a copy from this source while the map
        // is used, so that a copy cannot meet an earlier vertex and needs no look-up.
        VertexMap(const Polyhedron &source, bool sourceOnly)
            : copies(source.vertexCount(), nullptr)
            , apart(sourceOnly)
        {}
        std::vector<PolyhedronVertex *> copies;
        bool apart;
    };

    // Adds a copy of a face of any polyhedron, its loops run the other way when reversed. Copies
    // of several faces of one source may share a vertex map.
    void addFaceCopy(const PolyhedronFace &face, bool reversed, VertexMap *copied = nullptr);
    // The faces and loops copied in order (classifications and coplanar groups not), and the box.
    std::unique_ptr<Polyhedron> clone() const;
    void computeBox();
    // The enclosed volume, negative when the faces point inwards; meaningful for closed
    // polyhedra only.
    double signedVolume() const;
    // Every edge of every loop has a twin running the other way.
    bool isClosed() const;
    // Replaces every face that is not a single triangle by triangles, appended after the faces
    // that stay. A face whose triangles would not cover it exactly (a polygon the ear clipping
    // cannot take apart: gaps or overlaps) is kept whole; triangles without area are dropped.
    // The box stays.
    void triangulate();

    const KernelBox &box() const { return m_box; }
    const std::vector<std::unique_ptr<PolyhedronFace>> &faces() const { return m_faces; }
    std::vector<std::unique_ptr<PolyhedronFace>> &faces() { return m_faces; }
    size_t vertexCount() const { return m_vertices.size(); }

private:
    PolyhedronVertex *addVertex(const Vector3 &p);
    bool holds(const PolyhedronVertex *vertex) const
    {
        return vertex->number < m_vertices.size() && &m_vertices[vertex->number] == vertex;
    }
    PolyhedronVertex *copyOf(const PolyhedronVertex *source, VertexMap *copied);

    VertexWelder m_welder;
    std::deque<PolyhedronVertex> m_vertices; // stays where it is while more are added
    std::vector<std::unique_ptr<PolyhedronFace>> m_faces;
    KernelBox m_box = emptyKernelBox();
};

} // namespace Stepweave
