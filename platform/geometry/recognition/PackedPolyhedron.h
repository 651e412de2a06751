#pragma once

#include <values/CMatrix4.h>
#include <values/CVec3.h>

#include <cstddef>
#include <vector>

namespace vmk {

class CPolyhedronBody;

// A polyhedron as two flat lists: its vertices, and its faces packed one after another (per
// face its loop count, then per loop its size and the vertex each of its edges starts at).
// Same-body recognition needs no more than this; a body costs several allocations per face
// and plane and twin work that recognition never reads.
struct PackedPolyhedron
{
    std::vector<CVec3> vertices;
    std::vector<int> faceData;
    std::size_t faceCount = 0;

    // The vertices and loops of a body as they stand.
    static PackedPolyhedron Of(const CPolyhedronBody &body);

    // Starts a face of loopCount loops, to be followed by that many AddLoop.
    void AddFace(int loopCount);
    // Appends a loop of size corners and answers where its corners go.
    int *AddLoop(int size);
    // Moves the vertices; a mirroring matrix also reverses the loops, as a body's Transform
    // does, so that the faces stay outward.
    void Transform(const CMatrix4 &matrix);
    // Turns every loop round, as reversing a body's faces does.
    void Reverse();
    // The body of these lists, its loops' edges running from corner to corner and its face
    // planes set; owned by the caller.
    CPolyhedronBody *CreateBody() const;
    // The same sum in the same order as CPolyhedronBody::Volume, so that both give the same bits.
    double Volume() const;
    bool HasFiniteVertices() const;
};

} // namespace vmk
