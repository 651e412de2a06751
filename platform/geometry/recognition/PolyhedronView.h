#pragma once

#include <bodies/CPolyhedronBody.h>

namespace vmk {

class CBody;

// A body seen as a polyhedron: the body itself when it is one, otherwise a polyhedral copy
// made for the view and freed with it.
class PolyhedronView
{
public:
    // What a boundary body with a face that has collapsed (no polyhedron holds it) gives: no
    // polyhedron, or its faces that have an area (enough to probe where its surface is).
    enum class CollapsedFaces { Refuse, Skip };

    explicit PolyhedronView(const CBody *body, CollapsedFaces collapsed = CollapsedFaces::Refuse);
    ~PolyhedronView();
    PolyhedronView(const PolyhedronView &) = delete;
    PolyhedronView &operator=(const PolyhedronView &) = delete;

    // Null when the body has no polyhedral form.
    const CPolyhedronBody *get() const { return m_body; }

private:
    const CPolyhedronBody *m_body = nullptr;
    CPolyhedronBody *m_made = nullptr;
};

} // namespace vmk
