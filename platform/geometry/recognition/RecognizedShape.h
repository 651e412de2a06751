#pragma once

#include <bodies/VertexWelder.h>
#include <recognition/FaceHasher.h>
#include <values/CMatrix4.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vmk {

struct PackedPolyhedron;

// Lists that the motion search keeps from try to try and from search to search: a matched body
// tries many candidate motions, and lists allocated or cleared for each try cost more than the
// check itself.
struct MotionCheck
{
    std::vector<int> map;
    std::vector<std::uint32_t> takenAt; // the try that took each vertex of the other shape
    std::uint32_t tryNumber = 0;
    FaceHasher hasher;
    std::vector<std::uint64_t> hashes;
};

// What same-body recognition keeps of a body: its distinct vertices, its faces over them, the
// values that no rigid motion changes, and a point index for matching.
struct RecognizedShape
{
    std::int64_t id = -1;
    std::vector<CVec3> vertices;
    // The faces packed into one list, for the memory of many filed shapes: per face its loop
    // count, then per loop its size and its vertex indexes.
    std::vector<int> faceData;
    std::size_t faceCount = 0;
    std::vector<std::uint64_t> faceHashes; // sorted; built by PrepareQuery
    CVec3 centroid;
    double volume = 0.0;
    double spread = 0.0; // mean squared distance of the vertices from the centroid
    double reach = 0.0;  // largest distance of a vertex from the centroid
    double tolerance = 0.0;
    std::size_t edgeCount = 0;
    // The two vertices that fix the shape's orientation: the farthest from the centroid, and
    // the one off the line through it that stands farthest from that line; -1 when the
    // vertices are all on one line.
    int anchor0 = -1;
    int anchor1 = -1;
    // Needed only while the shape is the one looked for: each vertex's distance from the
    // centroid, and (after PrepareQuery) the vertex indexes by that distance, the distances in
    // that order, the face hashes and a point index.
    std::vector<double> vertexDistances;
    std::vector<int> byDistance;
    std::vector<double> distances;
    std::unique_ptr<VertexWelder> index;

    // The shape of a polyhedron, or null for one without vertices or with a vertex not finite.
    static std::unique_ptr<RecognizedShape> FromPolyhedron(const PackedPolyhedron &polyhedron,
                                                           double relativeTolerance);

    // Builds what only a shape being looked for needs (distance order, face hashes, point
    // index); left out of FromPolyhedron because most shapes have no filed shape of the same
    // invariants.
    void PrepareQuery();
    // Drops what only a shape being looked for needs, before the shape is filed.
    void ReleaseQueryData();
    // The signature key and its neighbours, which absorb rounding at a bucket's edge.
    std::uint64_t SignatureKey(int reachStep) const;
    // Whether the invariants agree within tolerance.
    bool SameInvariants(const RecognizedShape &other) const;
    // A motion carrying this shape onto other exactly (within tolerance), or false.
    bool FindMotionOnto(const RecognizedShape &other, CMatrix4 &motion, MotionCheck &check) const;

private:
    // Orders the vertex indexes by their distance from the centroid.
    void sortByDistance();
    // The vertex indexes whose distance from the centroid is within tolerance of d.
    std::pair<std::size_t, std::size_t> atDistance(double d) const;
};

} // namespace vmk
